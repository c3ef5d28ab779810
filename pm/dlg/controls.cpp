// The control classes and what every control has in common: creation as a
// window of the table with its widget, its style's visibility, enabling and
// focus, and its text.
#include "pm/dlg/controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>
#include <cstring>

#include "pm/gpi/gpi.h"

namespace {

struct ControlClass {
    PCSZ name;  // WC_*
    WindowKind kind;
    QWidget* (*create)(HWND hwnd, ULONG style, QWidget* parent);
    PFNWP proc;
    void (*show)(WindowSlot& slot);
};

// Compared by text, as templates and WinCreateWindow name classes.
const ControlClass controlClasses[] = {
    // class          kind                    widget               procedure          text shown by
    {WC_STATIC,      WindowKind::Static,     static_text_create,  static_text_proc,  static_text_show},
    {WC_ENTRYFIELD,  WindowKind::EntryField, entry_field_create,  entry_field_proc,  entry_field_show},
    {WC_BUTTON,      WindowKind::Button,     button_create,       button_proc,       button_show},
    {WC_NOTEBOOK,    WindowKind::Notebook,   notebook_create,     notebook_proc,     nullptr},
};

const ControlClass* find_control_class(PCSZ name)
{
    if (!name)
        return nullptr;
    for (const ControlClass& c : controlClasses)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

const ControlClass* class_of_kind(WindowKind kind)
{
    for (const ControlClass& c : controlClasses)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

}  // namespace

bool control_class_known(PCSZ windowClass)
{
    return find_control_class(windowClass) != nullptr;
}

HWND control_create(HWND parent, HWND owner, PCSZ windowClass, PCSZ text, ULONG style, USHORT id)
{
    const ControlClass* controlClass = find_control_class(windowClass);
    WindowSlot* parentSlot = window_slot(parent);
    if (!controlClass || !parentSlot || !parentSlot->widget)
        return 0;
    HWND hwnd = window_create(controlClass->kind, parent, window_slot(owner) ? owner : parent, id);
    WindowSlot* slot = window_slot(hwnd);
    if (!slot)
        return 0;
    slot->proc = controlClass->proc;
    slot->className = controlClass->name;
    slot->style = style;
    slot->text = text ? text : "";
    QWidget* widget = controlClass->create(hwnd, style, parentSlot->widget);
    window_bind_widget(hwnd, widget);
    control_watch_input(widget);
    control_show_text(hwnd);
    widget->setEnabled(!(style & WS_DISABLED));
    widget->setVisible((style & WS_VISIBLE) != 0);
    return hwnd;
}

void control_show_text(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    if (!slot || !slot->widget)
        return;
    if (slot->kind == WindowKind::Dialog) {
        slot->widget->setWindowTitle(cp850_to_unicode(slot->text));
        return;
    }
    if (const ControlClass* c = class_of_kind(slot->kind); c && c->show)
        c->show(*slot);
}

void control_join_radio_group(HWND hwnd, QButtonGroup* group)
{
    WindowSlot* slot = window_slot(hwnd);
    auto* button = slot ? qobject_cast<QAbstractButton*>(slot->widget) : nullptr;
    if (!button || !group)
        return;
    button->setAutoExclusive(false);
    group->addButton(button);
}

void control_notify(HWND hwnd, USHORT code)
{
    WindowSlot* slot = window_slot(hwnd);
    if (!slot)
        return;
    WindowSlot* owner = window_slot(slot->owner);
    if (!owner || (owner->kind == WindowKind::Dialog && !owner->dialogReady))
        return;
    WinSendMsg(slot->owner, WM_CONTROL, MPFROM2SHORT(slot->id, code), MPFROMHWND(hwnd));
}

QString mnemonic_text(const std::string& cp850)
{
    QString text = cp850_to_unicode(cp850);
    QString shown;
    shown.reserve(text.size() + 1);
    for (QChar c : text) {
        if (c == QLatin1Char('~'))
            shown.append(QLatin1Char('&'));
        else if (c == QLatin1Char('&'))
            shown.append(QLatin1String("&&"));
        else
            shown.append(c);
    }
    return shown;
}
