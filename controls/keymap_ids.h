// Item ids of the key mapping dialog's frame (110) and its three pages
// (111 keyboard, 112 mouse, 113 joystick). Each page has one capture field
// and one action name static per action, numbered from its first.
#pragma once

#include "pm/os2.h"

constexpr ULONG ID_KEYMAP_DIALOG = 110;
constexpr ULONG ID_KEYBOARD_PAGE = 111;
constexpr ULONG ID_MOUSE_PAGE = 112;
constexpr ULONG ID_JOYSTICK_PAGE = 113;

constexpr ULONG ID_NOTEBOOK = 400;

constexpr ULONG ID_KEY_FIELD = 410;        // 410..413, the key of action 0..3
constexpr ULONG ID_KEY_NAME = 415;         // 415..418, the action names
constexpr ULONG ID_MOUSE_FIELD = 420;      // 420..423
constexpr ULONG ID_MOUSE_NAME = 425;       // 425..428
constexpr ULONG ID_JOYSTICK_FIELD = 430;   // 430..433
constexpr ULONG ID_JOYSTICK_NAME = 435;    // 435..438
constexpr ULONG ID_MOUSE_ENABLE = 440;     // "Enable Mouse Control"
constexpr ULONG ID_JOYSTICK_ENABLE = 441;  // "Enable Joystick"
constexpr ULONG ID_JOYSTICK_A = 442;       // radio buttons choosing the stick
constexpr ULONG ID_JOYSTICK_B = 443;
constexpr ULONG ID_CALIBRATE_A = 444;
constexpr ULONG ID_CALIBRATE_B = 445;
constexpr ULONG ID_HINT_1 = 446;           // the two lines of instructions
constexpr ULONG ID_HINT_2 = 447;
