// Entry fields: a line edit that holds code page 850 text, reports its focus
// and changes to its owner, and answers the EM_* messages.
#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

#include "pm/dlg/controls.h"
#include "pm/gpi/gpi.h"

namespace {

constexpr int defaultTextLimit = 32;  // characters, until EM_SETTEXTLIMIT

// Takes only text that code page 850 can hold, so that what the field
// returns is exactly what was typed.
class Cp850Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (QChar c : input)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || !cp850_from_unicode(c.unicode()))
                return Invalid;
        return Acceptable;
    }
};

class EntryFieldWidget : public QLineEdit {
public:
    EntryFieldWidget(HWND hwnd, QWidget* parent) : QLineEdit(parent), hwnd(hwnd)
    {
        setValidator(new Cp850Validator(this));
        setMaxLength(defaultTextLimit);
        // The game's fields have no menu of their own: a right click is a
        // click like any other (a key mapping field binds it).
        setContextMenuPolicy(Qt::NoContextMenu);
        connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (WindowSlot* slot = window_slot(this->hwnd)) {
                slot->text = unicode_to_cp850(text);
                changed = true;
                control_notify(this->hwnd, EN_CHANGE);
            }
        });
    }

    HWND hwnd;
    bool changed = false;  // since the last EM_QUERYCHANGED

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        control_notify(hwnd, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        control_notify(hwnd, EN_KILLFOCUS);
    }
};

EntryFieldWidget* field_of(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    return slot && slot->kind == WindowKind::EntryField ? static_cast<EntryFieldWidget*>(slot->widget) : nullptr;
}

}  // namespace

QWidget* entry_field_create(HWND hwnd, ULONG style, QWidget* parent)
{
    auto* field = new EntryFieldWidget(hwnd, parent);
    field->setReadOnly((style & ES_READONLY) != 0);
    field->setFrame((style & ES_MARGIN) != 0);
    if (style & ES_CENTER)
        field->setAlignment(Qt::AlignCenter);
    else if (style & ES_RIGHT)
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (style & ES_UNREADABLE)
        field->setEchoMode(QLineEdit::Password);
    field->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return field;
}

void entry_field_show(WindowSlot& slot)
{
    auto* field = static_cast<EntryFieldWidget*>(slot.widget);
    // Longer text is cut at the limit, and the slot keeps what the field holds.
    field->setText(cp850_to_unicode(slot.text));
    slot.text = unicode_to_cp850(field->text());
}

MRESULT EXPENTRY entry_field_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (is_input_message(msg))
        return MRFROMLONG(control_pass_input(hwnd));
    EntryFieldWidget* field = field_of(hwnd);
    if (!field)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case EM_SETTEXTLIMIT:
        field->setMaxLength(std::max<int>(0, SHORT1FROMMP(mp1)));
        return MRFROMLONG(TRUE);
    case EM_SETREADONLY: {
        bool was = field->isReadOnly();
        field->setReadOnly(SHORT1FROMMP(mp1) != 0);
        return MRFROMLONG(was);
    }
    case EM_QUERYCHANGED: {
        bool was = field->changed;
        field->changed = false;
        return MRFROMLONG(was);
    }
    case EM_SETSEL: {
        int first = static_cast<SHORT>(SHORT1FROMMP(mp1));
        int last = static_cast<SHORT>(SHORT2FROMMP(mp1));
        field->setSelection(first, last - first);
        return MRFROMLONG(TRUE);
    }
    case EM_QUERYSEL: {
        int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        int end = field->hasSelectedText() ? field->selectionEnd() : field->cursorPosition();
        return MRFROMLONG(MAKEULONG(start, end));
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
