// The physical key table: which keys are down now, by PM scan code, for
// WinGetPhysKeyState.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <array>

#include "pm/win/keyboard.h"

namespace {

// Every key event that reaches one of the program's windows counts, whichever
// of them has the focus (a dialog over the client included). Only when the
// program loses the focus to another one can releases go missing, so that is
// when the table is cleared.
std::array<bool, 256> keyDown{};

class KeyWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease)
                break;
            if (UCHAR scan = scan_code(key))
                keyDown[scan] = event->type() == QEvent::KeyPress;
            if (keyboard_accelerator_elsewhere(watched, key))
                return true;
            break;
        }
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
                keyboard_clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

KeyWatcher* watcher = nullptr;

}  // namespace

void keyboard_install()
{
    if (watcher)
        return;
    watcher = new KeyWatcher;  // lives as long as the application
    qApp->installEventFilter(watcher);
}

void keyboard_clear()
{
    keyDown.fill(false);
}

LONG WinGetPhysKeyState(HWND, LONG sc)
{
    if (sc < 0 || sc >= static_cast<LONG>(keyDown.size()))
        return 0;
    return keyDown[static_cast<size_t>(sc)] ? 0x8000 : 0;
}
