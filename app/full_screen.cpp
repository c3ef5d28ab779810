#include "app/full_screen.h"

#include "app/mainwindow.h"
#include "app/shell.h"
#include "pm/win/full_screen.h"

void apply_full_screen()
{
    PmSetFullScreen(frameWindow, fullScreenOn ? TRUE : FALSE);
}
