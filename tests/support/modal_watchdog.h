// A test that meets a modal dialog or message box nobody answers fails
// within seconds, naming the dialog, instead of waiting for the test
// runner's timeout.
#pragma once

// Watches every modal loop of the layer and every modal toolkit box of the
// test program from the moment its toolkit application starts: one still
// open after the limit is a failure of the running test, reported with its
// title, and is closed; a loop that goes on after that ends the program.
// Called once, by the test programs' main().
void install_modal_watchdog();
// How long a modal dialog may stay open, in milliseconds (5000 at start).
void set_modal_watchdog_limit(int ms);
