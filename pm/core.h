// The window side of the layer: the window table behind HWND and what its
// files (windows, frame, client, menus, messages, timers, keyboard,
// accelerators, message boxes) share. Qt types are allowed here; nothing
// outside pm/ includes it.
#pragma once

#include <string>
#include <vector>

#include "pm/internal.h"
#include "pm/resource.h"

class QAction;
class QWidget;
class QKeyEvent;

enum class WindowKind {
    Frame,     // a standard frame window
    Client,    // a window of a registered class
    TitleBar,  // frame controls: records of their own, drawn by the frame
    SysMenu,
    MinMax,
    Menu,      // the menu bar and each submenu
};

struct MenuItemEntry {
    USHORT id = 0;
    USHORT style = 0;      // MIS_*
    USHORT attribute = 0;  // MIA_*
    std::string text;      // as the program set it, "~" and "\t" included
    QAction* action = nullptr;
    HWND submenu = 0;
};

// One slot of the window table. `record` is what the drawing side sees.
struct WindowEntry {
    WindowRecord record;
    WindowKind kind = WindowKind::Client;
    std::string className;
    std::string text;
    USHORT generation = 0;
    bool used = false;

    // Frames: their controls, their client and their accelerator table.
    HWND client = 0;
    HWND titleBar = 0;
    HWND sysMenu = 0;
    HWND minMax = 0;
    HWND menu = 0;
    const AccelTable* accelerators = nullptr;

    // Clients: the size last reported by WM_SIZE, in device pels.
    int sentWidth = -1;
    int sentHeight = -1;
    bool hasFocus = false;  // what the last WM_SETFOCUS told the window

    // Menus: the items, in the order they show.
    std::vector<MenuItemEntry> items;
};

// ---- window table, pm/windows.cpp ----
WindowEntry* window_entry(HWND hwnd);
HWND window_create(WindowKind kind, HWND parent, HWND owner, USHORT id);
// Frees the slot; the handle becomes stale. Does not touch the widget.
void window_free(HWND hwnd);
// The window that `widget` stands for, 0 when none.
HWND window_from_widget(const QWidget* widget);
void window_bind_widget(HWND hwnd, QWidget* widget);
// Every live window, in table order.
std::vector<HWND> window_all();
std::vector<HWND> window_children(HWND parent);
// The frame that `hwnd` is, or belongs to (through parents and owners).
HWND window_frame_of(HWND hwnd);

// ---- classes, pm/windows.cpp ----
struct WindowClass {
    std::string name;
    PFNWP proc = nullptr;
    ULONG style = 0;
};
const WindowClass* find_class(const char* name);

// ---- frame, pm/frame.cpp ----
MRESULT EXPENTRY frame_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// A control procedure that only does the default handling.
MRESULT EXPENTRY control_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---- clients, pm/client.cpp ----
QWidget* client_widget_create(HWND hwnd, QWidget* parent);
// Reports a changed client size: surface, WM_SIZE, and with CS_SIZEREDRAW a
// full invalidation. Does nothing when the size is what was last reported.
void client_sync_size(HWND hwnd);
// Sends WM_SETFOCUS when the window's focus state really changes.
void client_focus_changed(HWND hwnd, bool gained);
// While positive, focus changes of clients are not reported (the frame is
// rebuilding its decorations and the focus comes straight back).
extern int focusReportsSuspended;

// ---- messages, pm/messages.cpp ----
// Drops every queued message of `hwnd`.
void queue_remove_window(HWND hwnd);
// Drops a queued WM_TIMER of (`hwnd`, `id`).
void queue_remove_timer(HWND hwnd, ULONG id);
// Queues WM_TIMER unless one of the same timer is already waiting.
void queue_post_timer(HWND hwnd, ULONG id);
void queue_clear();
// Lets a waiting WinGetMsg look at the queue and the invalid areas again.
void queue_wake();
// Runs one wait of the toolkit's event processing; returns when the queue
// or an invalid area may have something.
void queue_wait();

// ---- timers, pm/timers.cpp ----
void timers_stop_window(HWND hwnd);
void timers_stop_all();

// ---- menus, pm/menus.cpp ----
// Builds menu `id` from the program's resources as the menu bar of `frame`;
// 0 when the resource is missing.
HWND menu_create(HWND frame, ULONG id, QWidget* frameWidget);
MRESULT EXPENTRY menu_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---- accelerators, pm/accelerators.cpp ----
const AccelTable* accel_find(ULONG id);
// Turns a WM_CHAR into the command of the first matching entry; false when
// nothing matches.
bool accel_translate(const AccelTable* table, const QMSG& keyMessage, USHORT* command);

// ---- keyboard, pm/keyboard.cpp ----
// Watches every key that reaches the program's windows for the physical key
// table; installed once by WinInitialize.
void keyboard_install();
void keyboard_clear();
// Posts WM_CHAR for `event` to `hwnd`, or the accelerator's WM_COMMAND
// (nothing when that command's menu item is disabled).
void keyboard_post_char(HWND hwnd, const QKeyEvent* event);

// ---- start, pm/app.cpp ----
bool layer_running();
// Makes sure a toolkit application exists (message boxes before WinInitialize).
void layer_ensure_application();

// ---- focus, pm/windows.cpp ----
// Gives the keyboard back to `owner`'s frame after a modal window closed.
void activate_owner(HWND owner);
