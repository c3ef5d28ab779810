// Buttons: push buttons post WM_COMMAND to their owner; check boxes and
// radio buttons report BN_CLICKED and answer BM_SETCHECK / BM_QUERYCHECK.
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "pm/dlg/controls.h"

namespace {

constexpr ULONG buttonTypeMask = 0x000F;

QAbstractButton* button_of(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    return slot && slot->kind == WindowKind::Button ? static_cast<QAbstractButton*>(slot->widget) : nullptr;
}

void post_command(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    if (slot && window_slot(slot->owner))
        WinPostMsg(slot->owner, WM_COMMAND, MPFROMSHORT(slot->id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

}  // namespace

bool button_is_push(const WindowSlot& slot)
{
    return (slot.style & buttonTypeMask) == BS_PUSHBUTTON;
}

QWidget* button_create(HWND hwnd, ULONG style, QWidget* parent)
{
    QAbstractButton* button;
    switch (style & buttonTypeMask) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        button = new QCheckBox(parent);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        button = new QRadioButton(parent);
        break;
    default: {
        auto* push = new QPushButton(parent);
        push->setDefault((style & BS_DEFAULT) != 0);
        button = push;
        break;
    }
    }
    button->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    bool push = (style & buttonTypeMask) == BS_PUSHBUTTON;
    // Only a click of the user's (or BM_CLICK) reports, never a BM_SETCHECK.
    QObject::connect(button, &QAbstractButton::clicked, button, [hwnd, push] {
        if (push)
            post_command(hwnd);
        else
            control_notify(hwnd, BN_CLICKED);
    });
    return button;
}

void button_show(WindowSlot& slot)
{
    static_cast<QAbstractButton*>(slot.widget)->setText(mnemonic_text(slot.text));
}

MRESULT EXPENTRY button_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (is_input_message(msg))
        return MRFROMLONG(control_pass_input(hwnd));
    QAbstractButton* button = button_of(hwnd);
    if (!button)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case BM_SETCHECK: {
        bool was = button->isChecked();
        if (button->isCheckable())
            button->setChecked(SHORT1FROMMP(mp1) != 0);
        return MRFROMLONG(was);
    }
    case BM_QUERYCHECK:
        return MRFROMLONG(button->isChecked());
    case BM_QUERYCHECKINDEX: {
        QButtonGroup* group = button->group();
        if (!group)
            return MRFROMLONG(button->isChecked() ? 0 : -1);
        return MRFROMLONG(group->buttons().indexOf(group->checkedButton()));
    }
    case BM_CLICK:
        button->click();
        return 0;
    case BM_SETDEFAULT:
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setDefault(SHORT1FROMMP(mp1) != 0);
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
