// The window table behind HWND, window classes, and the window calls that
// are the same for every kind of window.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <memory>

#include "pm/core.h"
#include "pm/widgets.h"

namespace {

// A handle is (generation << 16) | slot. Slots start above the special
// handles (HWND_DESKTOP ... HWND_BOTTOM), so those never name a window.
constexpr ULONG firstSlot = 16;
// Slots share the low 16 bits of a handle, so the table can hold 0x10000 - 16 = 65520 windows at
// once.
constexpr ULONG slotLimit = 0x10000;
constexpr const char* hwndProperty = "pmHwnd";

// An entry sits at index slot - firstSlot. Entries are held by pointer, so a WindowEntry* keeps
// its address when the vector grows. Slots are never erased, only marked unused and filled again,
// which keeps the indexes inside live handles right.
std::vector<std::unique_ptr<WindowEntry>> table;
std::vector<WindowClass> classes;

ULONG slot_of(HWND hwnd) { return hwnd & 0xFFFFu; }
USHORT generation_of(HWND hwnd) { return static_cast<USHORT>(hwnd >> 16); }

}  // namespace

// Turns a handle into its entry, or null if it names no live window. The generation must match as
// well as the slot: once 0x00010010 is freed and slot 16 is taken again as 0x00020010, the old
// handle finds nothing instead of the new window. Handle 0 and the special handles fail the slot
// test, so callers may pass them freely.
WindowEntry* window_entry(HWND hwnd)
{
    ULONG slot = slot_of(hwnd);
    if (slot < firstSlot || slot - firstSlot >= table.size())
        return nullptr;
    WindowEntry* entry = table[slot - firstSlot].get();
    if (!entry->used || entry->generation != generation_of(hwnd))
        return nullptr;
    return entry;
}

WindowRecord* pm_window(HWND hwnd)
{
    WindowEntry* entry = window_entry(hwnd);
    return entry ? &entry->record : nullptr;
}

// Takes the lowest free slot, growing the table only when none is free, and returns 0 when all
// slots are in use. The first window of a run gets generation 1 in slot 16, which is handle
// 0x00010010.
HWND window_create(WindowKind kind, HWND parent, HWND owner, USHORT id)
{
    size_t index = 0;
    while (index < table.size() && table[index]->used)
        ++index;
    if (index == table.size()) {
        if (firstSlot + index >= slotLimit)
            return 0;
        table.push_back(std::make_unique<WindowEntry>());
    }
    WindowEntry& slot = *table[index];
    // Read the old generation before the entry is reset below, or the count would start over and
    // old handles to this slot would match again. After 0xFFFF it wraps to 1, skipping 0.
    USHORT generation = static_cast<USHORT>(slot.generation + 1);
    if (generation == 0)
        generation = 1;
    slot = WindowEntry{};
    slot.generation = generation;
    slot.used = true;
    slot.kind = kind;
    HWND hwnd = (static_cast<ULONG>(generation) << 16) | static_cast<ULONG>(firstSlot + index);
    slot.record.hwnd = hwnd;
    slot.record.parent = parent;
    slot.record.owner = owner;
    slot.record.id = id;
    return hwnd;
}

void window_free(HWND hwnd)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return;
    // The widget can outlive its handle, since destruction defers its deletion, so its link back
    // to the handle is cut here.
    if (entry->record.widget)
        entry->record.widget->setProperty(hwndProperty, QVariant());
    // The generation survives the reset so that the next window in this slot gets a different
    // handle.
    USHORT generation = entry->generation;
    *entry = WindowEntry{};
    entry->generation = generation;
}

void window_bind_widget(HWND hwnd, QWidget* widget)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return;
    entry->record.widget = widget;
    if (widget)
        widget->setProperty(hwndProperty, QVariant::fromValue<qulonglong>(hwnd));
}

HWND window_from_widget(const QWidget* widget)
{
    if (!widget)
        return 0;
    QVariant value = widget->property(hwndProperty);
    if (!value.isValid())
        return 0;
    // The property may still hold the handle of a window that has gone, so it counts only if the
    // table still knows it.
    HWND hwnd = static_cast<HWND>(value.toULongLong());
    return window_entry(hwnd) ? hwnd : 0;
}

// Returns a snapshot of handles, so a caller can destroy windows while walking it, but must look
// each one up again before use.
std::vector<HWND> window_all()
{
    std::vector<HWND> all;
    for (const auto& entry : table)
        if (entry->used)
            all.push_back(entry->record.hwnd);
    return all;
}

// Direct children only, in slot order. As freed slots are filled first, a new window can come
// before older siblings.
std::vector<HWND> window_children(HWND parent)
{
    std::vector<HWND> children;
    for (const auto& entry : table)
        if (entry->used && entry->record.parent == parent)
            children.push_back(entry->record.hwnd);
    return children;
}

