// Driving dialogs in tests: acting from inside a modal dialog's loop, and
// keys and clicks delivered through the toolkit's window system, as a
// person's keyboard and mouse give them.
#pragma once

#include <QString>
#include <functional>

#include "pm/os2.h"

class QWindow;

// Runs `act` from inside the modal loop of the dialog that is about to run,
// as soon as a dialog of ours is the active window (or after two seconds).
// `act` gets the dialog.
void when_dialog_active(std::function<void(HWND dialog)> act);
// The dialog of ours that is the active window, 0 when there is none.
HWND active_dialog();
// The toolkit window of a dialog (or of the window a control sits in).
QWindow* window_of(HWND hwnd);

// A key press and release on the window, through the window system.
void click_key(QWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString& text = QString());
// Each character of `text` typed on the window.
void type_text(QWindow* window, const QString& text);
// A key event carrying its native keycode (`evdev` + 8), sent to the window.
void send_native_key(QWindow* window, bool press, int key, quint32 evdev, const QString& text = QString(),
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false);
// A click of `button` in the middle of the control, through the window system.
void click_control(HWND control, Qt::MouseButton button = Qt::LeftButton);
// Runs the toolkit's events for `ms` milliseconds.
void run_events_for(int ms);
