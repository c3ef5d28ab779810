// Standard frame windows: creation with their controls, and the frame's
// window procedure.
#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>

#include "pm/gpi/gpi.h"
#include "pm/win/accelerators.h"
#include "pm/win/client_widget.h"
#include "pm/win/frame.h"
#include "pm/win/layer.h"
#include "pm/win/menus.h"

namespace {

// Builds a standard frame from its creation flags and answers the frame's messages afterwards.
// WinCreateStdWindow makes the frame and its widget, adds the controls asked for, gives the frame
// a size and place, and only then creates the client and tells it so. The frame's slot ties the
// parts together: the controls, menu and client are recorded there, and the widget's layout and
// frame_proc find them through it.
QIcon icon_from_resources(ULONG id)
{
    for (ULONG i = 0; i < programResources.iconCount; ++i) {
        const IconResource& icon = programResources.icons[i];
        // An entry without a drawing is skipped, so a later one with the same id can still match.
        if (icon.id != id || !icon.svg)
            continue;
        QSvgRenderer renderer(QByteArray(icon.svg));
        if (!renderer.isValid())
            return QIcon();
        QIcon result;
        // The drawing is rendered once for each size, so Qt need not scale one bitmap up or down.
        for (int side : {16, 24, 32, 48, 64, 128}) {
            QPixmap pixmap(side, side);
            // A new pixmap's contents are undefined until it is filled.
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer.render(&painter);
            // The painter has to let go of the pixmap before the icon takes it.
            painter.end();
            result.addPixmap(pixmap);
        }
        return result;
    }
    return QIcon();
}

}  // namespace

// ------------------------------------------------------------ procedures ---

MRESULT EXPENTRY frame_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return 0;
    switch (msg) {
    case WM_UPDATEFRAME:
        // The widget works out its decorations and menu bar again from the controls that are
        // children of the frame at this moment.
        if (FrameWidget* frame = frame_widget(hwnd))
            frame->update_controls();
        return 0;
    case WM_CLOSE:
        // The client decides; its default handling ends the message loop.
        if (window_slot(entry->client))
            return WinSendMsg(entry->client, WM_CLOSE, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT EXPENTRY control_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// -------------------------------------------------------------- creation ---

namespace {

HWND create_control(WindowKind kind, HWND frame, USHORT id)
{
    HWND control = window_create(kind, frame, frame, id);
    // If creation failed there is no slot to fill, and the caller stores the 0 handle.
    if (WindowSlot* entry = window_slot(control))
        entry->proc = control_proc;
    return control;
}

}  // namespace

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE, ULONG idResources, HWND* phwndClient)
{
    if (phwndClient)
        *phwndClient = 0;
    if (!layer_running() || (hwndParent != HWND_DESKTOP && hwndParent != NULLHANDLE))
        return 0;
    const WindowClass* windowClass = nullptr;
    // No class name, or an empty one, gives a frame without a client. An unknown name fails here,
    // before there is anything to undo.
    if (pszClientClass && *pszClientClass) {
        windowClass = find_class(pszClientClass);
        if (!windowClass)
            return 0;
    }
    ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;

    HWND frame = window_create(WindowKind::Frame, HWND_DESKTOP, 0, 0);
    if (!frame)
        return 0;
    auto* widget = new FrameWidget(frame);
    window_bind_widget(frame, widget);
    WindowSlot* entry = window_slot(frame);
    entry->proc = frame_proc;
    // The visible bit is held back while the frame is built; flStyle is asked for it again at the
    // very end.
    entry->style = flStyle & ~static_cast<ULONG>(WS_VISIBLE);
    entry->className = "#1";

    // The right side of the assignment is evaluated first, so the frame's slot is looked up after
    // the control has been created.
    if (flags & FCF_TITLEBAR)
        window_slot(frame)->titleBar = create_control(WindowKind::TitleBar, frame, FID_TITLEBAR);
    if (flags & FCF_SYSMENU)
        window_slot(frame)->sysMenu = create_control(WindowKind::SysMenu, frame, FID_SYSMENU);
    if (flags & FCF_MINMAX)
        window_slot(frame)->minMax = create_control(WindowKind::MinMax, frame, FID_MINMAX);
    if (flags & FCF_MENU) {
        window_slot(frame)->menu = menu_create(frame, idResources, widget);
    }
    if (flags & FCF_ACCELTABLE)
        window_slot(frame)->accelerators = accel_find(idResources);
    if (flags & FCF_ICON) {
        QIcon icon = icon_from_resources(idResources);
        if (!icon.isNull())
            widget->setWindowIcon(icon);
    }
    WinSetWindowText(frame, pszTitle);

    // The shell's position: a reasonable size in the middle of the screen,
    // until the program places the frame itself.
    QRect screen = primary_screen();
    // On a 1920 x 1080 screen at the origin this gives 1280 x 720, placed at (319, 179). The lower
    // bound of 1 keeps the size from being empty.
    QSize start(std::max(1, screen.width() * 2 / 3), std::max(1, screen.height() * 2 / 3));
    widget->resize(start);
    widget->move(screen.center() - QPoint(start.width() / 2, start.height() / 2));
    widget->update_controls();

    if (windowClass) {
        HWND client = window_create(WindowKind::Client, frame, frame, FID_CLIENT);
        WindowSlot* clientEntry = window_slot(client);
        clientEntry->proc = windowClass->proc;
        clientEntry->classStyle = windowClass->style;
        clientEntry->style = flClientStyle;
        clientEntry->className = windowClass->name;
        clientEntry->surface = surface_create();
        QWidget* clientWidget = client_widget_create(client, widget);
        // The slot must name the client before layout_children runs, as the layout finds the
        // client's widget through it.
        window_slot(frame)->client = client;
        widget->layout_children();
        clientWidget->setFocus(Qt::OtherFocusReason);
        // The caller's variable is filled before the creation message goes out, so the client's
        // procedure can already rely on it; a refusal sets it back to 0.
        if (phwndClient)
            *phwndClient = client;
        // A procedure that refuses its creation gets no window.
        if (!client_send_create(client, nullptr) || !window_slot(frame)) {
            WinDestroyWindow(frame);
            if (phwndClient)
                *phwndClient = 0;
            return 0;
        }
    }
    if (flStyle & WS_VISIBLE)
        WinShowWindow(frame, TRUE);
    return frame;
}

