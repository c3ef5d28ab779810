// The action query, the mouse buttons and the stored binding block.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "controls/bindings.h"
#include "tests/support/keys.h"
#include "tests/support/pm_fixture.h"

namespace {

// Holds a copy of the binding globals, so that the tests can swap whole sets of key, mouse and
// joystick bindings in and out and compare them. The block tests build or capture the 92 stored
// bytes in a temporary file, pass it to the reader or writer, and check the globals or the bytes.
// The action tests send scan codes to a test client or set device states directly, then query
// every action. Both fixtures save the globals before a test and put them back after it, because
// all tests here share them. The mouse button tests use no fixture and work on the globals
// directly.
struct Bindings {
    KeyBinding keys[ACTION_COUNT];
    LONG mouseControl;
    LONG mouse[ACTION_COUNT];
    LONG joystickSelect;
    LONG joystick[ACTION_COUNT];
};

Bindings current()
{
    Bindings b{};
    for (int k = 0; k < ACTION_COUNT; ++k) {
        b.keys[k] = keyBindings[k];
        b.mouse[k] = mouseBindings[k];
        b.joystick[k] = joystickBindings[k];
    }
    b.mouseControl = mouseControl;
    b.joystickSelect = joystickSelect;
    return b;
}

// The inverse of current(): it overwrites every global that current() copies, so a saved set can
// be restored in full.
void install(const Bindings& b)
{
    for (int k = 0; k < ACTION_COUNT; ++k) {
        keyBindings[k] = b.keys[k];
        mouseBindings[k] = b.mouse[k];
        joystickBindings[k] = b.joystick[k];
    }
    mouseControl = b.mouseControl;
    joystickSelect = b.joystickSelect;
}

bool same(const Bindings& a, const Bindings& b)
{
    for (int k = 0; k < ACTION_COUNT; ++k) {
        if (a.keys[k].scanCode != b.keys[k].scanCode || a.keys[k].virtualKey != b.keys[k].virtualKey ||
            a.keys[k].character != b.keys[k].character || a.mouse[k] != b.mouse[k] ||
            a.joystick[k] != b.joystick[k]) {
            return false;
        }
    }
    return a.mouseControl == b.mouseControl && a.joystickSelect == b.joystickSelect;
}

const Bindings defaults = {
    {{0x63, VK_LEFT, 0}, {0x64, VK_RIGHT, 0}, {0x61, VK_UP, 0}, {0x39, VK_SPACE, 0}},
    0, {3, 4, 1, 5}, 0, {5, 6, 7, 1},
};

// Every scan code, mouse code and joystick code differs from defaults, as do both switches, so a
// test can tell which set is installed. It also uses the highest codes that load: mouse 7,
// joystick 8 and joystick select 2.
const Bindings custom = {
    {{0x10, 0, 'q'}, {0x11, 0, 'w'}, {0x1D, VK_CTRL, 0}, {0x2A, VK_SHIFT, 0}},
    1, {1, 2, 6, 7}, 2, {8, 7, 2, 4},
};

// Little-endian 32-bit fields at their offsets in a 92-byte block.
std::vector<unsigned char> block_with(std::vector<std::pair<int, LONG>> fields, size_t size = BINDING_BLOCK_SIZE)
{
    // Fields that are not named stay zero, which the reader accepts everywhere except in the
    // version.
    std::vector<unsigned char> bytes(size, 0);
    // Pairs are written in order, so a later pair replaces an earlier one at the same offset. The
    // out-of-range test relies on this.
    for (const auto& [offset, value] : fields) {
        for (int i = 0; i < 4; ++i) {
            // Bytes beyond the requested size are dropped, so a field may straddle the end of a
            // shortened block.
            if (static_cast<size_t>(offset + i) < size) {
                // The low byte goes first: 300 is 0x12C and becomes 2C 01 00 00. The unsigned cast
                // makes -1 come out as four FF bytes.
                bytes[static_cast<size_t>(offset + i)] =
                    static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
            }
        }
    }
    return bytes;
}

// Runs the reader on a temporary file that holds just these bytes. A failed ASSERT leaves only
// this helper, not the calling test.
void read_from(const std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
    // Moves back to the first byte; C also requires a repositioning between writing to a stream
    // and reading from it.
    std::rewind(file);
    read_binding_block(file);
    std::fclose(file);
}

class BindingBlock : public ::testing::Test {
protected:
    // Starting from defaults gives each test known non-zero values, so an ignored block can be
    // told from a loaded block of zeros.
    void SetUp() override { saved = current(); install(defaults); }
    void TearDown() override { install(saved); }
    Bindings saved{};
};

}  // namespace

