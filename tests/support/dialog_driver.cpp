/*
 * Finds the active dialog by way of the toolkit's active window, and gives it keys and clicks at
 * the level of that dialog's top QWindow. A test arms a timer before it enters a modal loop. The
 * timer then fires within that loop, which is how code gets to run while the caller is blocked.
 */
#include "tests/support/dialog_driver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "pm/win/window_table.h"

HWND active_dialog()
{
    QWidget* active = QApplication::activeWindow();
    HWND hwnd = window_from_widget(active);
    WindowSlot* slot = window_slot(hwnd);
    return slot && slot->kind == WindowKind::Dialog ? hwnd : 0;
}

// Must be called before the dialog's blocking call. When 2000 ms pass without a dialog, `act`
// still runs, with 0, so it has to cope with that.
void when_dialog_active(std::function<void(HWND dialog)> act)
{
    auto* timer = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
        HWND dialog = active_dialog();
        if (!dialog && waited->elapsed() < 2000)
            return;
        // Stopped before `act` runs: an event loop inside `act` could otherwise fire this timer
        // again and use the deleted `waited`.
        timer->stop();
        timer->deleteLater();
        delete waited;
        act(dialog);
    });
    timer->start();
}

QWindow* window_of(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    if (!slot || !slot->widget)
        return nullptr;
    return slot->widget->window()->windowHandle();
}

void click_key(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // For plain ASCII the char overload derives key and text itself. Qt::Key_Return lies above
    // this range and takes the explicit press and release below.
    if (text.isEmpty() && key >= 0x20 && key < 0x7F) {
        QTest::keyClick(window, static_cast<char>(key), modifiers);
        return;
    }
    QTest::sendKeyEvent(QTest::Press, window, static_cast<Qt::Key>(key), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, window, static_cast<Qt::Key>(key), text, modifiers);
}

void type_text(QWindow* window, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(window, static_cast<char>(c.unicode()));
        else
            click_key(window, Qt::Key_unknown, Qt::NoModifier, QString(c));
    }
}

void send_native_key(QWindow* window, bool press, int key, quint32 evdev, const QString& text,
                     Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // evdev 30 becomes native code 38, for instance.
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, evdev + 8, 0, 0, text,
                    autoRepeat);
    QCoreApplication::sendEvent(window, &event);
}

void click_control(HWND control, Qt::MouseButton button)
{
    WindowSlot* slot = window_slot(control);
    if (!slot || !slot->widget)
        return;
    QWidget* widget = slot->widget;
    QWidget* top = widget->window();
    // The event goes to the top window, so the centre is mapped to its coordinates: a 40 x 20
    // control at (10, 20) is clicked at (29, 29).
    QPoint centre = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, centre);
}

void run_events_for(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // processEvents returns once nothing is pending, so it is repeated until the time is up.
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
