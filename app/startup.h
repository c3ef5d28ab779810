// The program's start-up and exit sequences.
#pragma once

// Runs the whole program: start-up, message loop, exit. Returns the exit status.
int run_program();

// The three stages of run_program, separately for tests.
// Starts the layer and opens the main window.
void start_program();
// With the layer started: registers the client class, creates, places and
// shows the main window, builds the trig tables and starts the frame timer.
void open_main_window();
// Gets and dispatches messages until WM_QUIT.
void run_message_loop();
// Saves, frees and leaves the layer; returns the exit status, 0.
int exit_sequence();
