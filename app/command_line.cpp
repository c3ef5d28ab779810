/*
 * Turns the program's arguments into one action and then carries that action out.
 * read_command_line matches each argument against the option table and writes nothing;
 * answer_command_line prints to the streams it is given and returns the exit status. The refused
 * argument is passed between them as a pointer into argv, not a copy, so argv must outlive the
 * result.
 */
#include "app/command_line.h"

#include <cstring>

namespace {

constexpr int exitUsage = 2;  // as other programs answer a wrong command line

// Every option the game knows; none takes a value.
constexpr struct {
    const char* name;
    CommandLineAction action;
} options[] = {
    {"--help",    CommandLineAction::Help},
    {"-h",        CommandLineAction::Help},
    {"--version", CommandLineAction::Version},
};

constexpr char usage[] =
    "Usage: quarn [--help | --version]\n"
    "Quarn Blitzvane, a vector arcade space shooter. Without options it opens its\n"
    "window and plays; the keys, menus and files are described in man 6 quarn.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Files: Hiscore.bin, Daruzov2.cfg, Quarn.ini and Replay.bin are kept in the\n"
    "current directory. quarn-launch, which the desktop menu runs, starts the game\n"
    "in $XDG_DATA_HOME/quarn-blitzvane (~/.local/share/quarn-blitzvane).\n"
    "\n"
    "Environment:\n"
    "  WAYLAND_DISPLAY, DISPLAY  the desktop the window opens on; where both are\n"
    "                       set, X11 through XWayland, which mouse steering needs\n"
    "  QT_QPA_PLATFORM=xcb|wayland  chooses the window system instead\n"
    "  QUARN_PRESENT=toolkit|x11-put  for frames X11 shared memory shows wrongly\n"
    "  QUARN_PRESENT_CONNECTION=toolkit  frames over the toolkit's X connection\n"
    "  QUARN_PRESENT_REPORT=1  says on standard error which way frames take\n"
    "  SDL_AUDIODRIVER and SDL2's other variables  the sound device\n";

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv)
{
    CommandLine line = {CommandLineAction::Play, nullptr};
    for (int i = 1; i < argc; ++i) {
        // Refuse doubles as the mark for "no option matched", so no table entry may use it as its
        // action.
        CommandLineAction found = CommandLineAction::Refuse;
        for (const auto& option : options)
            if (std::strcmp(argv[i], option.name) == 0) found = option.action;
        // Returning here drops an action already chosen: "--help foo" refuses foo and does not
        // show the help as an answer.
        if (found == CommandLineAction::Refuse) return {CommandLineAction::Refuse, argv[i]};
        // Play means that nothing has been chosen yet, so the first option wins: "--version
        // --help" gives the version. Later arguments are still checked.
        if (line.action == CommandLineAction::Play) line.action = found;
    }
    return line;
}

int answer_command_line(const CommandLine& line, std::FILE* out, std::FILE* err)
{
    switch (line.action) {
    case CommandLineAction::Play:
        // Negative, so the caller can tell it from the exit statuses 0 and 2.
        return -1;
    case CommandLineAction::Help:
        std::fputs(usage, out);
        return 0;
    case CommandLineAction::Version:
        std::fputs("quarn (Quarn Blitzvane) " QUARN_VERSION "\n", out);
        return 0;
    case CommandLineAction::Refuse:
        break;
    }
    // Only a refused line gets here, so the pointer is set. An empty argument has the terminating
    // zero as its first character and is reported as an unexpected argument.
    const bool option = line.refused[0] == '-';
    std::fprintf(err, "quarn: %s '%s'\n", option ? "unknown option" : "unexpected argument", line.refused);
    std::fputs(usage, err);
    return exitUsage;
}
