#include "app/full_screen.h"

#include "app/additions.h"
#include "app/mainwindow.h"
#include "pm/win/full_screen.h"

void apply_full_screen()
{
    PmSetFullScreen(frameWindow, fullScreenOn ? TRUE : FALSE);
}
