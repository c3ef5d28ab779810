// The program's start-up and exit sequences.
#pragma once

// Runs the whole program: start-up, message loop, exit. Returns the exit status.
int run_program();