TEST_F(BindingBlock, IsWrittenColumnByColumnLittleEndian)
{
    install(custom);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    write_binding_block(file);
    // The buffer is larger than the block, so a writer that stored too much would show up in the
    // size check.
    std::vector<unsigned char> bytes(200);
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    ASSERT_EQ(bytes.size(), 92u);
    // Rebuilds a value from four bytes, low byte first. The top byte is widened to unsigned before
    // the shift, because 0x80 or more shifted by 24 does not fit a signed int.
    const auto field = [&](int offset) {
        return static_cast<LONG>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                 static_cast<uint32_t>(bytes[offset + 3]) << 24);
    };
    struct Case {
        int offset;
        LONG value;
    };
    // Each column has four entries of 4 bytes, so action k has its scan code at 4 + 4k, virtual
    // key at 20 + 4k, character at 36 + 4k, mouse input at 56 + 4k and joystick input at 76 + 4k.
    // For action 3 the scan code is at 16 and the joystick input at 88, which ends the block at
    // 92.
    const Case cases[] = {
        // offset  value
        {0,        1},          // version
        {4,        0x10},       // scan codes of actions 0..3
        {16,       0x2A},
        {20,       0},          // virtual keys
        {28,       VK_CTRL},
        {36,       'q'},        // characters
        {40,       'w'},
        {52,       1},          // mouse control
        {56,       1},          // mouse inputs
        {68,       7},
        {72,       2},          // joystick select
        {76,       8},          // joystick inputs
        {88,       4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(field(c.offset), c.value) << "offset " << c.offset;
    }
}

TEST_F(BindingBlock, RoundTrip)
{
    install(custom);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    write_binding_block(file);
    // Wipes out the custom set, so that it can only come back from the file.
    install(defaults);
    std::rewind(file);
    read_binding_block(file);
    std::fclose(file);
    EXPECT_TRUE(same(current(), custom));
}

TEST_F(BindingBlock, AllZerosWithVersionOneLoads)
{
    read_from(block_with({{0, 1}}));
    for (int k = 0; k < ACTION_COUNT; ++k) {
        EXPECT_EQ(keyBindings[k].scanCode, 0);
        EXPECT_EQ(keyBindings[k].virtualKey, 0);
        EXPECT_EQ(mouseBindings[k], 0);
        EXPECT_EQ(joystickBindings[k], 0);
    }
    EXPECT_EQ(mouseControl, 0);
    EXPECT_EQ(joystickSelect, 0);
}

TEST_F(BindingBlock, AnyFieldOutOfRangeIgnoresTheWholeBlock)
{
    struct Case {
        int offset;
        LONG value;
        const char* what;
    };
    const Case cases[] = {
        // offset  value  what
        {0,         2,    "version 2"},
        {0,         0,    "version 0"},
        {72,        3,    "joystick select 3"},
        {72,       -1,    "joystick select -1"},
        {60,        8,    "mouse code 8"},
        {56,       -1,    "mouse code -1"},
        {88,        9,    "joystick code 9"},
        {4,       256,    "scan code 256"},
        {24,       -1,    "virtual key -1"},
        {48,      300,    "character 300"},
    };
    for (const Case& c : cases) {
        install(custom);
        // These values are valid but differ from custom, so a reader that stored some fields
        // before meeting the bad one would be caught.
        std::vector<std::pair<int, LONG>> fields = {{0, 1}, {4, 0x20}, {56, 2}, {76, 3}};
        // Coming last, the bad value overrides any valid one at its offset: {0, 2} replaces
        // version 1, and {4, 256} replaces scan code 0x20.
        fields.push_back({c.offset, c.value});
        read_from(block_with(fields));
        EXPECT_TRUE(same(current(), custom)) << c.what;
    }
}

