#include "app/frame_controls.h"

#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"

namespace {

// The frame controls that the command takes away, FCF_MINMAX being both buttons.
constexpr ULONG CHANGED_CONTROLS = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINBUTTON | FCF_MAXBUTTON;
static_assert(CHANGED_CONTROLS == 0x37);

void set_controls_parent(HWND parent)
{
    WinSetParent(titleBarWindow, parent, FALSE);
    WinSetParent(systemMenuWindow, parent, FALSE);
    WinSetParent(minMaxWindow, parent, FALSE);
    WinSetParent(menuWindow, parent, FALSE);
    WinSendMsg(frameWindow, WM_UPDATEFRAME, MPFROMLONG(CHANGED_CONTROLS), MPVOID);
}

}  // namespace

void toggle_frame_controls()
{
    if (controlsHidden == 0) {
        set_controls_parent(HWND_OBJECT);
        controlsHidden = 1;
        // The detached menu still takes attribute changes; the accelerators
        // stay active, so Ctrl+F brings everything back.
        check_item(ID_FRAME_CONTROLS, true);
        return;
    }
    set_controls_parent(frameWindow);
    WinInvalidateRect(clientWindow, nullptr, FALSE);
    controlsHidden = 0;
    check_item(ID_FRAME_CONTROLS, false);
}
