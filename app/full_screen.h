// Full screen: the game's client over the whole screen, and back.
#pragma once

// Puts the main window into full screen or gives it back its window, as
// fullScreenOn says. Called by the Full Screen command, and once at start
// after the frame has been placed, so that leaving full screen gives the
// window its usual place. Frame Controls keeps its meaning meanwhile: it
// detaches or re-attaches the controls, which show when full screen ends.
void apply_full_screen();
