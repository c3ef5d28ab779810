// Detaching and re-attaching the frame's title bar, system menu, buttons and menu.
#pragma once

// Command 308: only the sizing border stays while the controls are detached,
// and the client grows into the space they leave.
void toggle_frame_controls();