TEST_F(BindingBlock, BoundaryValuesLoad)
{
    // The largest accepted values load: 255 for the three key columns, 7 for the mouse, 2 for
    // joystick select and 8 for the joystick.
    read_from(block_with({{0, 1}, {4, 255}, {20, 255}, {36, 255}, {56, 7}, {72, 2}, {76, 8}}));
    EXPECT_EQ(keyBindings[0].scanCode, 255);
    EXPECT_EQ(keyBindings[0].virtualKey, 255);
    EXPECT_EQ(keyBindings[0].character, 255);
    EXPECT_EQ(mouseBindings[0], 7);
    EXPECT_EQ(joystickSelect, 2);
    EXPECT_EQ(joystickBindings[0], 8);
}

// Mouse control is not range checked like the other fields: 5 and -7 are both accepted and end up
// as 1.
TEST_F(BindingBlock, AnyStoredMouseControlTurnsItOn)
{
    read_from(block_with({{0, 1}, {52, 5}}));
    EXPECT_EQ(mouseControl, 1);
    read_from(block_with({{0, 1}, {52, -7}}));
    EXPECT_EQ(mouseControl, 1);
}

TEST_F(BindingBlock, AShortBlockIsIgnored)
{
    // One byte short of 92 is already enough to reject the block, even with a valid version; the
    // empty file is the extreme case.
    read_from(block_with({{0, 1}}, 91));
    EXPECT_TRUE(same(current(), defaults));
    read_from({});
    EXPECT_TRUE(same(current(), defaults));
}

TEST_F(BindingBlock, IsReadFromWhereTheFileStands)
{
    std::vector<unsigned char> bytes(12, 0xEE);
    const std::vector<unsigned char> block = block_with({{0, 1}, {4, 0x44}});
    bytes.insert(bytes.end(), block.begin(), block.end());
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // The block starts after 12 filler bytes. A reader that rewound would take 0xEEEEEEEE as the
    // version and leave scan code 0x63 in place.
    std::fseek(file, 12, SEEK_SET);
    read_binding_block(file);
    std::fclose(file);
    EXPECT_EQ(keyBindings[0].scanCode, 0x44);
}

TEST_F(BindingBlock, NoFileChangesNothing)
{
    read_binding_block(nullptr);
    write_binding_block(nullptr);
    EXPECT_TRUE(same(current(), defaults));
}

namespace {

class ActionQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = current();
        install(defaults);
        client = open_test_client(320, 240);
        ASSERT_NE(client, 0u);
    }
    void TearDown() override
    {
        // Lets go of the keys the tests press, so none still counts as held in the next test. The
        // messages this causes are drained while the client still exists.
        for (UCHAR scan : {0x63, 0x64, 0x61, 0x39, 0x2A, 0x10}) {
            send_scan_code(client, scan, false);
        }
        drain_key_messages(client);
        close_test_client(client);
        for (int k = 0; k < ACTION_COUNT; ++k) {
            joystickActionState[k] = 0;
            mouseActionState[k] = 0;
        }
        install(saved);
        gameState = STATE_TITLE;
    }
    // Collects all actions in one vector, so each comparison also shows that no other action
    // became active.
    std::vector<LONG> active()
    {
        std::vector<LONG> states;
        for (LONG k = 0; k < ACTION_COUNT; ++k) {
            states.push_back(is_action_active(k));
        }
        return states;
    }
    Bindings saved{};
    HWND client = 0;
};

}  // namespace

