// How a client's surface reaches the screen: put straight to its X11 window
// when the process presents directly (pm/gpi/present_x11.h), else through the
// widget's paint event and the toolkit's backing store.
#pragma once

#include "pm/gpi/gpi.h"

#include <QRect>
#include <vector>

class QPaintEvent;
class QWidget;
struct WindowSlot;

// Shows the changed runs of the client's surface (surface_take_runs) on its
// window at once.
void present_runs(WindowSlot& window, const std::vector<QRect>& runs);
