// The settings file: its bytes and how damaged files are read.
#include <cstring>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/shell.h"
#include "app/start_values.h"
#include "controls/bindings.h"
#include "store/settings.h"
#include "tests/store/store_fixture.h"

namespace {

// The file written with every global at its start value, four bytes a field.
const Bytes defaultFile = {
    1, 0, 0, 0,           // saveOnExit
    0xC9, 0, 0, 0,        // detailLevel 201
    0, 0, 0, 0,           // language
    1, 0, 0, 0,           // block version
    0x63, 0, 0, 0,  0x64, 0, 0, 0,  0x61, 0, 0, 0,  0x39, 0, 0, 0,   // scan codes
    0x15, 0, 0, 0,  0x17, 0, 0, 0,  0x16, 0, 0, 0,  0x10, 0, 0, 0,   // virtual keys
    0, 0, 0, 0,     0, 0, 0, 0,     0, 0, 0, 0,     0, 0, 0, 0,      // characters
    0, 0, 0, 0,                                                      // mouseControl
    3, 0, 0, 0,     4, 0, 0, 0,     1, 0, 0, 0,     5, 0, 0, 0,      // mouse inputs
    0, 0, 0, 0,                                                      // joystickSelect
    5, 0, 0, 0,     6, 0, 0, 0,     7, 0, 0, 0,     1, 0, 0, 0,      // joystick inputs
};

// Stores the value least significant byte first, the byte order of defaultFile. The vector must
// already hold offset + 4 bytes, as indexing does not grow it.
void put_field(Bytes& bytes, std::size_t offset, int32_t value)
{
    // The cast to unsigned comes before the shift so that a negative value gives its two's
    // complement bytes: -1 becomes four bytes of 0xFF.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
}

// A file that differs from the defaults in every option and every binding.
Bytes changed_file()
{
    // Offsets are four times the field's index in defaultFile: scan codes start at 16, virtual
    // keys at 32, characters at 48. In each table only the first entry is altered, the one that
    // default_bindings and changed_bindings look at.
    Bytes bytes = defaultFile;
    put_field(bytes, 0, 0);      // saveOnExit off
    put_field(bytes, 4, 203);    // Low
    put_field(bytes, 8, 4);      // French
    put_field(bytes, 16, 0x1E);  // turn left on A
    put_field(bytes, 48, 'a');
    put_field(bytes, 32, 0);
    put_field(bytes, 64, 1);     // mouse control
    put_field(bytes, 68, 7);
    put_field(bytes, 84, 2);     // joystick B
    put_field(bytes, 88, 8);
    return bytes;
}

// Not the opposite of changed_bindings: a block applied in part makes both false. Tests that check
// both therefore catch a mixture of old and new bindings.
bool default_bindings()
{
    return keyBindings[0].scanCode == 0x63 && keyBindings[0].virtualKey == VK_LEFT && keyBindings[0].character == 0 &&
           mouseControl == 0 && mouseBindings[0] == 3 && joystickSelect == 0 && joystickBindings[0] == 5;
}

bool changed_bindings()
{
    return keyBindings[0].scanCode == 0x1E && keyBindings[0].virtualKey == 0 && keyBindings[0].character == 'a' &&
           mouseControl == 1 && mouseBindings[0] == 7 && joystickSelect == 2 && joystickBindings[0] == 8;
}

void load(const Bytes& bytes)
{
    put_file(SETTINGS_FILE, bytes);
    // The reset has to come before the load. Otherwise values from the previous round of a loop
    // would remain where the file supplies none, and pass for loaded ones.
    reset_start_values();
    load_settings();
}

}  // namespace

TEST_F(StoreTest, StartValuesAreWrittenAsTheDefaultFile)
{
    save_settings();
    EXPECT_EQ(file_bytes(SETTINGS_FILE), defaultFile);
    // The exact list also shows that saving leaves no second file behind in the directory.
    EXPECT_EQ(scratch->entries(), std::vector<std::string>{"Daruzov2.cfg"});
}

TEST_F(StoreTest, NoFileKeepsTheStartValues)
{
    // 7 is neither the start value 1 nor 0, so its survival shows that a load without a file
    // leaves the global untouched instead of resetting it.
    saveOnExit = 7;
    load_settings();
    EXPECT_EQ(saveOnExit, 7);
    EXPECT_TRUE(default_bindings());
}

