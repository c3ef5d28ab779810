// Dialog units: the font's own, widened where the program's dialog
// templates would otherwise clip a text.
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "pm/dlg/dialogs.h"
#include "pm/gpi/gpi.h"

namespace {

bool is_class(const DialogItemTemplate& item, PCSZ windowClass)
{
    return item.windowClass && std::strcmp(item.windowClass, windowClass) == 0;
}

// What a button takes beside its text, in logical pels: its frame and
// margins, or a check box's or radio button's indicator.
int room_beside_text(const DialogItemTemplate& item)
{
    constexpr int wide = 1000;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, wide, 100);
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    switch (item.style & 0x000F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        contents = QStyle::SE_CheckBoxContents;
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        contents = QStyle::SE_RadioButtonContents;
        break;
    default:
        // A default button may draw a wider frame: leave room for it on all.
        option.features = QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton;
        break;
    }
    return wide - QApplication::style()->subElementRect(contents, &option, nullptr).width();
}

// The unit across that lets the widest text of every template fit its control.
double widest_text_unit(const QFont& font)
{
    QFontMetrics metrics(font);
    double unit = 0;
    for (ULONG d = 0; d < programResources.dialogCount; ++d) {
        const DialogTemplate* dlg = programResources.dialogs[d];
        for (ULONG i = 0; dlg && i < dlg->count; ++i) {
            const DialogItemTemplate& item = dlg->items[i];
            bool button = is_class(item, WC_BUTTON);
            if (!(button || is_class(item, WC_STATIC)) || !item.text || !*item.text || item.cx <= 0)
                continue;
            // A static shows its text edge to edge; "~" marks a mnemonic.
            QString text = cp850_to_unicode(item.text);
            text.remove(QLatin1Char('~'));
            int needed = metrics.horizontalAdvance(text) + (button ? room_beside_text(item) : 0);
            unit = std::max(unit, static_cast<double>(needed) / item.cx);
        }
    }
    return unit;
}

}  // namespace

DialogUnits dialog_units(const QWidget* widget)
{
    // The templates are fixed, so each font is measured once.
    static std::vector<std::pair<QString, double>> measured;
    QFont font = widget->font();
    auto known = std::find_if(measured.begin(), measured.end(),
                              [&](const auto& entry) { return entry.first == font.key(); });
    if (known == measured.end())
        known = measured.insert(measured.end(), {font.key(), widest_text_unit(font)});
    QFontMetrics metrics(font);
    return {std::max(metrics.averageCharWidth() / 4.0, known->second), metrics.height() / 8.0};
}
