// Message boxes: a modal toolkit box with the caption, text, icon and
// buttons that the style asks for, or the test suite's answer.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <iterator>

#include "pm/dlg/testing.h"
#include "pm/win/win.h"

namespace {

PmMessageBoxAnswer installedAnswer = nullptr;

constexpr ULONG buttonMask = 0x000F;
constexpr ULONG iconMask = 0x00F0;

struct IconStyle {
    ULONG style;  // MB_ICON*
    QMessageBox::Icon icon;
};

constexpr IconStyle iconStyles[] = {
    // style               icon
    {MB_ICONQUESTION,      QMessageBox::Question},
    {MB_ICONEXCLAMATION,   QMessageBox::Warning},
    {MB_ICONASTERISK,      QMessageBox::Information},
    {MB_ICONHAND,          QMessageBox::Critical},
};

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    ULONG answer;  // MBID_*
};

constexpr ButtonAnswer buttonAnswers[] = {
    // button                answer
    {QMessageBox::Ok,        MBID_OK},
    {QMessageBox::Cancel,    MBID_CANCEL},
    {QMessageBox::Yes,       MBID_YES},
    {QMessageBox::No,        MBID_NO},
};

QMessageBox::StandardButtons buttons_of(ULONG style)
{
    switch (style & buttonMask) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon icon_of(ULONG style)
{
    for (const IconStyle& entry : iconStyles)
        if ((style & iconMask) == entry.style)
            return entry.icon;
    return QMessageBox::NoIcon;
}

}  // namespace

void PmSetMessageBoxAnswer(PmMessageBoxAnswer answer)
{
    installedAnswer = answer;
}

ULONG WinMessageBox(HWND, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, USHORT, ULONG flStyle)
{
    PCSZ text = pszText ? pszText : "";
    PCSZ caption = pszCaption ? pszCaption : "";
    if (installedAnswer)
        return installedAnswer(text, caption, flStyle);

    layer_ensure_application();
    QWidget* parent = nullptr;
    if (WindowSlot* owner = window_slot(hwndOwner))
        parent = owner->widget ? owner->widget->window() : nullptr;
    // The box runs the toolkit's own modal loop and neither dispatches nor
    // sends any of our messages: it is shown from the middle of the program's
    // work (a failed allocation), where a timer tick must not run the game
    // again, nor the client's losing the keyboard to the box reach it. The
    // owner gets the keyboard back afterwards, so its client's focus is as it
    // was; where the keyboard goes elsewhere, the next change is reported.
    QPointer<QMessageBox> box = new QMessageBox(icon_of(flStyle), QString::fromLatin1(caption),
                                                QString::fromLatin1(text), buttons_of(flStyle), parent);
    box->setWindowModality(Qt::ApplicationModal);
    ++focusReportsSuspended;
    int chosen = box->exec();
    delete box.data();
    activate_owner(hwndOwner);
    --focusReportsSuspended;
    for (const ButtonAnswer& entry : buttonAnswers)
        if (chosen == entry.button)
            return entry.answer;
    // Closed without a button: the box's cancelling answer.
    return (flStyle & buttonMask) == MB_YESNO ? MBID_NO : ((flStyle & buttonMask) == MB_OKCANCEL ? MBID_CANCEL : MBID_OK);
}
