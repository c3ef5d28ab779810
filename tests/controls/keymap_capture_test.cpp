// What the capture fields report and what each page of the key mapping
// dialog makes of it, decided for tables of keys and clicks.
#include <gtest/gtest.h>

#include <string>

#include "controls/capture_field.h"
#include "controls/keymap_joystick.h"
#include "controls/keymap_keyboard.h"
#include "controls/keymap_mouse.h"

namespace {

// A key as the layer's WM_CHAR carries it.
struct Key {
    // KC_ bits, which say which of the other fields carry meaning.
    USHORT flags;
    UCHAR scan;
    USHORT character;
    // This can hold a value even when KC_VIRTUALKEY is not set; some rows do so on purpose, to
    // show that the flag decides.
    UCHAR virtualKey;
};

constexpr USHORT SC = KC_SCANCODE;
// Base flags for a key with a virtual key code. Rows add KC_CHAR when the key also yields a
// character, as Space and Tab do.
constexpr USHORT VK = KC_VIRTUALKEY | KC_SCANCODE;
// Base flags for a plain character key. KC_VIRTUALKEY is missing, so a virtual key code in such a
// row must be ignored.
constexpr USHORT CH = KC_CHAR | KC_SCANCODE;

// Builds the event by position, and the order differs from that of Key: the virtual key comes
// before the scan code. The button is 0 for a key.
CaptureEvent key_event(const Key& key)
{
    return CaptureEvent{CAPTURE_KEY, key.flags, key.virtualKey, key.scan, key.character, 0};
}

// The buttons are 0 for left, 1 for right and 2 for middle. The key fields stay 0.
CaptureEvent click(USHORT button)
{
    return CaptureEvent{CAPTURE_BUTTON, 0, 0, 0, 0, button};
}

// Turns a route into words, so that a failed comparison prints "drop" or "report" rather than a
// bare number.
const char* route_name(KeyRoute route)
{
    switch (route) {
    case KeyRoute::PassOn: return "pass on";
    case KeyRoute::Drop: return "drop";
    case KeyRoute::Report: return "report";
    }
    // Reached only for a value outside the three routes; the compiler needs a return here.
    return "?";
}

}  // namespace

TEST(CaptureField, PassesOnDialogKeysAndAltDropsReleasesAndReportsTheRest)
{
    struct Case {
        const char* what;
        Key key;
        KeyRoute route;
    };
    // The two released rows that are passed on fix the order of the checks: Alt and the dialog
    // keys are recognised before releases are dropped, so the dialog sees both halves of their
    // strokes. F1 is passed on but F2 is reported, so function keys as such are not special, and
    // neither is a repeated key.
    const Case cases[] = {
        {"a",              {CH, 0x1E, 'a', 0},                          KeyRoute::Report},
        {"Space",          {VK | KC_CHAR, 0x39, ' ', VK_SPACE},         KeyRoute::Report},
        {"Shift alone",    {VK | KC_SHIFT, 0x2A, 0, VK_SHIFT},          KeyRoute::Report},
        {"a repeated",     {CH | KC_PREVDOWN, 0x1E, 'a', 0},            KeyRoute::Report},
        {"Delete",         {VK, 0x69, 0, VK_DELETE},                    KeyRoute::Report},
        {"Ctrl+a",         {CH | KC_CTRL, 0x1E, 'a', 0},                KeyRoute::Report},
        {"Tab",            {VK | KC_CHAR, 0x0F, 0x09, VK_TAB},          KeyRoute::PassOn},
        {"Backtab",        {VK | KC_CHAR | KC_SHIFT, 0x0F, 0x09, VK_BACKTAB}, KeyRoute::PassOn},
        {"Esc",            {VK | KC_CHAR, 0x01, 0x1B, VK_ESC},          KeyRoute::PassOn},
        {"F1",             {VK, 0x3B, 0, VK_F1},                        KeyRoute::PassOn},
        {"Alt+a",          {CH | KC_ALT, 0x1E, 'a', 0},                 KeyRoute::PassOn},
        {"Alt alone",      {VK | KC_ALT, 0x38, 0, VK_ALT},              KeyRoute::PassOn},
        {"Alt+a released", {CH | KC_ALT | KC_KEYUP, 0x1E, 'a', 0},      KeyRoute::PassOn},
        {"Tab released",   {VK | KC_KEYUP, 0x0F, 0x09, VK_TAB},         KeyRoute::PassOn},
        {"a released",     {CH | KC_KEYUP | KC_PREVDOWN, 0x1E, 'a', 0}, KeyRoute::Drop},
        {"F2",             {VK, 0x3C, 0, VK_F2},                        KeyRoute::Report},
        // A character that happens to equal a dialog key's code is no dialog key.
        {"char 0x06",      {CH, 0x21, 0x06, VK_TAB},                    KeyRoute::Report},
    };
    for (const Case& c : cases) {
        // The nines show that route_key fills in every field, including the button, which must
        // become 0 for a key.
        CaptureEvent event{9, 9, 9, 9, 9, 9};
        // Packs the key as WM_CHAR does: flags, repeat count and scan code in the first parameter,
        // character and virtual key in the second.
        KeyRoute route = route_key(MPFROMSH2CH(c.key.flags, 1, c.key.scan),
                                   MPFROM2SHORT(c.key.character, c.key.virtualKey), &event);
        EXPECT_STREQ(route_name(route), route_name(c.route)) << c.what;
        // The event has meaning only when the key is reported, so its fields are not checked for
        // the other routes.
        if (route != KeyRoute::Report) continue;
        EXPECT_EQ(event.kind, CAPTURE_KEY) << c.what;
        EXPECT_EQ(event.flags, c.key.flags) << c.what;
        EXPECT_EQ(event.virtualKey, c.key.virtualKey) << c.what;
        EXPECT_EQ(event.scanCode, c.key.scan) << c.what;
        EXPECT_EQ(event.character, c.key.character) << c.what;
        EXPECT_EQ(event.button, 0) << c.what;
    }
}

