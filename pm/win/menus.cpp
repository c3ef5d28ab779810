// Menus: a menu template becomes a menu bar tree in which every menu and
// submenu is a window and every item carries its id; the menu messages work
// on that tree and a chosen item posts WM_COMMAND to the frame's client.
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <string>

#include "pm/win/frame.h"
#include "pm/win/menus.h"
#include "pm/win/window_table.h"

namespace {

constexpr USHORT separatorId = 65535;

// "~" marks the mnemonic, which the toolkit writes "&"; a literal "&" doubles.
// The text after a tab shows in the shortcut column as it is.
QString toolkit_text(const std::string& text)
{
    QString result;
    for (char c : text) {
        if (c == '~')
            result += QLatin1Char('&');
        else if (c == '&')
            result += QLatin1String("&&");
        else
            result += QChar::fromLatin1(c);
    }
    return result;
}

// Shows the item's attributes. A checkable action flips itself when chosen,
// so this also puts the program's check mark back afterwards.
void show_attributes(const MenuItemEntry& item)
{
    if (!item.action)
        return;
    bool checked = item.attribute & MIA_CHECKED;
    item.action->setCheckable(checked);
    item.action->setChecked(checked);
    if (!(item.style & MIS_SEPARATOR))
        item.action->setEnabled(!(item.attribute & MIA_DISABLED));
}

// The item `id` of `menu`, in its submenus too when `deep`; `*holder`
// receives the menu that directly contains it.
MenuItemEntry* find_item(HWND menu, USHORT id, bool deep, HWND* holder, int* position)
{
    WindowSlot* entry = window_slot(menu);
    if (!entry || entry->kind != WindowKind::Menu)
        return nullptr;
    for (size_t i = 0; i < entry->items.size(); ++i) {
        if (entry->items[i].id == id) {
            if (holder)
                *holder = menu;
            if (position)
                *position = static_cast<int>(i);
            return &entry->items[i];
        }
    }
    if (!deep)
        return nullptr;
    for (size_t i = 0; i < entry->items.size(); ++i) {
        HWND submenu = window_slot(menu)->items[i].submenu;
        if (MenuItemEntry* found = find_item(submenu, id, true, holder, position))
            return found;
    }
    return nullptr;
}

USHORT lower_case(USHORT c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<USHORT>(c - 'A' + 'a') : c;
}

// The letter after the "~" of a menu text, in lower case; 0 when none.
USHORT mnemonic_of(const std::string& text)
{
    size_t at = text.find('~');
    if (at == std::string::npos || at + 1 >= text.size())
        return 0;
    return lower_case(static_cast<unsigned char>(text[at + 1]));
}

// ------------------------------------------------------------ menu mode ---

// Whether a submenu of `menu`, or one of theirs, shows now.
bool submenu_shown(HWND menu)
{
    WindowSlot* entry = window_slot(menu);
    if (!entry)
        return false;
    for (const MenuItemEntry& item : entry->items) {
        WindowSlot* sub = window_slot(item.submenu);
        if (sub && ((sub->widget && sub->widget->isVisible()) || submenu_shown(item.submenu)))
            return true;
    }
    return false;
}

MPARAM menu_id_param(HWND menu)
{
    WindowSlot* entry = window_slot(menu);
    return MPFROMSHORT(entry ? entry->id : 0);
}

void menu_shown(HWND menu)
{
    WindowSlot* frame = window_slot(window_frame_of(menu));
    if (!frame)
        return;
    frame->menuEndPending = false;
    if (frame->menuOpen)
        return;
    frame->menuOpen = true;
    if (FrameWidget* widget = frame_widget(window_frame_of(menu)))
        widget->menu_mode_changed();
    WinSendMsg(frame->client, WM_INITMENU, menu_id_param(menu), MPFROMHWND(menu));
}

// Ends the frame's menu mode if no menu of it shows any more.
void end_menu_mode(HWND frameHwnd)
{
    WindowSlot* frame = window_slot(frameHwnd);
    if (!frame || !frame->menuEndPending)
        return;
    frame->menuEndPending = false;
    if (submenu_shown(frame->menu))
        return;
    frame->menuOpen = false;
    // Esc leaves the menu bar holding the keyboard with its item lit; the
    // client that had the keyboard before the menu opened gets it back.
    WindowSlot* bar = window_slot(frame->menu);
    WindowSlot* client = window_slot(frame->client);
    if (bar && bar->widget && client && client->widget && QApplication::focusWidget() == bar->widget)
        client->widget->setFocus(Qt::OtherFocusReason);
    if (FrameWidget* widget = frame_widget(frameHwnd))
        widget->menu_mode_changed();
    HWND last = frame->lastMenu;
    WinSendMsg(frame->client, WM_MENUEND, menu_id_param(last), MPFROMHWND(last));
}

void menu_hidden(HWND menu)
{
    HWND frameHwnd = window_frame_of(menu);
    WindowSlot* frame = window_slot(frameHwnd);
    if (!frame || !frame->menuOpen)
        return;
    // Moving to the next menu of the bar hides this one and shows that one
    // in the same event, so the end waits until the toolkit is done with it.
    frame->menuEndPending = true;
    frame->lastMenu = menu;
    QTimer::singleShot(0, frame->widget, [frameHwnd] { end_menu_mode(frameHwnd); });
}

// Alt alone lets the menu bar take the keyboard with an item lit
// and no menu open: for the client that is the menus opening. The bar also
// takes the keyboard back from a menu closing with Esc; that end goes ahead
// and gives the keyboard to the client.
void bar_took_keyboard(HWND bar)
{
    WindowSlot* frame = window_slot(window_frame_of(bar));
    if (frame && !frame->menuOpen)
        menu_shown(bar);
}

// Whether the frame of menu `menu` is full screen, where its bar shows only
// in menu mode.
bool bar_hidden_outside_menus(HWND menu)
{
    const FrameWidget* frame = frame_widget(window_frame_of(menu));
    return frame && frame->fullScreen;
}

// A menu of the bar is about to open by a key (a mnemonic, F10). Where the
// bar shows only in menu mode, that mode begins now, so that the bar shows
// before the menu opens under it (a menu that opens while the bar appears
// closes again); should no menu show after all, the mode ends at once.
void bar_menu_opening(HWND bar)
{
    if (!bar_hidden_outside_menus(bar))
        return;
    menu_shown(bar);
    menu_hidden(bar);
}

void open_from_bar(HWND bar, QMenuBar* menuBar, QAction* action)
{
    bar_menu_opening(bar);
    menuBar->setActiveAction(action);
}

// The bar's own mnemonic (Alt and a letter) where the bar shows only in menu
// mode: it opens the menu as the layer's mnemonics do, the bar shown first;
// the toolkit would open it before the bar has its height, and it would
// close again at once.
bool open_by_shortcut(HWND bar, const QKeySequence& keys)
{
    WindowSlot* entry = window_slot(bar);
    auto* menuBar = entry ? qobject_cast<QMenuBar*>(entry->widget) : nullptr;
    const int key = keys.isEmpty() ? 0 : keys[0].key();
    if (!menuBar || key < Qt::Key_A || key > Qt::Key_Z)
        return false;
    const auto wanted = static_cast<USHORT>('a' + (key - Qt::Key_A));
    for (const MenuItemEntry& item : entry->items) {
        if (!item.action || !item.action->isEnabled() || mnemonic_of(item.text) != wanted)
            continue;
        open_from_bar(bar, menuBar, item.action);
        return true;
    }
    return false;
}

class BarKeyboardWatch : public QObject {
public:
    BarKeyboardWatch(HWND bar, QObject* parent) : QObject(parent), bar(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason)
            bar_took_keyboard(bar);
        else if (event->type() == QEvent::Shortcut && bar_hidden_outside_menus(bar))
            return open_by_shortcut(bar, static_cast<QShortcutEvent*>(event)->key());
        else if (event->type() == QEvent::FocusOut)
            menu_hidden(bar);
        return QObject::eventFilter(watched, event);
    }

private:
    HWND bar;
};

