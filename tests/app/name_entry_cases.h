// How the name entry of a new high score ends, and the name the new row gets:
// the cases in which both the keyboard and the gamepad answer the dialog.
#pragma once

struct NameEntryCase {
    const char* before;  // enteredName when the game ends
    const char* typed;
    bool accepted;       // with Enter or A; otherwise with Esc or B
    const char* stored;
};

inline constexpr NameEntryCase nameEntryCases[] = {
    // before   typed    accepted  stored
    {"",        "Mira",  true,     "Mira"},
    {"Ann",     "",      true,     "Vormack"},  // an empty field
    {"",        "",      true,     "Vormack"},
    {"Ann",     "Bob",   false,    "Ann"},      // cancelled: the name of the last entry
    {"Ann",     "",      false,    "Ann"},
    {"",        "Bob",   false,    "Vormack"},
};