HWND window_frame_of(HWND hwnd)
{
    // Parents first, then owners: a detached control still belongs to its frame.
    for (int steps = 0; steps < 64; ++steps) {
        WindowEntry* entry = window_entry(hwnd);
        if (!entry)
            return 0;
        if (entry->kind == WindowKind::Frame)
            return hwnd;
        // The owner is followed only when the parent is not a live window. The step limit above
        // ends the walk if the links form a loop.
        HWND next = window_entry(entry->record.parent) ? entry->record.parent : entry->record.owner;
        hwnd = next;
    }
    return 0;
}

// The result points into the class vector, so it holds only until a registration adds another
// class.
const WindowClass* find_class(const char* name)
{
    if (!name)
        return nullptr;
    for (const WindowClass& c : classes)
        if (c.name == name)
            return &c;
    return nullptr;
}

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG)
{
    if (!pszClassName || !*pszClassName || !pfnWndProc)
        return FALSE;
    // Registering a known name again replaces its procedure and style in place, so names stay
    // unique.
    for (WindowClass& c : classes) {
        if (c.name == pszClassName) {
            c.proc = pfnWndProc;
            c.style = flStyle;
            return TRUE;
        }
    }
    classes.push_back({pszClassName, pfnWndProc, flStyle});
    return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd)
{
    return window_entry(hwnd) ? TRUE : FALSE;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return 0;
    switch (cmd) {
    case QW_PARENT:
        return entry->record.parent;
    case QW_OWNER:
        return entry->record.owner;
    case QW_TOP:
    case QW_BOTTOM: {
        // Top, bottom, next and previous all follow the slot order of window_children, not the
        // stacking on the screen.
        std::vector<HWND> children = window_children(hwnd);
        if (children.empty())
            return 0;
        return cmd == QW_TOP ? children.front() : children.back();
    }
    case QW_NEXT:
    case QW_PREV: {
        std::vector<HWND> siblings = window_children(entry->record.parent);
        auto it = std::find(siblings.begin(), siblings.end(), hwnd);
        if (cmd == QW_NEXT)
            return (it != siblings.end() && it + 1 != siblings.end()) ? *(it + 1) : 0;
        return (it != siblings.end() && it != siblings.begin()) ? *(it - 1) : 0;
    }
    default:
        return 0;
    }
}

HWND WinWindowFromID(HWND hwndParent, ULONG id)
{
    // With duplicate ids the child in the lowest slot wins; grandchildren are not searched.
    for (HWND child : window_children(hwndParent))
        if (window_entry(child)->record.id == id)
            return child;
    return 0;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry || index != QWS_ID)
        return 0;
    return entry->record.id;
}

