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

#include "pm/dlg/dlg.h"
#include "pm/gpi/gpi.h"
#include "pm/win/frame.h"
#include "pm/win/layer.h"
#include "pm/win/queue.h"
#include "pm/win/timers.h"
#include "pm/win/units.h"
#include "pm/win/window_table.h"

namespace {

// A handle is (generation << 16) | slot. Slots start above the special
// handles (HWND_DESKTOP ... HWND_BOTTOM), so those never name a window.
constexpr ULONG firstSlot = 16;
constexpr ULONG slotLimit = 0x10000;
constexpr const char* hwndProperty = "pmHwnd";

std::vector<std::unique_ptr<WindowSlot>> table;
std::vector<WindowClass> classes;

ULONG slot_of(HWND hwnd) { return hwnd & 0xFFFFu; }
USHORT generation_of(HWND hwnd) { return static_cast<USHORT>(hwnd >> 16); }

}  // namespace

WindowSlot* window_slot(HWND hwnd)
{
    ULONG slot = slot_of(hwnd);
    if (slot < firstSlot || slot - firstSlot >= table.size())
        return nullptr;
    WindowSlot* entry = table[slot - firstSlot].get();
    if (!entry->used || entry->generation != generation_of(hwnd))
        return nullptr;
    return entry;
}

HWND window_create(WindowKind kind, HWND parent, HWND owner, USHORT id)
{
    size_t index = 0;
    while (index < table.size() && table[index]->used)
        ++index;
    if (index == table.size()) {
        if (firstSlot + index >= slotLimit)
            return 0;
        table.push_back(std::make_unique<WindowSlot>());
    }
    WindowSlot& slot = *table[index];
    USHORT generation = static_cast<USHORT>(slot.generation + 1);
    if (generation == 0)
        generation = 1;
    slot = WindowSlot{};
    slot.generation = generation;
    slot.used = true;
    slot.kind = kind;
    HWND hwnd = (static_cast<ULONG>(generation) << 16) | static_cast<ULONG>(firstSlot + index);
    slot.hwnd = hwnd;
    slot.parent = parent;
    slot.owner = owner;
    slot.id = id;
    return hwnd;
}

namespace {

// Takes `hwnd` out of the records of other windows that name it.
void unlink(HWND hwnd)
{
    for (const auto& other : table) {
        if (!other->used || other->hwnd == hwnd)
            continue;
        for (HWND* named : {&other->client, &other->titleBar, &other->sysMenu, &other->minMax, &other->menu})
            if (*named == hwnd)
                *named = 0;
        for (MenuItemEntry& item : other->items) {
            if (item.submenu != hwnd)
                continue;
            // The item's action belongs to the submenu's toolkit menu, which
            // goes with it; until then it must not show in the parent.
            if (item.action && other->widget)
                other->widget->removeAction(item.action);
            item.action = nullptr;
            item.submenu = 0;
        }
    }
}

}  // namespace

void window_free(HWND hwnd)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return;
    unlink(hwnd);
    if (entry->widget)
        entry->widget->setProperty(hwndProperty, QVariant());
    USHORT generation = entry->generation;
    *entry = WindowSlot{};
    entry->generation = generation;
}

namespace {

// The toolkit deleted the widget of a window that is still there (a parent
// widget of ours took it along): the window goes too, as WinDestroyWindow
// takes it, so that no handle leads to freed memory. The widget's children
// still exist at this point; the widget itself is no longer touched.
void widget_destroyed(HWND hwnd, const QObject* widget)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || entry->widget != widget)
        return;
    entry->widget = nullptr;
    WinDestroyWindow(hwnd);
}

}  // namespace

void window_bind_widget(HWND hwnd, QWidget* widget)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return;
    entry->widget = widget;
    if (!widget)
        return;
    widget->setProperty(hwndProperty, QVariant::fromValue<qulonglong>(hwnd));
    QObject::connect(widget, &QObject::destroyed, [hwnd](QObject* gone) { widget_destroyed(hwnd, gone); });
}

HWND window_from_widget(const QWidget* widget)
{
    if (!widget)
        return 0;
    QVariant value = widget->property(hwndProperty);
    if (!value.isValid())
        return 0;
    HWND hwnd = static_cast<HWND>(value.toULongLong());
    return window_slot(hwnd) ? hwnd : 0;
}

std::vector<HWND> window_all()
{
    std::vector<HWND> all;
    for (const auto& entry : table)
        if (entry->used)
            all.push_back(entry->hwnd);
    return all;
}

std::vector<HWND> window_children(HWND parent)
{
    std::vector<HWND> children;
    for (const auto& entry : table)
        if (entry->used && entry->parent == parent)
            children.push_back(entry->hwnd);
    return children;
}

