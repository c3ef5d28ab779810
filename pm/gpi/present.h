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

// Shows what has changed on the client's surface since the screen was last
// told: straight on its X11 window at once when the client is presented
// directly, else by asking the toolkit to repaint it. The frame reaches the
// screen as the rectangles of frame_rects, with the halo while the glow is on.
void present_window(WindowSlot& window);
