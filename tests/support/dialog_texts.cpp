/*
 * Measures the texts of a dialog's controls against the rectangles that the toolkit leaves for
 * them. The window tree is first flattened into a list, notebook pages included, then each visible
 * static or button in it is measured with its own font. Failures are recorded without stopping, so
 * one run reports all the misfits of a dialog.
 */
#include "tests/support/dialog_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "pm/win/window_table.h"

namespace {

// A control's text as drawn, and the room it is drawn in.
struct TextRoom {
    QString text;
    QRect room;
};

bool shows_text(const WindowSlot* slot)
{
    return slot && slot->widget && (slot->kind == WindowKind::Static || slot->kind == WindowKind::Button);
}

// A widget that is neither label nor button gives an empty text and an empty rectangle, which
// spare_room reports as INT_MAX.
TextRoom text_room(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return {label->text(), label->contentsRect()};
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button)
        return {};
    // The style works out the contents from this option, so it needs the button's state, size and
    // text. A check box or radio button asks for another element, since its indicator takes part
    // of the width.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    // The mnemonic marker is not drawn.
    QString shown = button->text();
    // "&OK" is measured as "OK"; counting the marker would make the text seem too wide.
    shown.remove(QLatin1Char('&'));
    return {shown, button->style()->subElementRect(element, &option, button)};
}

// Appends depth first, each window ahead of its own children; `hwnd` itself is not added.
void collect(HWND hwnd, std::vector<HWND>& out)
{
    for (HWND child : window_children(hwnd)) {
        out.push_back(child);
        collect(child, out);
    }
    // A notebook's page windows sit in the notebook's own page areas.
    WindowSlot* slot = window_slot(hwnd);
    if (!slot || slot->kind != WindowKind::Notebook)
        return;
    for (HWND w : window_all()) {
        WindowSlot* page = window_slot(w);
        // Pages are found by their parent field among all windows. The search of `out` keeps a
        // page already reached as a child from being listed twice.
        if (page && page->kind == WindowKind::Dialog && page->parent == hwnd &&
            std::find(out.begin(), out.end(), w) == out.end()) {
            out.push_back(w);
            collect(w, out);
        }
    }
}

}  // namespace

std::vector<HWND> dialog_windows(HWND dialog)
{
    std::vector<HWND> windows;
    collect(dialog, windows);
    return windows;
}

int spare_room(HWND control)
{
    WindowSlot* slot = window_slot(control);
    if (!shows_text(slot))
        return INT_MAX;
    TextRoom room = text_room(slot->widget);
    if (room.text.isEmpty())
        return INT_MAX;
    // A 50 pel text in a 60 pel room gives 10, in a 45 pel room -5.
    return room.room.width() - QFontMetrics(slot->widget->font()).horizontalAdvance(room.text);
}

int expect_texts_fit(HWND dialog, const std::string& where)
{
    // `dialog` must be a live window with a widget; this is not checked.
    QWidget* top = window_slot(dialog)->widget;
    int looked = 0;
    for (HWND hwnd : dialog_windows(dialog)) {
        WindowSlot* slot = window_slot(hwnd);
        // Visibility is judged relative to the dialog, so controls on a hidden notebook page are
        // skipped.
        if (!shows_text(slot) || !slot->widget->isVisibleTo(top))
            continue;
        QWidget* widget = slot->widget;
        TextRoom room = text_room(widget);
        QFontMetrics metrics(widget->font());
        std::string name = where + ", item " + std::to_string(slot->id) + " \"" + room.text.toStdString() + "\"";
        EXPECT_LE(metrics.horizontalAdvance(room.text), room.room.width()) << name;
        EXPECT_LE(metrics.height(), room.room.height()) << name;
        // Climbs to the dialog, because a control may fit its direct parent while that parent is
        // itself cut off further up.
        for (QWidget* w = widget; w != top && w->parentWidget(); w = w->parentWidget())
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name << " is cut off by its parent";
        ++looked;
    }
    return looked;
}
