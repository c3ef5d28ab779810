// The program's start-up and exit sequences.
#pragma once

// Runs the whole program: start-up, message loop, exit. Returns the exit status.
int run_program();

// The three stages of run_program, separately for tests.
// Starts the layer, creates and places the main window and starts the frame timer.
void start_program();
// Gets and dispatches messages until WM_QUIT.
void run_message_loop();
// Saves, frees and leaves the layer; returns the exit status, 0.
int exit_sequence();
