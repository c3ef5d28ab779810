#include "app/commands.h"

#include "app/about.h"
#include "app/added_menu_items.h"
#include "app/focus.h"
#include "app/frame_controls.h"
#include "app/full_screen.h"
#include "app/game_recording.h"
#include "app/game_session.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/menu_state.h"
#include "app/pause.h"
#include "app/replay_watching.h"
#include "app/score_display.h"
#include "app/shell.h"
#include "app/sound.h"
#include "controls/keymap_dialog.h"
#include "controls/mouse.h"
#include "pm/gpi/glow.h"
#include "store/quarn_ini.h"
#include "store/settings.h"

namespace {

void toggle_pause()
{
    if (gameState != STATE_PLAYING) return;
    restore_pointer();
    if (pause_command_behind_menu()) return;
    // focusPaused is left alone; only the focus rule sets and clears it.
    if (paused == 1)
        resume_game();
    else
        pause_game();
}

void toggle_save_on_exit()
{
    if (saveOnExit == 1) {
        check_item(ID_SAVE_ON_EXIT, false);
        saveOnExit = 0;
        // Written at once, so that the file remembers the option is off.
        save_settings();
    } else {
        check_item(ID_SAVE_ON_EXIT, true);
        saveOnExit = 1;
    }
}

void toggle_background_run()
{
    backgroundRun = backgroundRun == 0 ? 1 : 0;
    check_item(ID_BACKGROUND_RUN, backgroundRun == 1);
}

// Sound, Full Screen, Glow and Show Score: the choice flips, its check mark
// follows, the choice takes effect and Quarn.ini is saved at once, whatever
// save-on-exit says.
void toggle_sound()
{
    soundOn = soundOn ? 0 : 1;
    check_item(ID_SOUND, soundOn != 0);
    follow_game_with_sound();
    save_quarn_ini();
}

void toggle_full_screen()
{
    fullScreenOn = fullScreenOn ? 0 : 1;
    check_item(ID_FULL_SCREEN, fullScreenOn != 0);
    apply_full_screen();
    save_quarn_ini();
}

void toggle_glow()
{
    glowOn = glowOn ? 0 : 1;
    check_item(ID_GLOW, glowOn != 0);
    PmSetGlow(glowOn ? TRUE : FALSE);
    save_quarn_ini();
}

// The display follows at the end of the command, with every other command.
void toggle_show_score()
{
    showScore = showScore ? 0 : 1;
    check_item(ID_SHOW_SCORE, showScore != 0);
    save_quarn_ini();
}

// Play: a replay that runs ends, and the new game is recorded.
void play_recorded_game()
{
    end_replay();
    begin_recording();
    new_game();
    note_start_level();
    enable_item(ID_WATCH_REPLAY, false);
}

// Quit Game ends the replay that runs, or quits the game.
void quit_game_or_replay()
{
    if (replayRunning) {
        end_replay();
        return;
    }
    quit_game();
    stop_recording();
}

void send_pause_command()
{
    WinSendMsg(clientWindow, WM_COMMAND, MPFROMSHORT(ID_PAUSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

void key_mapping()
{
    // A running game waits behind the dialog and runs on when it closes.
    const bool pausedHere = gameState == STATE_PLAYING && paused == 0;
    if (pausedHere) send_pause_command();
    open_key_mapping_dialog(clientWindow);
    if (pausedHere) send_pause_command();
}

}  // namespace

void run_command(USHORT id)
{
    switch (id) {
    case ID_PLAY: play_recorded_game(); break;
    case ID_WATCH_REPLAY: watch_best_replay(); break;
    case ID_QUIT_GAME: quit_game_or_replay(); break;
    case ID_ESCAPE: end_replay(); break;
    case ID_PAUSE: toggle_pause(); break;
    case ID_EXIT: WinPostMsg(clientWindow, WM_QUIT, MPVOID, MPVOID); break;
    case ID_DETAIL_HIGH:
    case ID_DETAIL_MEDIUM:
    case ID_DETAIL_LOW: choose_detail_level(id); break;
    case ID_SAVE_ON_EXIT: toggle_save_on_exit(); break;
    case ID_BACKGROUND_RUN: toggle_background_run(); break;
    case ID_FRAME_CONTROLS: toggle_frame_controls(); break;
    case ID_KEY_MAPPING: key_mapping(); break;
    case ID_ABOUT: run_about_box(); break;
    case ID_SOUND: toggle_sound(); break;
    case ID_FULL_SCREEN: toggle_full_screen(); break;
    case ID_GLOW: toggle_glow(); break;
    case ID_SHOW_SCORE: toggle_show_score(); break;
    default:
        if (id >= ID_LANGUAGE_FIRST && id <= ID_LANGUAGE_LAST) {
            apply_language(menuWindow, id - ID_LANGUAGE_FIRST);
            label_added_items(menuWindow, language);
        }
        // Everything else is ignored.
        break;
    }
    // A command can start or end a game, switch the display or its language:
    // it shows what now holds, and a game that went leaves none of it.
    refresh_score_display();
}
