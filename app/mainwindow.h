// The frame window, its controls, the client size and the drawing surface,
// which the whole game shares; placing the window and its frame timer.
#pragma once

#include "pm/os2.h"

extern HAB anchorBlock;
extern HMQ messageQueue;
extern HWND frameWindow;
extern HWND clientWindow;
extern HWND menuWindow;
extern HWND titleBarWindow;
extern HWND systemMenuWindow;
extern HWND minMaxWindow;
extern ULONG frameTimer;
extern USHORT clientWidth;
extern USHORT clientHeight;

constexpr const char* CLIENT_CLASS = "DaruzOV2";
constexpr const char* FRAME_TITLE = "Quarn Blitzvane";
constexpr ULONG FRAME_TIMER_ID = 1;
constexpr ULONG START_TICK_MS = 31;
constexpr ULONG RESUME_TICK_MS = 30;  // every resume restarts the timer a little faster
constexpr LONG PAGE_SIZE = 2000;      // page units across and up the client

// Maps the 2000 x 2000 page onto the whole client; returns `hps`.
HPS prepare_surface(HPS hps);

// Where the frame goes on a screen of the given size: centred, at most 1024 x 768.
struct FramePlacement {
    LONG x;
    LONG y;
    LONG cx;
    LONG cy;
};
FramePlacement frame_placement(LONG screenWidth, LONG screenHeight);
// The same within `workArea`, the part of the screen that panels leave free
// (desktop pels, y up): the whole frame, decorations included, stays inside.
FramePlacement frame_placement_in(const RECTL& workArea);

// Start-up steps, in the order run_program takes them, after the client
// class is registered (app/client.h).
// Creates the invisible frame and its client; the client's WM_CREATE runs inside.
void create_main_window();
// Centres the frame on the screen, shows and activates it.
void place_main_window();
// The period in ms that the game's own rules last gave the frame timer:
// START_TICK_MS at the start, RESUME_TICK_MS after every resume. A recorded
// game keeps it, and when it changed, so that it can be watched at its pace.
extern ULONG frameTickMs;
// The period of the game a running replay plays back, in force whatever
// starts the frame timer meanwhile; 0 while no replay runs.
extern ULONG pacedTickMs;

// (Re)starts the frame timer of the client with `ms`, keeping its id in
// frameTimer; it ticks at pacedTickMs instead while a replay runs.
void start_frame_timer(ULONG ms);
// Stops the frame timer: a paused game, the exit.
void stop_frame_timer();
// Makes the frame timer tick at `ms`, the period of a watched game's ticks
// from now on; 0 when the replay ends gives it back frameTickMs. A stopped
// timer stays stopped, and starts at the replay's period.
void pace_frame_timer(ULONG ms);
