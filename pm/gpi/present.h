// How a client's surface reaches the screen: put straight to its X11 window
// when the process presents directly (pm/present_x11.h), else through the
// widget's paint event and the toolkit's backing store.
#pragma once

#include <QRect>
#include <vector>

class QPaintEvent;
class QWidget;
struct WindowSlot;

// Sets up a new client widget for the process's path: presenting directly,
// it gets a native window that the toolkit never paints.
void present_prepare_widget(QWidget* widget);
// Whether this client's frames go straight to its window.
bool present_is_direct(const QWidget* widget);
// Shows the changed runs of the client's surface (surface_take_runs) on its
// window at once.
void present_runs(WindowSlot& window, const std::vector<QRect>& runs);
// A paint event of a client presented directly (an exposure, a resize, an
// update of the toolkit's): the area is shown from the surface, black where
// the surface does not reach.
void present_exposed(WindowSlot& window, const QPaintEvent& event);