HAB WinQueryAnchorBlock(HWND hwnd)
{
    if (!layer_running())
        return 0;
    if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT || window_entry(hwnd))
        return 1;
    return 0;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return FALSE;
    if (entry->record.widget) {
        entry->record.widget->setVisible(fShow != FALSE);
        if (entry->kind == WindowKind::Frame && fShow)
            frame_widget(hwnd)->layout_children();
    }
    // The bit is kept for windows without a widget too, since WinIsWindowVisible has nothing else
    // to ask for those.
    if (fShow)
        entry->record.style |= WS_VISIBLE;
    else
        entry->record.style &= ~static_cast<ULONG>(WS_VISIBLE);
    return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return FALSE;
    if (entry->record.widget)
        return entry->record.widget->isVisible() ? TRUE : FALSE;
    // A window without a widget shows only if its own bit is set and its parent is visible, asked
    // upwards until a widget answers or the parents run out.
    WindowEntry* parent = window_entry(entry->record.parent);
    return (parent && (entry->record.style & WS_VISIBLE)) ? WinIsWindowVisible(entry->record.parent) : FALSE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return FALSE;
    if (fEnable)
        entry->record.style &= ~static_cast<ULONG>(WS_DISABLED);
    else
        entry->record.style |= WS_DISABLED;
    if (entry->record.widget)
        entry->record.widget->setEnabled(fEnable != FALSE);
    return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd)
{
    WindowEntry* entry = window_entry(hwnd);
    // Only the window's own bit counts: a child of a disabled window still reports itself enabled.
    return (entry && !(entry->record.style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return FALSE;
    std::string text = pszText ? pszText : "";
    // The frame's title lives in its title bar and shows as the window title.
    HWND frame = 0;
    if (entry->kind == WindowKind::Frame)
        frame = hwnd;
    else if (entry->kind == WindowKind::TitleBar)
        frame = window_frame_of(hwnd);
    // For other kinds, and for a title bar outside any frame, the handle is still 0, the lookup
    // fails and the text stays with the window itself. Otherwise frame and title bar both store
    // it, so a query on either gives the same answer.
    if (WindowEntry* frameEntry = window_entry(frame)) {
        frameEntry->text = text;
        if (WindowEntry* title = window_entry(frameEntry->titleBar))
            title->text = text;
        if (frameEntry->record.widget)
            frameEntry->record.widget->setWindowTitle(QString::fromLatin1(text.c_str()));
        return TRUE;
    }
    entry->text = text;
    return TRUE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry || !pchBuffer || cchBufferMax <= 0)
        return 0;
    // One byte is kept for the terminator: "Quarn" into a buffer of 5 gives "Quar" and returns 4.
    // The check above keeps the subtraction from going below zero.
    size_t length = std::min(entry->text.size(), static_cast<size_t>(cchBufferMax - 1));
    std::memcpy(pchBuffer, entry->text.data(), length);
    pchBuffer[length] = '\0';
    return static_cast<LONG>(length);
}

// The terminator is not counted, so a buffer for the whole text needs one byte more.
LONG WinQueryWindowTextLength(HWND hwnd)
{
    WindowEntry* entry = window_entry(hwnd);
    return entry ? static_cast<LONG>(entry->text.size()) : 0;
}

LONG WinQuerySysValue(HWND, LONG iSysValue)
{
    // Qt knows its screens only once an application object exists, so this must come first.
    layer_ensure_application();
    QScreen* screen = QGuiApplication::primaryScreen();
    QSize size = screen ? screen->geometry().size() : QSize(0, 0);
    switch (iSysValue) {
    case SV_CXSCREEN:
        return size.width();
    case SV_CYSCREEN:
        return size.height();
    default:
        return 0;
    }
}

BOOL WinSetFocus(HWND, HWND hwndNewFocus)
{
    WindowEntry* entry = window_entry(hwndNewFocus);
    if (!entry)
        return FALSE;
    HWND target = hwndNewFocus;
    // A frame passes the focus on to its client.
    if (entry->kind == WindowKind::Frame && window_entry(entry->client))
        target = entry->client;
    QWidget* widget = window_entry(target)->record.widget;
    if (!widget)
        return FALSE;
    QWidget* top = widget->window();
    top->activateWindow();
    // A top-level widget has no window handle until its native window has been created.
    if (top->windowHandle())
        top->windowHandle()->requestActivate();
    widget->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

HWND WinQueryFocus(HWND)
{
    // The focus may be on an inner widget that has no handle of its own, so the search climbs to
    // the nearest ancestor bound to a window.
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (HWND hwnd = window_from_widget(widget))
            return hwnd;
    return 0;
}

HWND WinQueryActiveWindow(HWND)
{
    return window_from_widget(QApplication::activeWindow());
}

void activate_owner(HWND owner)
{
    if (!window_entry(owner))
        return;
    WinSetFocus(HWND_DESKTOP, owner);
}

namespace {

void destroy_tree(HWND hwnd, std::vector<QWidget*>& widgets)
{
    // Children and owned windows go first, as they depend on this one.
    for (HWND other : window_all()) {
        // Looked up afresh each time, because an earlier round or a window procedure may already
        // have destroyed this one.
        WindowEntry* entry = window_entry(other);
        if (other != hwnd && entry && (entry->record.parent == hwnd || entry->record.owner == hwnd))
            destroy_tree(other, widgets);
    }
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return;
    // WM_DESTROY arrives while the handle still works, but after the children and owned windows
    // have gone.
    if (entry->record.proc)
        entry->record.proc(hwnd, WM_DESTROY, MPVOID, MPVOID);
    entry = window_entry(hwnd);  // the procedure may have destroyed it already
    if (!entry)
        return;
    // Timers, queue and presentation spaces are cleared by handle, so this comes before
    // window_free makes the handle stale.
    timers_stop_window(hwnd);
    queue_remove_window(hwnd);
    presspaces_close_window(hwnd);
    if (entry->record.surface)
        surface_destroy(entry->record.surface);
    entry->record.surface = nullptr;
    // Only collected here: window_free still touches the widget, and WinDestroyWindow disposes of
    // it once the whole tree is down.
    if (entry->record.widget)
        widgets.push_back(entry->record.widget);
    window_free(hwnd);
}

}  // namespace

BOOL WinDestroyWindow(HWND hwnd)
{
    if (!window_entry(hwnd))
        return FALSE;
    std::vector<QWidget*> widgets;
    destroy_tree(hwnd, widgets);
    // The widgets go later: this call may come from inside one of their events.
    for (QWidget* widget : widgets) {
        // Deletion waits for the event loop, so a top-level window is hidden now to leave the
        // screen at once.
        if (widget->isWindow())
            widget->hide();
        widget->deleteLater();
    }
    return TRUE;
}