TEST(KeyboardPage, BindsAnyKeyButModifiersByScanCodeAndNamesItByKeyOrCharacter)
{
    struct Case {
        const char* what;
        Key key;
        Capture result;
        KeyBinding bound;
    };
    // A binding that no row produces, so an ignored key that changed any part of it would show.
    const KeyBinding before{0x11, 0, 'w'};
    // A virtual key up to VK_F18 wins over the character, as Space and Backspace show. Otherwise
    // the character is kept if it is printable ASCII above the blank: 0x7E stays, while 0x20, 0x7F
    // and 0xE9 become 0. The scan code is bound even then. What counts is a scan code other than
    // 0, not its flag: the row without flags binds 0x56, while the one without a scan code is
    // ignored.
    const Case cases[] = {
        {"a",          {CH, 0x1E, 'a', 0},                   Capture::Bound,   {0x1E, 0, 'a'}},
        {"A",          {CH | KC_SHIFT, 0x1E, 'A', 0},        Capture::Bound,   {0x1E, 0, 'A'}},
        {"Space",      {VK | KC_CHAR, 0x39, ' ', VK_SPACE},  Capture::Bound,   {0x39, VK_SPACE, 0}},
        {"Left",       {VK, 0x63, 0, VK_LEFT},               Capture::Bound,   {0x63, VK_LEFT, 0}},
        {"Delete",     {VK, 0x69, 0, VK_DELETE},             Capture::Bound,   {0x69, VK_DELETE, 0}},
        {"Backspace",  {VK | KC_CHAR, 0x0E, 0x08, VK_BACKSPACE}, Capture::Bound, {0x0E, VK_BACKSPACE, 0}},
        {"F18",        {VK, 0x7A, 0, VK_F18},                Capture::Bound,   {0x7A, VK_F18, 0}},
        {"past F18",   {VK | KC_CHAR, 0x7B, 'x', 0x32},      Capture::Bound,   {0x7B, 0, 'x'}},
        {"vk flag off",{CH, 0x10, 'q', VK_UP},               Capture::Bound,   {0x10, 0, 'q'}},
        {"tilde",      {CH, 0x29, 0x7E, 0},                  Capture::Bound,   {0x29, 0, 0x7E}},
        {"DEL char",   {CH, 0x53, 0x7F, 0},                  Capture::Bound,   {0x53, 0, 0}},
        {"blank char", {CH, 0x39, 0x20, 0},                  Capture::Bound,   {0x39, 0, 0}},
        {"Latin-1",    {CH, 0x1A, 0xE9, 0},                  Capture::Bound,   {0x1A, 0, 0}},
        {"no flags",   {0, 0x56, 'z', 0},                    Capture::Bound,   {0x56, 0, 0}},
        {"Shift",      {VK | KC_SHIFT, 0x2A, 0, VK_SHIFT},   Capture::Ignored, before},
        {"Ctrl",       {VK | KC_CTRL, 0x1D, 0, VK_CTRL},     Capture::Ignored, before},
        {"Alt",        {VK, 0x38, 0, VK_ALT},                Capture::Ignored, before},
        {"no scan",    {KC_CHAR, 0, 'a', 0},                 Capture::Ignored, before},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh copy, so a binding made by one row cannot hide a missing
        // change in the next.
        KeyBinding key = before;
        EXPECT_EQ(capture_key(key_event(c.key), &key), c.result) << c.what;
        EXPECT_EQ(key.scanCode, c.bound.scanCode) << c.what;
        EXPECT_EQ(key.virtualKey, c.bound.virtualKey) << c.what;
        EXPECT_EQ(key.character, c.bound.character) << c.what;
    }
    KeyBinding key = before;
    for (USHORT button = 0; button < 3; ++button) {
        // Mouse buttons are declined, which is a different answer from the ignored modifiers, and
        // the binding stays as it was.
        EXPECT_EQ(capture_key(click(button), &key), Capture::Declined);
        EXPECT_EQ(key.scanCode, before.scanCode);
    }
}

