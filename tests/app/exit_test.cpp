// Closing the main window ends the program like the Exit command, and the
// exit writes the high-score file always and the settings file only while
// save-on-exit is on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/startup.h"
#include "store/hiscores.h"
#include "store/quarn_ini.h"
#include "store/settings.h"
#include "tests/support/scratch_dir.h"

namespace {

void close_frame()
{
    WinPostMsg(frameWindow, WM_CLOSE, MPVOID, MPVOID);
}

void exit_command()
{
    WinPostMsg(clientWindow, WM_COMMAND, MPFROMSHORT(199), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

long size_of(const char* name)
{
    bool exists = false;
    const auto bytes = file_bytes(name, &exists);
    return exists ? static_cast<long>(bytes.size()) : -1;
}

// The whole program in an empty directory of its own, which is gone when it
// returns. The status is the program's, or 100 + what went wrong with the
// files it left: the high-score file must be 200 bytes, the settings file
// 104 bytes or, with `saveOnExit` off, absent, and Quarn.ini there either way.
int run_program_once(void (*quit)(), LONG startSaveOnExit)
{
    ScratchDirectory scratch;
    saveOnExit = startSaveOnExit;
    start_program();
    quit();
    run_message_loop();
    const int status = exit_sequence();
    if (size_of(HISCORE_FILE) != static_cast<long>(HISCORE_FILE_SIZE)) return 101;
    const long settings = size_of(SETTINGS_FILE);
    if (settings != (startSaveOnExit != 0 ? static_cast<long>(SETTINGS_FILE_SIZE) : -1)) return 102;
    if (size_of(QUARN_INI_FILE) <= 0) return 103;
    return status;
}

}  // namespace

TEST(ProgramExit, ClosingTheFrameEndsWithStatusZero)
{
    EXPECT_EXIT(std::exit(run_program_once(close_frame, 1)), testing::ExitedWithCode(0), "");
}

TEST(ProgramExit, ExitCommandEndsWithStatusZero)
{
    EXPECT_EXIT(std::exit(run_program_once(exit_command, 1)), testing::ExitedWithCode(0), "");
}

TEST(ProgramExit, WithSaveOnExitOffOnlyTheHighScoresAreWritten)
{
    EXPECT_EXIT(std::exit(run_program_once(exit_command, 0)), testing::ExitedWithCode(0), "");
}
