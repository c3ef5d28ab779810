// Key events with native keycodes for the tests.
#include "tests/support/keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "pm/win/window_table.h"

namespace {

// PM scan codes of the keys off the main block and the evdev codes that
// produce them; the main block's codes are the same in both.
struct ScanKey {
    UCHAR scan;
    quint32 evdev;
    int key;
};

constexpr ScanKey scanKeys[] = {
    // scan  evdev  Qt key
    {0x1C,   28,    Qt::Key_Return},
    {0x1D,   29,    Qt::Key_Control},
    {0x2A,   42,    Qt::Key_Shift},
    {0x39,   57,    Qt::Key_Space},
    {0x60,  102,    Qt::Key_Home},
    {0x61,  103,    Qt::Key_Up},
    {0x63,  105,    Qt::Key_Left},
    {0x64,  106,    Qt::Key_Right},
    {0x65,  107,    Qt::Key_End},
    {0x66,  108,    Qt::Key_Down},
};

constexpr quint32 xKeycodeOffset = 8;  // X keycode = evdev code + 8

}  // namespace

void send_scan_code(HWND hwnd, UCHAR scan, bool down)
{
    quint32 evdev = scan;
    int key = Qt::Key_unknown;
    for (const ScanKey& entry : scanKeys) {
        if (entry.scan == scan) {
            evdev = entry.evdev;
            key = entry.key;
        }
    }
    WindowSlot* record = window_slot(hwnd);
    QObject* target = record != nullptr && record->widget != nullptr ? static_cast<QObject*>(record->widget)
                                                                     : static_cast<QObject*>(qApp);
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, evdev + xKeycodeOffset, 0, 0);
    QCoreApplication::sendEvent(target, &event);
}

void drain_key_messages(HWND hwnd)
{
    QMSG message;
    while (WinPeekMsg(WinQueryAnchorBlock(hwnd), &message, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}
