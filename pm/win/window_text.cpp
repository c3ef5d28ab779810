// The text of a window: a frame's title, a control's or a dialog's text.
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <string>

#include "pm/dlg/dlg.h"
#include "pm/win/win.h"

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    std::string text = pszText ? pszText : "";
    // The frame's title lives in its title bar and shows as the window title.
    HWND frame = 0;
    if (entry->kind == WindowKind::Frame)
        frame = hwnd;
    else if (entry->kind == WindowKind::TitleBar)
        frame = window_frame_of(hwnd);
    if (WindowSlot* frameEntry = window_slot(frame)) {
        frameEntry->text = text;
        if (WindowSlot* title = window_slot(frameEntry->titleBar))
            title->text = text;
        if (frameEntry->widget)
            frameEntry->widget->setWindowTitle(QString::fromLatin1(text.c_str()));
        return TRUE;
    }
    entry->text = text;
    control_show_text(hwnd);  // dialogs and controls show it in their widgets
    return TRUE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || !pchBuffer || cchBufferMax <= 0)
        return 0;
    size_t length = std::min(entry->text.size(), static_cast<size_t>(cchBufferMax - 1));
    std::memcpy(pchBuffer, entry->text.data(), length);
    pchBuffer[length] = '\0';
    return static_cast<LONG>(length);
}

LONG WinQueryWindowTextLength(HWND hwnd)
{
    WindowSlot* entry = window_slot(hwnd);
    return entry ? static_cast<LONG>(entry->text.size()) : 0;
}