HWND window_frame_of(HWND hwnd)
{
    // Parents first, then owners: a detached control still belongs to its frame.
    for (int steps = 0; steps < 64; ++steps) {
        WindowSlot* entry = window_slot(hwnd);
        if (!entry)
            return 0;
        if (entry->kind == WindowKind::Frame)
            return hwnd;
        HWND next = window_slot(entry->parent) ? entry->parent : entry->owner;
        hwnd = next;
    }
    return 0;
}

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
    return window_slot(hwnd) ? TRUE : FALSE;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return 0;
    switch (cmd) {
    case QW_PARENT:
        return entry->parent;
    case QW_OWNER:
        return entry->owner;
    case QW_TOP:
    case QW_BOTTOM: {
        std::vector<HWND> children = window_children(hwnd);
        if (children.empty())
            return 0;
        return cmd == QW_TOP ? children.front() : children.back();
    }
    case QW_NEXT:
    case QW_PREV: {
        std::vector<HWND> siblings = window_children(entry->parent);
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
    for (HWND child : window_children(hwndParent))
        if (window_slot(child)->id == id)
            return child;
    return 0;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || index != QWS_ID)
        return 0;
    return entry->id;
}

HAB WinQueryAnchorBlock(HWND hwnd)
{
    if (!layer_running())
        return 0;
    if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT || window_slot(hwnd))
        return 1;
    return 0;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    if (fShow)
        entry->style |= WS_VISIBLE;
    else
        entry->style &= ~static_cast<ULONG>(WS_VISIBLE);
    QWidget* widget = entry->widget;
    if (!widget)
        return TRUE;
    // Showing runs window procedures (WM_SIZE, WM_SETFOCUS), which may
    // destroy this window and let another take its slot: only the handle
    // is trusted afterwards.
    widget->setVisible(fShow != FALSE);
    if (!window_slot(hwnd))
        return FALSE;
    if (FrameWidget* frame = fShow ? frame_widget(hwnd) : nullptr)
        frame->layout_children();
    return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    if (entry->widget)
        return entry->widget->isVisible() ? TRUE : FALSE;
    WindowSlot* parent = window_slot(entry->parent);
    return (parent && (entry->style & WS_VISIBLE)) ? WinIsWindowVisible(entry->parent) : FALSE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    if (fEnable)
        entry->style &= ~static_cast<ULONG>(WS_DISABLED);
    else
        entry->style |= WS_DISABLED;
    if (entry->widget)
        entry->widget->setEnabled(fEnable != FALSE);
    return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd)
{
    WindowSlot* entry = window_slot(hwnd);
    return (entry && !(entry->style & WS_DISABLED)) ? TRUE : FALSE;
}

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

BOOL WinSetFocus(HWND, HWND hwndNewFocus)
{
    WindowSlot* entry = window_slot(hwndNewFocus);
    if (!entry)
        return FALSE;
    HWND target = hwndNewFocus;
    // A frame passes the focus on to its client.
    if (entry->kind == WindowKind::Frame && window_slot(entry->client))
        target = entry->client;
    QWidget* widget = window_slot(target)->widget;
    if (!widget)
        return FALSE;
    QWidget* top = widget->window();
    top->activateWindow();
    if (top->windowHandle())
        top->windowHandle()->requestActivate();
    widget->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

HWND WinQueryFocus(HWND)
{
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
    if (!window_slot(owner))
        return;
    WinSetFocus(HWND_DESKTOP, owner);
}

namespace {

void destroy_tree(HWND hwnd, std::vector<QWidget*>& widgets)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || entry->destroying)
        return;
    // The window hears of it first, while its children still exist (a dialog
    // reads its controls in WM_DESTROY); then its children and the windows it
    // owns go, as they depend on it.
    entry->destroying = true;
    if (entry->proc)
        entry->proc(hwnd, WM_DESTROY, MPVOID, MPVOID);
    for (HWND other : window_all()) {
        WindowSlot* child = window_slot(other);
        if (other != hwnd && child && (child->parent == hwnd || child->owner == hwnd))
            destroy_tree(other, widgets);
    }
    entry = window_slot(hwnd);
    if (!entry)
        return;
    timers_stop_window(hwnd);
    queue_remove_window(hwnd);
    presspaces_close_window(hwnd);
    if (entry->surface)
        surface_destroy(entry->surface);
    entry->surface = nullptr;
    if (entry->widget)
        widgets.push_back(entry->widget);
    window_free(hwnd);
}

}  // namespace

BOOL WinDestroyWindow(HWND hwnd)
{
    if (!window_slot(hwnd))
        return FALSE;
    std::vector<QWidget*> widgets;
    destroy_tree(hwnd, widgets);
    // The widgets go later: this call may come from inside one of their
    // events. Until then they show nothing.
    for (QWidget* widget : widgets) {
        widget->hide();
        widget->deleteLater();
    }
    return TRUE;
}
