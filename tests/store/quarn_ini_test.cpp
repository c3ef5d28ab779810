// Quarn.ini: the four choices read from text lines, every other line kept
// through a save, and files that are not the game's left alone.
#include <string>

#include <sys/stat.h>

#include "app/shell.h"
#include "app/start_values.h"
#include "store/quarn_ini.h"
#include "tests/store/store_fixture.h"

namespace {

Bytes bytes_of(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

std::string text_of(const char* name)
{
    const Bytes bytes = file_bytes(name);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST_F(StoreTest, QuarnIniReadsItsChoicesAndKeepsEveryOtherLine)
{
    struct Case {
        const char* stored;
        LONG sound, fullScreen, rumble, volume;
        const char* saved;  // with the choices as read
    };
    const Case cases[] = {
        // No file: the start values, written in a fixed order.
        {nullptr, 1, 0, 1, 100, "sound=on\nfullscreen=off\nrumble=on\nvolume=100\n"},
        {"sound=off\nfullscreen=on\nrumble=off\nvolume=35\n", 0, 1, 0, 35,
         "sound=off\nfullscreen=on\nrumble=off\nvolume=35\n"},
        // Other lines and keys stay where they were; missing keys follow them.
        {"# mine\nzoom=3\nfullscreen=on", 1, 1, 1, 100, "# mine\nzoom=3\nfullscreen=on\nsound=on\nrumble=on\nvolume=100\n"},
        // Blanks around key and value, and Windows line ends, are read; the
        // line is written back plainly.
        {" sound = off \r\nx=y\r\n volume = 0 \r\n", 0, 0, 1, 0,
         "sound=off\nx=y\r\nvolume=0\nfullscreen=off\nrumble=on\n"},
        // A value that is neither on nor off leaves the start value.
        {"sound=loud\nrumble=0\nfullscreen=ON\n", 1, 0, 1, 100, "sound=on\nrumble=on\nfullscreen=off\nvolume=100\n"},
        // A volume that is not a whole number from 0 to 100 means 100.
        {"volume=101\n", 1, 0, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\n"},
        {"volume=-5\n", 1, 0, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\n"},
        {"volume=40%\n", 1, 0, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\n"},
        {"volume=loud\n", 1, 0, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\n"},
        {"volume=\n", 1, 0, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\n"},
        {"volume=40\nvolume=0050\n", 1, 0, 1, 100, "volume=100\nvolume=100\nsound=on\nfullscreen=off\nrumble=on\n"},
        {"volume=40\nvolume=7\n", 1, 0, 1, 7, "volume=7\nvolume=7\nsound=on\nfullscreen=off\nrumble=on\n"},
        // Keys are whole words; the last of two lines counts.
        {"sounds=off\nsound=off\nsound=on\n", 1, 0, 1, 100,
         "sounds=off\nsound=on\nsound=on\nfullscreen=off\nrumble=on\nvolume=100\n"},
        // Text that is no key=value line at all is kept as it is.
        {"\x01\x02 binary\xff\n\nrumble=off\n", 1, 0, 0, 100,
         "\x01\x02 binary\xff\n\nrumble=off\nsound=on\nfullscreen=off\nvolume=100\n"},
    };
    for (const Case& c : cases) {
        reset_start_values();
        std::remove(QUARN_INI_FILE);
        if (c.stored) put_file(QUARN_INI_FILE, bytes_of(c.stored));
        load_quarn_ini();
        const std::string what = c.stored ? c.stored : "(no file)";
        EXPECT_EQ(soundOn, c.sound) << what;
        EXPECT_EQ(fullScreenOn, c.fullScreen) << what;
        EXPECT_EQ(rumbleOn, c.rumble) << what;
        EXPECT_EQ(soundVolume, c.volume) << what;
        save_quarn_ini();
        EXPECT_EQ(text_of(QUARN_INI_FILE), c.saved) << what;
    }
}

TEST_F(StoreTest, QuarnIniSavesTheChoicesAsTheyAreNow)
{
    put_file(QUARN_INI_FILE, bytes_of("zoom=3\nsound=on\nvolume=3\n"));
    load_quarn_ini();
    soundOn = 0;
    fullScreenOn = 1;
    save_quarn_ini();
    EXPECT_EQ(text_of(QUARN_INI_FILE), "zoom=3\nsound=off\nvolume=3\nfullscreen=on\nrumble=on\n");
    // The next start reads them back, and the one after it still.
    for (int start = 0; start < 2; ++start) {
        reset_start_values();
        load_quarn_ini();
        EXPECT_EQ(soundOn, 0);
        EXPECT_EQ(fullScreenOn, 1);
        EXPECT_EQ(soundVolume, 3);
        save_quarn_ini();
    }
}

TEST_F(StoreTest, AQuarnIniThatIsNotTheGamesIsLeftAlone)
{
    // Far too large to be ours, a folder, a FIFO: the start values, and no save.
    const Bytes large(QUARN_INI_MAX_SIZE + 1, 'x');
    put_file(QUARN_INI_FILE, large);
    load_quarn_ini();
    EXPECT_EQ(soundOn, 1);
    save_quarn_ini();
    EXPECT_EQ(file_bytes(QUARN_INI_FILE), large);
    std::remove(QUARN_INI_FILE);

    ASSERT_EQ(mkfifo(QUARN_INI_FILE, 0600), 0);
    load_quarn_ini();
    save_quarn_ini();
    struct stat info {};
    ASSERT_EQ(lstat(QUARN_INI_FILE, &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(scratch->entries(), std::vector<std::string>{QUARN_INI_FILE});
}
