// The window table behind HWND: one slot per window with everything the
// layer keeps of it, and the window classes. Qt types are allowed here;
// nothing outside pm/ includes it.
#pragma once

#include <QAction>
#include <QPointer>
#include <QRegion>
#include <string>
#include <vector>

#include "pm/os2.h"
#include "pm/resource.h"

class QWidget;
struct Surface;  // pm/gpi/surface.h: the retained drawing surface of a client

enum class WindowKind {
    Frame,     // a standard frame window
    Client,    // a window of a registered class
    TitleBar,  // frame controls: records of their own, drawn by the frame
    SysMenu,
    MinMax,
    Menu,      // the menu bar and each submenu
    Dialog,    // a dialog loaded from a template (top-level, or a notebook page)
    Static,    // controls: one kind per control class
    EntryField,
    Button,
    Notebook,
};


struct MenuItemEntry {
    USHORT id = 0;
    USHORT style = 0;      // MIS_*
    USHORT attribute = 0;  // MIA_*
    std::string text;      // as the program set it, "~" and "\t" included
    QPointer<QAction> action;  // empty once the toolkit has let it go
    HWND submenu = 0;
};

// One window: what the handle names, its toolkit widget and drawing state,
// and what its kind keeps besides.
struct WindowSlot {
    HWND hwnd = 0;
    WindowKind kind = WindowKind::Client;
    ULONG classStyle = 0;      // CS_* of the window's class
    PFNWP proc = nullptr;
    USHORT id = 0;
    HWND parent = 0;
    HWND owner = 0;
    ULONG style = 0;
    std::string className;
    std::string text;
    USHORT generation = 0;
    bool used = false;
    bool destroying = false;  // WM_DESTROY sent; the slot goes once its children have

    QWidget* widget = nullptr;
    Surface* surface = nullptr;  // client windows of registered classes only
    QRegion invalid;             // device pels, top-left origin (Qt orientation)
    ULONG paintsBegun = 0;       // WinBeginPaint calls so far, to tell whether a WM_PAINT painted
    ULONG screenPaints = 0;      // paint events of the widget, and the device pels they covered
    double screenPaintedPels = 0;

    // Frames: their controls, their client and their accelerator table.
    HWND client = 0;
    HWND titleBar = 0;
    HWND sysMenu = 0;
    HWND minMax = 0;
    HWND menu = 0;
    const AccelTable* accelerators = nullptr;
    bool menuOpen = false;        // a menu of the frame shows; the client heard WM_INITMENU
    bool menuEndPending = false;  // one closed; WM_MENUEND follows unless another opens at once
    HWND lastMenu = 0;            // the menu that closed last, named by WM_MENUEND

    // Clients: the size last reported by WM_SIZE, in device pels.
    int sentWidth = -1;
    int sentHeight = -1;
    bool hasFocus = false;  // what the last WM_SETFOCUS told the window

    // Menus: the items, in the order they show.
    std::vector<MenuItemEntry> items;

    // Dialogs: the procedure the program gave, the height of the title bar
    // that the dialog's size includes, the last size reported by WM_SIZE,
    // and the result once dismissed.
    PFNWP dialogProc = nullptr;
    int titleHeight = 0;
    bool dialogReady = false;  // WM_INITDLG has been sent
    bool dismissed = false;
    ULONG dialogResult = 0;
    LONG sentDialogWidth = -1;
    LONG sentDialogHeight = -1;

    // Controls: their order among their siblings, lower nearer the top.
    LONG zOrder = 0;
};

// The slot of `hwnd`, nullptr for a handle that is not (or no longer) a window.
WindowSlot* window_slot(HWND hwnd);
HWND window_create(WindowKind kind, HWND parent, HWND owner, USHORT id);
// Frees the slot and takes the window out of every record that names it (its
// frame's controls and client, the menu item it is the submenu of); the
// handle becomes stale. Does not touch the widget.
void window_free(HWND hwnd);
// The window that `widget` stands for, 0 when none.
HWND window_from_widget(const QWidget* widget);
// Makes `widget` the window's. Should the toolkit delete it while the window
// is there, the window is destroyed with it (WM_DESTROY first), so that no
// slot outlives its widget.
void window_bind_widget(HWND hwnd, QWidget* widget);
// Every live window, in table order.
std::vector<HWND> window_all();
std::vector<HWND> window_children(HWND parent);
// The frame that `hwnd` is, or belongs to (through parents and owners).
HWND window_frame_of(HWND hwnd);

struct WindowClass {
    std::string name;
    PFNWP proc = nullptr;
    ULONG style = 0;
};
const WindowClass* find_class(const char* name);

// Gives the keyboard back to `owner`'s frame after a modal window closed.
void activate_owner(HWND owner);
