// The About box of the Help menu.
#pragma once

// Runs the About box modally, owned by the client window.
void run_about_box();
