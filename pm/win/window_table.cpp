// The window table behind HWND: slots, handles that tell a stale window,
// the widgets bound to windows, and the walks through parents and children.
#include <QVariant>
#include <QWidget>
#include <memory>

#include "pm/win/win.h"

namespace {

// A handle is (generation << 16) | slot. Slots start above the special
// handles (HWND_DESKTOP ... HWND_BOTTOM), so those never name a window.
constexpr ULONG firstSlot = 16;
constexpr ULONG slotLimit = 0x10000;
constexpr const char* hwndProperty = "pmHwnd";

std::vector<std::unique_ptr<WindowSlot>> table;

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
