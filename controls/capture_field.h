// The capture fields of the key mapping pages: read-only entry fields that
// report the keys pressed and the mouse buttons clicked in them to their page
// instead of handling them.
#pragma once

#include "pm/os2.h"

// What a capture field reports to its page.
enum CaptureKind : USHORT {
    CAPTURE_KEY = 0,
    CAPTURE_BUTTON = 1,
};

struct CaptureEvent {
    USHORT kind;        // CaptureKind
    USHORT flags;       // the key's WM_CHAR flags (KC_*); 0 for a button
    UCHAR virtualKey;   // low byte of the key's virtual key; 0 for a button
    UCHAR scanCode;     // the key's scan code; 0 for a button
    USHORT character;   // the key's character; 0 for a button
    USHORT button;      // 0 left, 1 right, 2 middle; 0 for a key
};

// Sent by a capture field to its owner (the page), synchronously: first
// parameter the field's id, second a pointer to the CaptureEvent, valid only
// during the call. The page answers non-zero when it has taken the event.
constexpr ULONG UM_CAPTURE = WM_USER + 1;

// The entry fields' own procedure, kept from the first field subclassed in
// the run; what a capture field does not take goes on to it.
extern PFNWP savedEntryFieldProc;

// What a capture field does with one WM_CHAR.
enum class KeyRoute {
    PassOn,  // to the entry field: keys with Alt, Tab, Backtab, Esc, F1
    Drop,    // consumed unreported: releases
    Report,  // consumed, and reported to the page as `*event`
};
// Decides what happens to the key of a WM_CHAR with parameters mp1, mp2, and
// fills `*event` when it is to be reported.
KeyRoute route_key(MPARAM mp1, MPARAM mp2, CaptureEvent* event);

// Window procedure installed on every capture field.
MRESULT EXPENTRY CaptureFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Makes item `id` of `page` a capture field; nothing happens when the page
// has no such item.
void subclass_capture_field(HWND page, ULONG id);

// How a page answered a capture event, and whether it changed a binding.
enum class Capture {
    Declined,  // answered 0: a click goes on to the field and focuses it
    Ignored,   // answered 1, nothing changes
    Bound,     // answered 1, the field's binding changed
};
