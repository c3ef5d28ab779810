// The command line: what each one asks for, and what the program then
// writes where and ends with.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"

namespace {

// Builds the argument array as main would get it, with the program's name in slot 0. The vector is
// gone on return, but its pointers name string literals, so a `refused` that points at one of them
// can still be read.
CommandLine read(std::vector<const char*> args)
{
    args.insert(args.begin(), "quarn");
    return read_command_line(static_cast<int>(args.size()), args.data());
}

// What answer_command_line writes to standard output and error, and its status.
struct Answer {
    int status;
    std::string out, err;
};

// Reads from the start whatever position the writer left, then closes the file, so it can be
// called once per file.
std::string text_of(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    // `c` is an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

Answer answer(std::vector<const char*> args)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // Everything must be written before the files are read back, so the status is taken first.
    // text_of then closes both files.
    const int status = answer_command_line(read(std::move(args)), out, err);
    return {status, text_of(out), text_of(err)};
}

// Counts line ends, not lines: "a\nb" gives 1, as the last piece has no newline.
int line_count(const std::string& text)
{
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

TEST(CommandLine, EachLineAsksForOneThing)
{
    const struct {
        std::vector<const char*> args;
        CommandLineAction action;
        // The argument that must be named as refused, or null when the line is accepted. An empty
        // argument is refused too, with "" and not null.
        const char* refused;
    } cases[] = {
        {{},                          CommandLineAction::Play,    nullptr},
        {{"--help"},                  CommandLineAction::Help,    nullptr},
        {{"-h"},                      CommandLineAction::Help,    nullptr},
        {{"--version"},               CommandLineAction::Version, nullptr},
        {{"--version", "--help"},     CommandLineAction::Version, nullptr},
        {{"--help", "--version"},     CommandLineAction::Help,    nullptr},
        {{"--fullscreen"},            CommandLineAction::Refuse,  "--fullscreen"},
        {{"--help", "-x"},            CommandLineAction::Refuse,  "-x"},
        {{"--help=all"},              CommandLineAction::Refuse,  "--help=all"},
        {{"Hiscore.bin"},             CommandLineAction::Refuse,  "Hiscore.bin"},
        {{""},                        CommandLineAction::Refuse,  ""},
        {{"-platform", "wayland"},    CommandLineAction::Refuse,  "-platform"},
    };
    // The table fixes two rules: of several known options the first one wins, but one unknown
    // argument refuses the whole line, even after a good `--help`.
    for (const auto& c : cases) {
        const CommandLine line = read(c.args);
        // front() of an empty vector is undefined, so the case without arguments gets a name of
        // its own.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(line.action, c.action) << shown;
        if (c.refused)
            EXPECT_STREQ(line.refused, c.refused) << shown;
        else
            EXPECT_EQ(line.refused, nullptr) << shown;
    }
}

TEST(CommandLine, NoArgumentsStartTheGameAndWriteNothing)
{
    const Answer a = answer({});
    // -1 is no exit status but the sign to go on and start the game; answered lines give 0 and
    // refused ones 2.
    EXPECT_EQ(a.status, -1);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "");
}

TEST(CommandLine, HelpTellsWhatTheGameIsWhereItsFilesGoAndWhatItReads)
{
    const Answer a = answer({"--help"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.err, "");
    // With position 0, rfind looks only at the very start, so this tests a prefix.
    EXPECT_EQ(a.out.rfind("Usage: quarn", 0), 0u) << a.out;
    for (const char* word : {"space shooter", "--version", "Hiscore.bin", "Daruzov2.cfg", "Quarn.ini", "Replay.bin",
                             "XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QUARN_PRESENT",
                             "QUARN_PRESENT_CONNECTION", "QUARN_PRESENT_REPORT", "SDL_AUDIODRIVER", "man 6 quarn"})
        EXPECT_NE(a.out.find(word), std::string::npos) << word;
    // It fits a terminal of 80 columns.
    std::size_t start = 0;
    // `end - start` leaves out the newline, so a line may have 80 characters before it.
    for (std::size_t end; (end = a.out.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << a.out.substr(start, end - start);
}

TEST(CommandLine, VersionIsOneLineWithTheNumber)
{
    const Answer a = answer({"--version"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.err, "");
    // regex_match must cover the whole output, so a second line or a missing final newline fails.
    EXPECT_TRUE(std::regex_match(a.out, std::regex("quarn \\(Quarn Blitzvane\\) [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << a.out;
}

TEST(CommandLine, ARefusedLineSaysWhatInOneLineThenTheUsageOnStandardErrorAndEndsWith2)
{
    // The usage text comes from the program itself, so rewording the help does not break this
    // test.
    const Answer help = answer({"--help"});
    const struct {
        const char* arg;
        const char* first;
    } cases[] = {
        {"--fullscreen", "quarn: unknown option '--fullscreen'\n"},
        {"extra",        "quarn: unexpected argument 'extra'\n"},
    };
    for (const auto& c : cases) {
        const Answer a = answer({c.arg});
        EXPECT_EQ(a.status, 2) << c.arg;
        EXPECT_EQ(a.out, "") << c.arg;
        // Exact equality: one line of complaint, then the full help with nothing between or after.
        EXPECT_EQ(a.err, c.first + help.out) << c.arg;
        EXPECT_EQ(line_count(a.err), 1 + line_count(help.out)) << c.arg;
    }
}
