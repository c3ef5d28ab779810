// The key mapping dialog on the real layer, loaded without its modal loop so
// that a test can click and type into it, with the key and mouse events a
// real keyboard and mouse give (native scan codes included).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pm/os2.h"

// Set while a test drives a dialog from inside its modal loop: the loop
// takes the posted messages itself and must see them.
extern bool insideModalLoop;

// Page indexes in tab order.
constexpr int KEYBOARD = 0;
constexpr int MOUSE = 1;
constexpr int JOYSTICK = 2;

class KeyMappingTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads dialog 110 with its pages and shows it; `dialog` is its window.
    void open_dialog();

    HWND owner = 0;
    HWND dialog = 0;
};

// Page `index` of the open dialog, and item `id` of a page.
HWND page(int index);
HWND item(int pageIndex, ULONG id);
// Brings page `index` to the front, as clicking its tab does.
void turn_to(int index);
std::string text_of(HWND hwnd);

// Mouse button 0 (left), 1 (right) or 2 (middle) pressed and released over
// the middle of `hwnd`, delivered to its top-level window.
void click(HWND hwnd, int button = 0);

// A key as the keyboard gives it: its evdev code, its toolkit key, the text
// it types, and the modifiers held.
struct TestKey {
    unsigned evdev;
    int qtKey;
    const char* text;
};
extern const TestKey KEY_A, KEY_W, KEY_SHIFT, KEY_SPACE, KEY_TAB, KEY_BACKTAB, KEY_ESC, KEY_F1, KEY_DELETE,
    KEY_BACKSPACE, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT;
enum KeyMods { NO_MODS = 0, WITH_SHIFT = 1, WITH_ALT = 2 };
// Presses `key` in the focus window; `repeat` marks an auto-repeated press.
void press(const TestKey& key, int mods = NO_MODS, bool repeat = false);
void release(const TestKey& key, int mods = NO_MODS);
// A press and a release.
void type(const TestKey& key, int mods = NO_MODS);
