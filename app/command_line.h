// The program's command line. With no arguments the game starts; --help and
// --version answer on standard output and end the program; anything else is
// refused with a line and the usage on standard error.
#pragma once

#include <cstdio>

enum class CommandLineAction { Play, Help, Version, Refuse };

struct CommandLine {
    CommandLineAction action;
    const char* refused;  // the first argument refused, for Refuse; else nullptr
};

// Reads argv[1] to argv[argc - 1]. Any argument it does not know refuses the
// whole line; otherwise the first of --help (-h) and --version decides.
CommandLine read_command_line(int argc, const char* const* argv);

// Writes what `line` asks for to `out` or `err` and returns the exit status
// the program ends with (0 after help or version, 2 for a refused line), or -1
// when the game is to start.
int answer_command_line(const CommandLine& line, std::FILE* out, std::FILE* err);
