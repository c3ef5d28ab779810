// Full screen: the game's client over the whole screen, and back.
#pragma once

// Puts the main window into full screen or gives it back its window, as
// fullScreenOn says; in full screen the field keeps its shape on the largest
// square in the middle of the screen, or stretches over all of it, as
// squareField says. Called by the Full Screen command, and once at start
// after the frame has been placed, so that leaving full screen gives the
// window its usual place. Frame Controls keeps its meaning meanwhile: it
// detaches or re-attaches the controls, which show when full screen ends.
void apply_full_screen();
// WM_FULLSCREEN: the window entered or left full screen, perhaps by the
// window manager's own doing; fullScreenOn, the check mark of Full Screen
// and Quarn.ini follow what the window is now.
void follow_full_screen();
