// System colours, from the toolkit's palette.
#include <QApplication>
#include <QPalette>

#include "pm/os2.h"
#include "pm/win/layer.h"

// Takes the dialog background from the toolkit's palette; any other index gives 0, which is also
// the value of black.
LONG WinQuerySysColor(HWND, LONG clr, LONG)
{
    layer_ensure_application();
    QPalette palette = QApplication::palette("QDialog");
    QColor colour;
    switch (clr) {
    case SYSCLR_DIALOGBACKGROUND:
        colour = palette.color(QPalette::Window);
        break;
    default:
        return 0;
    }
    // The mask drops the alpha byte: 0xFFF0F0F0 becomes 0xF0F0F0.
    return static_cast<LONG>(colour.rgb() & 0xFFFFFF);
}