void item_chosen(HWND menu, USHORT id)
{
    MenuItemEntry* item = find_item(menu, id, false, nullptr, nullptr);
    if (!item)
        return;
    show_attributes(*item);
    // The menu closed before its item was chosen: the client hears of the
    // end first, and of the command afterwards.
    HWND frameHwnd = window_frame_of(menu);
    end_menu_mode(frameHwnd);
    WindowSlot* frame = window_slot(frameHwnd);
    if (frame && window_slot(frame->client))
        WinPostMsg(frame->client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

// The toolkit's action of an item of `menu` that opens no submenu: a
// separator, or a text whose choosing posts the item's command.
QAction* item_action(HWND menu, const MenuItemEntry& item)
{
    auto* action = new QAction(toolkit_text(item.text), window_slot(menu)->widget);
    if (item.style & MIS_SEPARATOR)
        action->setSeparator(true);
    else
        QObject::connect(action, &QAction::triggered, [menu, id = item.id] { item_chosen(menu, id); });
    return action;
}

HWND create_menu_window(HWND parent, HWND owner, USHORT id, QWidget* widget)
{
    HWND hwnd = window_create(WindowKind::Menu, parent, owner, id);
    if (WindowSlot* entry = window_slot(hwnd)) {
        entry->proc = menu_proc;
        entry->className = "#4";
    }
    window_bind_widget(hwnd, widget);
    return hwnd;
}

// Adds the items of `depth` that start at `*next` to `menu`, and their
// submenus below them.
void add_items(HWND menu, const MenuTemplate& source, ULONG* next, LONG depth)
{
    while (*next < source.count && source.items[*next].depth >= depth) {
        const MenuItemTemplate& t = source.items[*next];
        ++*next;
        if (t.depth > depth)
            continue;  // a deeper item without an opening item: skipped
        QWidget* widget = window_slot(menu)->widget;

        MenuItemEntry item;
        item.id = (t.style & MIS_SEPARATOR) && !t.id ? separatorId : t.id;
        item.style = t.style;
        item.attribute = t.attribute;
        item.text = t.text ? t.text : "";
        if ((t.style & (MIS_SEPARATOR | MIS_SUBMENU)) == MIS_SUBMENU) {
            auto* sub = new QMenu(toolkit_text(item.text), widget);
            item.action = sub->menuAction();
            item.submenu = create_menu_window(menu, menu, t.id, sub);
            QObject::connect(sub, &QMenu::aboutToShow, [submenu = item.submenu] { menu_shown(submenu); });
            QObject::connect(sub, &QMenu::aboutToHide, [submenu = item.submenu] { menu_hidden(submenu); });
            add_items(item.submenu, source, next, depth + 1);
        } else {
            item.action = item_action(menu, item);
        }
        widget->addAction(item.action);
        item.action->setData(QVariant::fromValue<int>(item.id));
        show_attributes(item);
        window_slot(menu)->items.push_back(item);
    }
}

// MM_INSERTITEM: a text item or a separator at `iPosition` of the menu
// itself (MIT_END appends). Returns the item's position, MIT_ERROR when the
// item cannot be inserted.
MRESULT insert_item(HWND menu, MPARAM mp1, MPARAM mp2)
{
    WindowSlot* entry = window_slot(menu);
    const auto* in = static_cast<const MENUITEM*>(PVOIDFROMMP(mp1));
    if (!entry || entry->kind != WindowKind::Menu || !entry->widget || !in || (in->afStyle & MIS_SUBMENU))
        return MRFROMSHORT(MIT_ERROR);
    const int count = static_cast<int>(entry->items.size());
    const int position = in->iPosition == MIT_END ? count : in->iPosition;
    if (position < 0 || position > count)
        return MRFROMSHORT(MIT_ERROR);

    MenuItemEntry item;
    item.id = in->id;
    item.style = in->afStyle;
    item.attribute = in->afAttribute;
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    item.text = text && !(in->afStyle & MIS_SEPARATOR) ? text : "";
    item.action = item_action(menu, item);
    item.action->setData(QVariant::fromValue<int>(item.id));
    QAction* before = position < count ? entry->items[position].action.data() : nullptr;
    entry->widget->insertAction(before, item.action);
    show_attributes(item);
    entry->items.insert(entry->items.begin() + position, item);
    return MRFROMSHORT(position);
}

MRESULT query_item(HWND menu, MPARAM mp1, MPARAM mp2)
{
    int position = 0;
    MenuItemEntry* item = find_item(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, nullptr, &position);
    auto* out = static_cast<MENUITEM*>(PVOIDFROMMP(mp2));
    if (!item)
        return MRFROMLONG(FALSE);
    if (out) {
        out->iPosition = static_cast<SHORT>(position);
        out->afStyle = item->style;
        out->afAttribute = item->attribute;
        out->id = item->id;
        out->hwndSubMenu = item->submenu;
        out->hItem = 0;
    }
    return MRFROMLONG(TRUE);
}

MRESULT set_item_text(HWND menu, MPARAM mp1, MPARAM mp2)
{
    MenuItemEntry* item = find_item(menu, SHORT1FROMMP(mp1), true, nullptr, nullptr);
    if (!item || (item->style & MIS_SEPARATOR))
        return MRFROMLONG(FALSE);
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    item->text = text ? text : "";
    if (item->submenu) {
        if (auto* sub = qobject_cast<QMenu*>(window_slot(item->submenu)->widget))
            sub->setTitle(toolkit_text(item->text));
    } else if (item->action) {
        item->action->setText(toolkit_text(item->text));
    }
    return MRFROMLONG(TRUE);
}

MRESULT query_item_text(HWND menu, MPARAM mp1, MPARAM mp2)
{
    MenuItemEntry* item = find_item(menu, SHORT1FROMMP(mp1), true, nullptr, nullptr);
    char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
    LONG size = SHORT2FROMMP(mp1);
    if (!item)
        return MRFROMLONG(0);
    if (!buffer || size <= 0)
        return MRFROMLONG(item->text.size());
    size_t length = std::min(item->text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, item->text.data(), length);
    buffer[length] = '\0';
    return MRFROMLONG(length);
}

MRESULT set_item_attribute(HWND menu, MPARAM mp1, MPARAM mp2)
{
    MenuItemEntry* item = find_item(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, nullptr, nullptr);
    if (!item)
        return MRFROMLONG(FALSE);
    USHORT mask = SHORT1FROMMP(mp2);
    USHORT data = SHORT2FROMMP(mp2);
    item->attribute = static_cast<USHORT>((item->attribute & ~mask) | (data & mask));
    show_attributes(*item);
    return MRFROMLONG(TRUE);
}

MRESULT query_item_attribute(HWND menu, MPARAM mp1, MPARAM mp2)
{
    MenuItemEntry* item = find_item(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, nullptr, nullptr);
    if (!item)
        return MRFROMLONG(0);
    return MRFROMSHORT(item->attribute & SHORT1FROMMP(mp2));
}

// The menu bar of the frame of `hwnd` when `hwnd` is that frame or its
// client (a dialog over them has keys of its own) and the bar shows there
// with no menu open; nullptr otherwise. `*items` receives the bar's record.
QMenuBar* bar_for_keys(HWND hwnd, WindowSlot** items)
{
    HWND frameHwnd = window_frame_of(hwnd);
    WindowSlot* frame = window_slot(frameHwnd);
    if (!frame || (hwnd != frameHwnd && hwnd != frame->client))
        return nullptr;
    WindowSlot* bar = window_slot(frame->menu);
    auto* menuBar = bar ? qobject_cast<QMenuBar*>(bar->widget) : nullptr;
    if (!menuBar || !menuBar->isVisible() || bar->parent != frameHwnd || QApplication::activePopupWidget())
        return nullptr;
    *items = bar;
    return menuBar;
}

}  // namespace

bool menu_open_by_f10(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    if (!(flags & KC_VIRTUALKEY) || SHORT2FROMMP(mp2) != VK_F10 || (flags & (KC_KEYUP | KC_SHIFT | KC_CTRL | KC_ALT)))
        return false;
    WindowSlot* bar = nullptr;
    QMenuBar* menuBar = bar_for_keys(hwnd, &bar);
    if (!menuBar)
        return false;
    for (const MenuItemEntry& item : bar->items) {
        if (!item.action || !item.action->isEnabled() || !item.submenu)
            continue;
        open_from_bar(bar->hwnd, menuBar, item.action);
        return true;
    }
    return false;
}

bool menu_open_by_mnemonic(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    USHORT character = SHORT1FROMMP(mp2);
    if ((flags & (KC_ALT | KC_CTRL | KC_KEYUP)) != KC_ALT || !(flags & KC_CHAR) || character > 0x7F)
        return false;
    WindowSlot* bar = nullptr;
    QMenuBar* menuBar = bar_for_keys(hwnd, &bar);
    if (!menuBar)
        return false;
    USHORT wanted = lower_case(character);
    for (const MenuItemEntry& item : bar->items) {
        if (!item.action || !item.action->isEnabled() || mnemonic_of(item.text) != wanted)
            continue;
        open_from_bar(bar->hwnd, menuBar, item.action);
        return true;
    }
    return false;
}

HWND menu_create(HWND frame, ULONG id, QWidget* frameWidget)
{
    const MenuTemplate* source = nullptr;
    for (ULONG i = 0; i < programResources.menuCount; ++i)
        if (programResources.menus[i].id == id)
            source = &programResources.menus[i];
    if (!source)
        return 0;
    auto* bar = new QMenuBar(frameWidget);
    // The accelerator table gives the commands; the bar must not take the
    // keyboard away from the client either.
    bar->setNativeMenuBar(false);
    bar->setFocusPolicy(Qt::NoFocus);
    HWND menu = create_menu_window(frame, frame, FID_MENU, bar);
    bar->installEventFilter(new BarKeyboardWatch(menu, bar));
    ULONG next = 0;
    add_items(menu, *source, &next, 0);
    return menu;
}

MRESULT EXPENTRY menu_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case MM_INSERTITEM:
        return insert_item(hwnd, mp1, mp2);
    case MM_QUERYITEM:
        return query_item(hwnd, mp1, mp2);
    case MM_SETITEMTEXT:
        return set_item_text(hwnd, mp1, mp2);
    case MM_QUERYITEMTEXT:
        return query_item_text(hwnd, mp1, mp2);
    case MM_SETITEMATTR:
        return set_item_attribute(hwnd, mp1, mp2);
    case MM_QUERYITEMATTR:
        return query_item_attribute(hwnd, mp1, mp2);
    case MM_QUERYITEMCOUNT: {
        WindowSlot* entry = window_slot(hwnd);
        return MRFROMLONG(entry ? entry->items.size() : 0);
    }
    case MM_ISITEMVALID: {
        MenuItemEntry* item = find_item(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, nullptr, nullptr);
        return MRFROMLONG(item && !(item->attribute & MIA_DISABLED) ? TRUE : FALSE);
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
