/*
 * Takes the program from the start of the layer through the message loop to its exit. The stages
 * share anchorBlock and messageQueue: start_program sets them, the loop reads from them and
 * exit_sequence gives them up last, so the order must stand.
 */
#include "app/startup.h"

#include "app/client.h"
#include "app/full_screen.h"
#include "app/gamepad_commands.h"
#include "app/mainwindow.h"
#include "app/replay_watching.h"
#include "app/shell.h"
#include "app/title.h"
#include "controls/mouse.h"
#include "objects/lists.h"
#include "objects/trig.h"
#include "store/hiscores.h"
#include "store/quarn_ini.h"
#include "store/settings.h"

void start_program()
{
    anchorBlock = WinInitialize(0);
    messageQueue = WinCreateMsgQueue(anchorBlock, 0);
    open_main_window();
}

void open_main_window()
{
    register_client_class();
    create_main_window();
    place_main_window();
    apply_full_screen();
    build_trig_tables();
    start_frame_timer(START_TICK_MS);
}

void run_message_loop()
{
    QMSG message;
    while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0)) WinDispatchMsg(anchorBlock, &message);
}

int exit_sequence()
{
    save_hiscores();
    // saveOnExit governs the settings alone; the high scores and Quarn.ini have their save calls
    // either way.
    if (saveOnExit != 0) save_settings();
    save_quarn_ini();
    shutdown_controls();
    close_gamepad();
    clear_lists();
    forget_replays();
    destroy_title_letters();
    stop_frame_timer();
    // The queue goes first, while the anchor block it was created with is still valid.
    WinDestroyMsgQueue(messageQueue);
    WinTerminate(anchorBlock);
    // The frame is not destroyed here; it goes with the process.
    return 0;
}

int run_program()
{
    start_program();
    run_message_loop();
    return exit_sequence();
}
