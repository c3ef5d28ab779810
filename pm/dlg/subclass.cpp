// Subclassing of controls, and the input of controls as PM messages: a key
// or mouse button on a control is first sent to the control's current
// procedure (a subclass procedure sees it before the control does), and the
// toolkit handles it only when the control's own procedure was reached.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <set>

#include "pm/dlg/controls.h"
#include "pm/win/win.h"

namespace {

// The input event being delivered to a control, innermost first.
struct Delivery {
    HWND hwnd;
    bool reached;  // the control's own procedure got it
};
Delivery* delivering = nullptr;

// Sends the message of an input event; true when the toolkit should handle the event.
bool deliver(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Delivery delivery{hwnd, false};
    Delivery* outer = delivering;
    delivering = &delivery;
    WinSendMsg(hwnd, msg, mp1, mp2);
    delivering = outer;
    return delivery.reached && window_slot(hwnd);
}

bool is_control(const WindowSlot* slot)
{
    if (!slot)
        return false;
    switch (slot->kind) {
    case WindowKind::Static:
    case WindowKind::EntryField:
    case WindowKind::Button:
    case WindowKind::Notebook:
        return true;
    default:
        return false;
    }
}

// Keys go to the focus widget; a watch on the control's widget sees them
// first. The repeats of a key that was held down before it reached any
// control (fire, held when the game ended and the name entry opened) are
// dropped, so that a held key never types into a dialog.
class KeyInput : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                pressedHere.insert(key->key());
            else
                pressedHere.erase(key->key());
        } else if (event->type() == QEvent::KeyPress && !pressedHere.count(key->key())) {
            event->accept();
            return true;
        }
        HWND hwnd = window_from_widget(static_cast<QWidget*>(watched));
        MPARAM mp1, mp2;
        if (!hwnd || !keyboard_char_params(static_cast<QKeyEvent*>(event), &mp1, &mp2))
            return false;
        if (deliver(hwnd, WM_CHAR, mp1, mp2))
            return false;
        event->accept();
        return true;
    }

private:
    std::set<int> pressedHere;  // toolkit keys pressed on a control and not yet released
};

ULONG button_message(const QMouseEvent* event)
{
    const int button = pm_button_of(event);
    if (button < 0) return 0;
    // A quick second press counts as a press again: a double click is two clicks.
    return pm_button_message(button, event->type() == QEvent::MouseButtonRelease ? 1 : 0);
}

// Mouse buttons are watched where they enter the program, at the toolkit
// window: the toolkit gives the focus to a clicked widget before any watch
// on the widget itself could see the click.
class MouseInput : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        if (!watched->isWindowType())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* top = top_widget(static_cast<QWindow*>(watched));
        if (!top)
            return false;
        QPoint where = mouse->position().toPoint();
        QWidget* widget = top->childAt(where);
        HWND hwnd = 0;
        for (; widget && widget != top; widget = widget->parentWidget()) {
            hwnd = window_from_widget(widget);
            if (hwnd)
                break;
        }
        // A disabled control takes no click; the toolkit ignores it too.
        if (!hwnd || !is_control(window_slot(hwnd)) || !widget->isEnabled())
            return false;
        ULONG msg = button_message(mouse);
        if (!msg)
            return false;
        QPoint local = widget->mapFrom(top, where);
        double ratio = widget->devicePixelRatioF();
        LONG height = std::lround(widget->height() * ratio);
        LONG x = static_cast<LONG>(std::floor(local.x() * ratio));
        LONG y = height - 1 - static_cast<LONG>(std::floor(local.y() * ratio));
        if (deliver(hwnd, msg, MPFROM2SHORT(x, y), MPFROM2SHORT(0, modifier_flags(mouse))))
            return false;
        event->accept();
        return true;
    }

private:
    static QWidget* top_widget(QWindow* window)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window)
                return widget;
        return nullptr;
    }
};

KeyInput* keyInput = nullptr;
MouseInput* mouseInput = nullptr;

}  // namespace

void control_watch_input(QWidget* widget)
{
    if (!keyInput) {
        // Both live as long as the application.
        keyInput = new KeyInput;
        mouseInput = new MouseInput;
        qApp->installEventFilter(mouseInput);
    }
    widget->installEventFilter(keyInput);
}

bool control_pass_input(HWND hwnd)
{
    if (!delivering || delivering->hwnd != hwnd)
        return false;
    delivering->reached = true;
    return true;
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp)
{
    WindowSlot* slot = window_slot(hwnd);
    if (!slot || !pfnwp)
        return nullptr;
    PFNWP previous = slot->proc;
    slot->proc = pfnwp;
    return previous;
}
