// Static text controls: a label aligned as its DT_* style says.
#include <QLabel>

#include "pm/dlg/controls.h"
#include "pm/gpi/gpi.h"

QWidget* static_text_create(HWND, ULONG style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    Qt::Alignment alignment = Qt::AlignLeft;
    if (style & DT_CENTER)
        alignment = Qt::AlignHCenter;
    else if (style & DT_RIGHT)
        alignment = Qt::AlignRight;
    if (style & DT_VCENTER)
        alignment |= Qt::AlignVCenter;
    else if (style & DT_BOTTOM)
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignTop;
    label->setAlignment(alignment);
    label->setWordWrap((style & DT_WORDBREAK) != 0);
    return label;
}

void static_text_show(WindowSlot& slot)
{
    // "~" marks a mnemonic, which a static only underlines; it is not shown.
    QString text = cp850_to_unicode(slot.text);
    text.remove(QLatin1Char('~'));
    static_cast<QLabel*>(slot.widget)->setText(text);
}

MRESULT EXPENTRY static_text_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (is_input_message(msg))
        return MRFROMLONG(control_pass_input(hwnd));
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
