// A game held still and let run again: the frame timer stops, and starts
// again a little faster, with the pause item's check mark, the rumble and the
// sound following.
#pragma once

// Stops the frame timer and checks the pause item.
void pause_game();
// Restarts the frame timer at the resume rate, unchecks the pause item and
// asks for a repaint of the whole client.
void resume_game();
