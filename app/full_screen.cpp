/*
 * Applies the full-screen choice to the frame window and copies the window's actual state back.
 */
#include "app/full_screen.h"

#include "app/added_menu_items.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "pm/win/full_screen.h"
#include "store/quarn_ini.h"

void apply_full_screen()
{
    PmSetFullScreenSquare(frameWindow, squareField ? TRUE : FALSE);
    PmSetFullScreen(frameWindow, fullScreenOn ? TRUE : FALSE);
}

void follow_full_screen()
{
    const LONG now = PmQueryFullScreen(frameWindow) ? 1 : 0;
    // After the Full Screen command the choice already matches, so nothing is saved twice.
    if (now == fullScreenOn) return;
    fullScreenOn = now;
    check_item(ID_FULL_SCREEN, now != 0);
    save_quarn_ini();
}
