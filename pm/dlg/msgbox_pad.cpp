// A game controller's A and B on a message box, which runs the toolkit's own
// loop: they act there as Enter and Esc.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "pm/dev/gamepad_device.h"
#include "pm/dlg/dlg.h"

namespace {

// What Enter presses on a message box: its default button, which on PM's
// boxes is the first, the accepting one.
QAbstractButton* accepting_button(QMessageBox* box)
{
    if (QAbstractButton* chosen = box->defaultButton())
        return chosen;
    const QList<QAbstractButton*> buttons = box->buttons();
    for (QAbstractButton* button : buttons)
        if (box->buttonRole(button) == QMessageBox::AcceptRole || box->buttonRole(button) == QMessageBox::YesRole)
            return button;
    return buttons.isEmpty() ? nullptr : buttons.first();
}

// A presses the accepting button and B the cancelling one.
void answer_box(QMessageBox* box, USHORT pressed)
{
    if (pressed & GPB_A) {
        if (QAbstractButton* button = accepting_button(box))
            button->click();
    } else if (pressed & GPB_B) {
        if (QAbstractButton* button = box->escapeButton())
            button->click();
        else
            box->reject();
    }
}

}  // namespace

bool message_box_take_pad(USHORT pressed)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return false;
    answer_box(box, pressed);
    return true;
}
