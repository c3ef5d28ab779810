// A fresh start without a new process: every global of the game back to the
// value it starts with.
#pragma once

// Sets every game global to the value it has when the program starts: the
// shell's states and options, the language, the play values, the bindings and
// input states, an all-zero high-score table, an empty entered name, no
// client size, the random source's first seed, and no recording or replay
// (the label of one is freed). Frees nothing else: the lists, the title
// letters and the windows are the caller's. Tests and benchmarks start from
// here and change only what they need.
void reset_start_values();