TEST(MousePage, ClicksBindOnlyOnTheFocusedFieldArrowsMoveDeleteClears)
{
    struct Case {
        const char* what;
        CaptureEvent event;
        bool focused;
        Capture result;
        LONG code;
    };
    // This equals the code of the right button, so for that row only the result, not the code,
    // tells a binding from no change.
    const LONG before = 6;
    // Codes 1 to 4 are up, down, left and right, 5 to 7 are the buttons from left to middle, and 0
    // is no binding. Only clicks depend on the focus: Up binds even without it. Arrows are known
    // by their virtual key, so the keypad's Up with scan code 0x48 works as well, but the flag
    // must be set.
    const Case cases[] = {
        {"left, unfocused",   click(0), false, Capture::Declined, before},
        {"right, unfocused",  click(1), false, Capture::Declined, before},
        {"left, focused",     click(0), true,  Capture::Bound,    5},
        {"right, focused",    click(1), true,  Capture::Bound,    6},
        {"middle, focused",   click(2), true,  Capture::Bound,    7},
        {"Up",        key_event({VK, 0x61, 0, VK_UP}),           false, Capture::Bound, 1},
        {"Down",      key_event({VK, 0x66, 0, VK_DOWN}),         true,  Capture::Bound, 2},
        {"Left",      key_event({VK, 0x63, 0, VK_LEFT}),         true,  Capture::Bound, 3},
        {"Right",     key_event({VK, 0x64, 0, VK_RIGHT}),        true,  Capture::Bound, 4},
        {"Delete",    key_event({VK, 0x69, 0, VK_DELETE}),       true,  Capture::Bound, 0},
        {"Backspace", key_event({VK | KC_CHAR, 0x0E, 8, VK_BACKSPACE}), true, Capture::Bound, 0},
        {"keypad Up", key_event({VK, 0x48, 0, VK_UP}),           true,  Capture::Bound, 1},
        {"letter",    key_event({CH, 0x1E, 'a', 0}),             true,  Capture::Ignored, before},
        {"Space",     key_event({VK | KC_CHAR, 0x39, ' ', VK_SPACE}), true, Capture::Ignored, before},
        {"Up without the flag", key_event({CH, 0x61, 'x', VK_UP}), true, Capture::Ignored, before},
    };
    for (const Case& c : cases) {
        // Starting from the old code shows that declined and ignored input leaves it alone.
        LONG code = before;
        EXPECT_EQ(capture_mouse_input(c.event, c.focused, &code), c.result) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
    }
}

TEST(JoystickPage, DetectsTheLowestNewButtonElseTheFirstNewDeflection)
{
    struct Flags {
        LONG left, right, up, down;
    };
    struct Case {
        const char* what;
        USHORT previous, bits;
        Flags was, now;
        LONG input;
    };
    const Flags centred{0, 0, 0, 0};
    // A button is new when its bit was set before and is clear now. From 0x00F0 to 0x0090 the bits
    // 0x20 and 0x40 clear, which are buttons 2 and 3, and the lower one wins. A previous value of
    // 0xFFFF means nothing was held, so a button already down counts as new. The first row also
    // loses bits outside 0x00F0 and still gives 0, so only those four count. A new button goes
    // before a new deflection, and directions are tried in the order left, right, up, down.
    const Case cases[] = {
        {"nothing",                0xFFFF, 0x00F0, centred,      centred,      0},
        {"button 1 pressed",       0x00F0, 0x00E0, centred,      centred,      1},
        {"button 2 pressed",       0x00F0, 0x00D0, centred,      centred,      2},
        {"button 4 pressed",       0x00F0, 0x0070, centred,      centred,      4},
        {"buttons 2 and 3",        0x00F0, 0x0090, centred,      centred,      2},
        {"button 2 still held",    0x00D0, 0x00D0, centred,      centred,      0},
        {"button 2 released",      0x00D0, 0x00F0, centred,      centred,      0},
        {"held at the open",       0xFFFF, 0x00D0, centred,      centred,      2},
        {"left",                   0x00F0, 0x00F0, centred,      {1, 0, 0, 0}, 5},
        {"right",                  0x00F0, 0x00F0, centred,      {0, 1, 0, 0}, 6},
        {"up",                     0x00F0, 0x00F0, centred,      {0, 0, 1, 0}, 7},
        {"down",                   0x00F0, 0x00F0, centred,      {0, 0, 0, 1}, 8},
        {"right held",             0x00F0, 0x00F0, {0, 1, 0, 0}, {0, 1, 0, 0}, 0},
        {"right held, up new",     0x00F0, 0x00F0, {0, 1, 0, 0}, {0, 1, 1, 0}, 7},
        {"left and down new",      0x00F0, 0x00F0, centred,      {1, 0, 0, 1}, 5},
        {"button and stick",       0x00F0, 0x00B0, centred,      {0, 1, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        // The arrays must be in this order, since the position of a flag gives its input code:
        // left is 5 and down is 8, the same codes that joystick bindings use.
        const LONG was[4] = {c.was.left, c.was.right, c.was.up, c.was.down};
        const LONG now[4] = {c.now.left, c.now.right, c.now.up, c.now.down};
        EXPECT_EQ(detect_joystick_input(c.previous, c.bits, was, now), c.input) << c.what;
    }
}
