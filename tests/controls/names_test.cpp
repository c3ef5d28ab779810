// Names of keys and inputs, the key help lines and menu texts as titles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/language.h"
#include "controls/bindings.h"
#include "controls/names.h"

namespace {

std::string name_of(LONG scanCode, LONG virtualKey, LONG character)
{
    char name[KEY_NAME_SIZE];
    // The filler leaves no terminator in the buffer, so the string made from it below ends in the
    // right place only if key_name writes one; a stray x would spoil the comparison.
    std::memset(name, 'x', sizeof name);
    key_name(KeyBinding{scanCode, virtualKey, character}, name, sizeof name);
    return name;
}

std::string help_line(LONG action)
{
    char line[64];
    key_help_line(action, line, sizeof line);
    return line;
}

// `size` is what strip_menu_text is told, while the buffer stays at 64 bytes, so a test may pass
// less than 64 but must not pass more.
std::string stripped(const char* text, std::size_t size = 64)
{
    char out[64];
    std::memset(out, 'x', sizeof out);
    strip_menu_text(text, out, size);
    return out;
}

}  // namespace

TEST(KeyName, TriesTheVirtualKeyThenTheCharacterThenTheScanCode)
{
    struct Case {
        LONG scanCode, virtualKey, character;
        const char* name;
    };
    // A row stops at the first step that yields a name. {0x58, 0x31, 0} has a virtual key without
    // a name and no character, so the scan code is shown in hex as "Key 58"; {0x10, 0x2C, 'w'}
    // stops one step earlier, at the character. The rows with 0x21 and 0x7E against 0x20 and 0x7F
    // mark both ends of the accepted characters.
    const Case cases[] = {
        {0x63, VK_LEFT, 0, "Left"},
        {0x39, VK_SPACE, 0, "Space"},
        {0, VK_BUTTON1, 0, "Button1"},        // the first entry
        {0, VK_F12, 0, "F12"},                // the last entry
        {0, VK_BACKSPACE, 0, "Backspace"},    // the longest names
        {0, VK_PRINTSCRN, 0, "PrintScrn"},
        {0, VK_NUMLOCK, 0, "Num Lock"},
        {0x58, 0x31, 0, "Key 58"},            // a code not in the table
        {0x10, 0x2C, 'w', "W"},               // not in the table: the character
        {0x10, VK_TAB, 'w', "Tab"},           // both set: the virtual key wins
        {0, 0, 0x71, "Q"},
        {0, 0, 0x21, "!"},
        {0, 0, 0x7E, "~"},
        {0x39, 0, 0x20, "Key 39"},            // a blank is no character
        {0x39, 0, 0x7F, "Key 39"},
        {0x05, 0, 0, "Key 05"},               // at least two digits
        {0xAB, 0, 0, "Key AB"},               // upper-case digits
        {0, 0, 0, "None"},
        {0, 0, 0xFF, "None"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(name_of(c.scanCode, c.virtualKey, c.character), c.name)
            << std::hex << c.scanCode << " " << c.virtualKey << " " << c.character;
    }
}

TEST(KeyName, StaysInsideASmallBuffer)
{
    char name[4];
    std::memset(name, 'x', sizeof name);
    key_name(KeyBinding{0, VK_BACKSPACE, 0}, name, sizeof name);
    EXPECT_STREQ(name, "Bac");
}

TEST(InputNames, CodesOutsideTheTablesAreQuestionMarks)
{
    EXPECT_STREQ(mouse_input_name(0), "None");
    EXPECT_STREQ(mouse_input_name(4), "Move Right");
    // Code 7 is the last mouse name and 8 the first code past it; for the joystick the same step
    // lies between 8 and 9.
    EXPECT_STREQ(mouse_input_name(7), "Middle Button");
    EXPECT_STREQ(mouse_input_name(8), "?");
    EXPECT_STREQ(mouse_input_name(-1), "?");
    EXPECT_STREQ(joystick_input_name(0), "None");
    EXPECT_STREQ(joystick_input_name(4), "Btn 4");
    EXPECT_STREQ(joystick_input_name(8), "Axis D");
    EXPECT_STREQ(joystick_input_name(9), "?");
    EXPECT_STREQ(joystick_input_name(-1), "?");
}

TEST(KeyHelpLine, DefaultKeysInEnglishPutTheActionNamesInColumnTwelve)
{
    // `language` is a global that another test changes, and the names below hold only in English,
    // so a wrong value stops the test here.
    ASSERT_EQ(language, 0);
    EXPECT_EQ(help_line(ACTION_THRUST), "Up         Thrust");
    EXPECT_EQ(help_line(ACTION_TURN_LEFT), "Left       Turn Left");
    EXPECT_EQ(help_line(ACTION_TURN_RIGHT), "Right      Turn Right");
    EXPECT_EQ(help_line(ACTION_FIRE), "Space      Fire");
    EXPECT_EQ(help_line(4), "?");
}

TEST(KeyHelpLine, FollowsTheBindingAndTheLanguage)
{
    // The binding and the language are globals shared with other tests and are put back at the
    // end. The checks in between are EXPECTs, which let the test run on to those lines after a
    // failure.
    const KeyBinding saved = keyBindings[ACTION_FIRE];
    keyBindings[ACTION_FIRE] = KeyBinding{0x1E, 0, 'a'};
    language = 3;
    EXPECT_EQ(help_line(ACTION_FIRE), "A          Feuer");
    keyBindings[ACTION_FIRE] = KeyBinding{0x0E, VK_BACKSPACE, 0};
    EXPECT_EQ(help_line(ACTION_FIRE), "Backspace  Feuer");
    language = 0;
    keyBindings[ACTION_FIRE] = saved;
}

TEST(KeyHelpLine, IsCutToItsBuffer)
{
    char line[8];
    key_help_line(ACTION_TURN_LEFT, line, sizeof line);
    EXPECT_STREQ(line, "Left   ");
}

TEST(StripMenuText, DropsTildesAndTrailingDotsOnly)
{
    EXPECT_EQ(stripped("~Key Mapping..."), "Key Mapping");
    EXPECT_EQ(stripped("T~astenzuordnung..."), "Tastenzuordnung");
    EXPECT_EQ(stripped("~Affectation des touches..."), "Affectation des touches");
    EXPECT_EQ(stripped("..."), "");
    // Once the tildes are gone two dots are left, and both count as trailing.
    EXPECT_EQ(stripped("~.~.~"), "");
    EXPECT_EQ(stripped(""), "");
    EXPECT_EQ(stripped("a.b."), "a.b");
    EXPECT_EQ(stripped("~~~"), "");
    EXPECT_EQ(stripped("Exit\tCtrl+X"), "Exit\tCtrl+X");
}

TEST(StripMenuText, IsCutToItsBufferBeforeTheDotsGo)
{
    // The tilde takes no room: four characters and the terminator fill the five bytes.
    EXPECT_EQ(stripped("~Key Mapping...", 5), "Key ");  // cut before the dots
    EXPECT_EQ(stripped("ab...cd", 5), "ab");            // "ab.." cut, dots removed
    EXPECT_EQ(stripped("abc", 1), "");
}