TEST_F(ActionQuery, TheBoundKeyMakesItsActionActiveWhileItIsDown)
{
    EXPECT_EQ(active(), (std::vector<LONG>{0, 0, 0, 0}));
    send_scan_code(client, 0x64, true);   // Right
    send_scan_code(client, 0x39, true);   // Space
    EXPECT_EQ(active(), (std::vector<LONG>{0, 1, 0, 1}));
    // Releasing one key must leave the other action active.
    send_scan_code(client, 0x64, false);
    EXPECT_EQ(active(), (std::vector<LONG>{0, 0, 0, 1}));
}

TEST_F(ActionQuery, OnlyTheScanCodeCounts)
{
    // Held with Shift it still counts; bound to two actions it drives both.
    keyBindings[2] = {0x63, 0, 0};
    send_scan_code(client, 0x2A, true);
    send_scan_code(client, 0x63, true);
    // Actions 0 and 2 now share scan code 0x63, so one key press activates both.
    EXPECT_EQ(active(), (std::vector<LONG>{1, 0, 1, 0}));
    // No scan code: never active through the keyboard, whatever else is set.
    keyBindings[0] = {0, VK_LEFT, 'a'};
    // Scan code 0x63 is still held here, but action 0 is no longer bound to it.
    EXPECT_EQ(is_action_active(0), 0);
}

TEST_F(ActionQuery, JoystickAndMouseStatesCountToo)
{
    // Sets the device states directly with no key down, so the result comes from them alone.
    joystickActionState[1] = 1;
    mouseActionState[3] = 1;
    EXPECT_EQ(active(), (std::vector<LONG>{0, 1, 0, 1}));
    // Valid actions run from 0 to 3; the numbers on either side count as inactive.
    EXPECT_EQ(is_action_active(4), 0);
    EXPECT_EQ(is_action_active(-1), 0);
}

TEST(MouseButtons, PressesAndReleasesAreHeldFlags)
{
    for (LONG button = 0; button < 3; ++button) {
        set_mouse_button(button, 1);
        // Buttons 0 to 2 occupy entries 5 to 7 of the input states.
        EXPECT_EQ(mouseInputState[5 + button], 1);
        set_mouse_button(button, 0);
        EXPECT_EQ(mouseInputState[5 + button], 0);
    }
    LONG before[8];
    std::copy(std::begin(mouseInputState), std::end(mouseInputState), before);
    // Added to 5, button 3 would give index 8, just past the eight entries, and -1 would give
    // index 4, which is no button's entry. Both calls must leave the array as it was.
    set_mouse_button(3, 1);
    set_mouse_button(-1, 1);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(mouseInputState)));
}

TEST(MouseButtons, TheMouseOwnsThemOnlyWhileSteeringAGame)
{
    struct Case {
        LONG control;
        LONG state;
        LONG paused;
        LONG owns;
    };
    // Ownership needs a non-zero mouse control and the playing state together; pausing does not
    // take it away.
    const Case cases[] = {
        // control  state          paused  owns
        {1,         STATE_PLAYING, 0,      1},
        {1,         STATE_PLAYING, 1,      1},
        {7,         STATE_PLAYING, 0,      1},
        {1,         STATE_TITLE,   0,      0},
        {1,         STATE_INFO,    0,      0},
        {0,         STATE_PLAYING, 0,      0},
    };
    const LONG savedControl = mouseControl;
    for (const Case& c : cases) {
        mouseControl = c.control;
        gameState = c.state;
        paused = c.paused;
        EXPECT_EQ(mouse_owns_buttons(), c.owns);
    }
    mouseControl = savedControl;
    gameState = STATE_TITLE;
    paused = 0;
}
