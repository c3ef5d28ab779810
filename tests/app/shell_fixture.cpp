#include "tests/app/shell_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/language.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/startup.h"
#include "app/title.h"
#include "controls/bindings.h"
#include "objects/lists.h"
#include "play/state.h"
#include "tests/support/pm_fixture.h"

namespace {

// The files the program reads and writes live in the current directory; the
// tests run in a directory of their own so that none is found or left behind.
void enter_scratch_directory()
{
    static std::string scratch;
    if (scratch.empty()) {
        char pattern[] = "/tmp/quarn-app-test-XXXXXX";
        if (const char* dir = mkdtemp(pattern)) scratch = dir;
    }
    if (!scratch.empty()) {
        EXPECT_EQ(chdir(scratch.c_str()), 0);
    }
}

void reset_globals()
{
    gameState = STATE_TITLE;
    stateTimer = 200;
    paused = 0;
    focusPaused = 0;
    backgroundRun = 0;
    controlsHidden = 0;
    detailLevel = 201;
    saveOnExit = 1;
    burstLarge = 36;
    burstMedium = 18;
    burstSmall = 9;
    exhaustCount = 9;
    language = 0;
    score = lives = level = shield = gameOver = gameOverTimer = targetsLeft = levelActive = 0;
    turnStep = fireDelay = fireCooldown = missileLife = gunMode = rearGun = 0;
    playerShip = nullptr;
    mouseControl = 0;
    for (LONG& input : mouseInputState) input = 0;
    clientWidth = clientHeight = 0;
}

}  // namespace

void ShellTest::SetUp()
{
    enter_scratch_directory();
    anchorBlock = test_anchor_block();
    reset_globals();
    open_main_window();
    process_test_events();
}

void ShellTest::TearDown()
{
    clear_lists();
    destroy_title_letters();
    WinDestroyWindow(frameWindow);
    process_test_events();
    frameWindow = clientWindow = menuWindow = NULLHANDLE;
    titleBarWindow = systemMenuWindow = minMaxWindow = NULLHANDLE;
}

void tick(int count)
{
    for (int i = 0; i < count; ++i) WinSendMsg(clientWindow, WM_TIMER, MPFROMSHORT(FRAME_TIMER_ID), MPVOID);
}

void command(USHORT id)
{
    WinSendMsg(clientWindow, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

void set_focus(bool gained)
{
    WinSendMsg(clientWindow, WM_SETFOCUS, MPFROMHWND(NULLHANDLE), MPFROMSHORT(gained ? TRUE : FALSE));
}

void pump_messages()
{
    QMSG message;
    for (int round = 0; round < 100; ++round) {
        process_test_events();
        if (!WinPeekMsg(anchorBlock, &message, NULLHANDLE, 0, 0, PM_REMOVE)) return;
        if (message.msg != WM_QUIT) WinDispatchMsg(anchorBlock, &message);
    }
}

bool item_checked(USHORT id)
{
    return SHORT1FROMMR(WinSendMsg(menuWindow, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_CHECKED))) != 0;
}

bool item_disabled(USHORT id)
{
    return SHORT1FROMMR(WinSendMsg(menuWindow, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED))) != 0;
}

std::string item_text(USHORT id)
{
    char text[128] = "";
    WinSendMsg(menuWindow, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
    return text;
}

std::string checked_among(USHORT first, USHORT last)
{
    std::string ids;
    for (USHORT id = first; id <= last; ++id) {
        if (!item_checked(id)) continue;
        if (!ids.empty()) ids += ' ';
        ids += std::to_string(id);
    }
    return ids;
}
