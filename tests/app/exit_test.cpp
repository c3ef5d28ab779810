// Closing the main window ends the program like the Exit command.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/mainwindow.h"
#include "app/startup.h"

TEST(ProgramExit, ClosingTheFrameEndsWithStatusZero)
{
    EXPECT_EXIT(
        {
            start_program();
            WinPostMsg(frameWindow, WM_CLOSE, MPVOID, MPVOID);
            run_message_loop();
            std::exit(exit_sequence());
        },
        testing::ExitedWithCode(0), "");
}

TEST(ProgramExit, ExitCommandEndsWithStatusZero)
{
    EXPECT_EXIT(
        {
            start_program();
            WinPostMsg(clientWindow, WM_COMMAND, MPFROMSHORT(199), MPFROM2SHORT(CMDSRC_MENU, FALSE));
            run_message_loop();
            std::exit(exit_sequence());
        },
        testing::ExitedWithCode(0), "");
}