TEST_F(StoreTest, AWholeFileIsLoadedAndWrittenBackTheSame)
{
    load(changed_file());
    EXPECT_EQ(saveOnExit, 0);
    EXPECT_EQ(detailLevel, 203);
    EXPECT_EQ(language, 4);
    EXPECT_TRUE(changed_bindings());
    save_settings();
    EXPECT_EQ(file_bytes(SETTINGS_FILE), changed_file());
}

TEST_F(StoreTest, EveryLengthOfFileAppliesTheFieldsItWhollyHolds)
{
    const Bytes full = changed_file();
    // The three options count one by one, the bindings only as a whole. With 10 bytes, saveOnExit
    // and detailLevel are loaded but language stays 0, since its bytes 8 to 11 are incomplete. One
    // byte short of the full size, all three options are loaded and the bindings keep their
    // defaults.
    for (std::size_t length = 0; length <= SETTINGS_FILE_SIZE + 8; ++length) {
        Bytes bytes = full;
        // Cuts the file short or pads it with 0x11; up to eight surplus bytes must change nothing.
        bytes.resize(length, 0x11);
        load(bytes);
        EXPECT_EQ(saveOnExit, length >= 4 ? 0 : 1) << length;
        EXPECT_EQ(detailLevel, length >= 8 ? 203 : 201) << length;
        EXPECT_EQ(language, length >= 12 ? 4 : 0) << length;
        EXPECT_EQ(changed_bindings(), length >= SETTINGS_FILE_SIZE) << length;
        EXPECT_EQ(default_bindings(), length < SETTINGS_FILE_SIZE) << length;
    }
}

TEST_F(StoreTest, DamagedFieldsAreReplacedOrIgnoredAsTheyMust)
{
    struct Case {
        const char* what;
        std::size_t offset;
        int32_t value;
        LONG language;   // as loaded
        bool bindings;   // the changed bindings are taken
    };
    // An unknown language becomes 0 and the bindings are still taken, with 5 the last one
    // accepted. A bad field from offset 12 on drops the whole block but leaves language at 4. The
    // row at offset 60 spoils the fourth character, so even a sound first binding is refused along
    // with it.
    const Case cases[] = {
        {"language 7", 8, 7, 0, true},
        {"language -1", 8, -1, 0, true},
        {"language 5", 8, 5, 5, true},
        {"language 6", 8, 6, 0, true},
        {"block version 0", 12, 0, 4, false},
        {"block version 2", 12, 2, 4, false},
        {"block version -1", 12, -1, 4, false},
        {"joystickSelect 3", 84, 3, 4, false},
        {"joystickSelect -1", 84, -1, 4, false},
        {"scan code 256", 16, 256, 4, false},
        {"mouse input 8", 68, 8, 4, false},
        {"joystick input 9", 88, 9, 4, false},
        {"character -1", 60, -1, 4, false},
    };
    for (const Case& c : cases) {
        Bytes bytes = changed_file();
        put_field(bytes, c.offset, c.value);
        load(bytes);
        EXPECT_EQ(language, c.language) << c.what;
        EXPECT_EQ(changed_bindings(), c.bindings) << c.what;
        EXPECT_EQ(default_bindings(), !c.bindings) << c.what;
        // The leading options stay applied either way.
        EXPECT_EQ(detailLevel, 203) << c.what;
        EXPECT_EQ(saveOnExit, 0) << c.what;
    }
}

TEST_F(StoreTest, OptionsAreTakenAsStored)
{
    Bytes bytes = defaultFile;
    put_field(bytes, 0, 2);
    // Unlike an unknown language, a detail level outside 201 to 203 is not replaced on loading.
    put_field(bytes, 4, 205);
    load(bytes);
    EXPECT_EQ(saveOnExit, 2);
    EXPECT_EQ(detailLevel, 205);
}

TEST_F(StoreTest, StoredMouseControlFiveLoadsAndIsWrittenBackAsOne)
{
    Bytes bytes = defaultFile;
    put_field(bytes, 64, 5);
    load(bytes);
    EXPECT_EQ(mouseControl, 1);
    save_settings();
    // The 5 becomes 1 while loading, so the file changes only with the next save, and only in this
    // field.
    Bytes expected = defaultFile;
    put_field(expected, 64, 1);
    EXPECT_EQ(file_bytes(SETTINGS_FILE), expected);
}
