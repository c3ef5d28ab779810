// System values: the size of the screen and of a title bar.
#include "pm/dlg/dlg.h"
#include "pm/win/win.h"

LONG WinQuerySysValue(HWND, LONG iSysValue)
{
    layer_ensure_application();
    QSize size = primary_screen().size();
    double ratio = device_ratio(nullptr);
    switch (iSysValue) {
    case SV_CXSCREEN:
        return device_from_logical(size.width(), ratio);
    case SV_CYSCREEN:
        return device_from_logical(size.height(), ratio);
    case SV_CYTITLEBAR:
        return dialog_title_bar_height();
    default:
        return 0;
    }
}
