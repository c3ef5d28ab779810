// Quarn.ini: the four choices read from text lines, every other line kept
// through a save, and files that are not the game's left alone.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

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

std::vector<std::string> lines_of(const std::string& text);

}  // namespace

TEST_F(StoreTest, QuarnIniReadsItsChoicesAndKeepsEveryOtherLine)
{
    struct Case {
        const char* stored;
        LONG sound, fullScreen, rumble, square, volume;
        const char* saved;  // with the choices as read
    };
    const Case cases[] = {
        // No file: the start values, written in a fixed order.
        {nullptr, 1, 0, 1, 1, 100, "sound=on\nfullscreen=off\nrumble=on\nfield=square\nvolume=100\nglow=off\nscore=off\n"},
        {"sound=off\nfullscreen=on\nrumble=off\nfield=stretch\nvolume=35\n", 0, 1, 0, 0, 35,
         "sound=off\nfullscreen=on\nrumble=off\nfield=stretch\nvolume=35\nglow=off\nscore=off\n"},
        // Other lines and keys stay where they were; missing keys follow them.
        {"# mine\nzoom=3\nfullscreen=on", 1, 1, 1, 1, 100,
         "# mine\nzoom=3\nfullscreen=on\nsound=on\nrumble=on\nfield=square\nvolume=100\nglow=off\nscore=off\n"},
        // Blanks around key and value, and Windows line ends, are read; the
        // line is written back plainly.
        {" sound = off \r\nx=y\r\n field = stretch\r\n volume = 0 \r\n", 0, 0, 1, 0, 0,
         "sound=off\nx=y\r\nfield=stretch\nvolume=0\nfullscreen=off\nrumble=on\nglow=off\nscore=off\n"},
        // A value that is not one of the key's two leaves the start value.
        {"sound=loud\nrumble=0\nfullscreen=ON\nfield=off\n", 1, 0, 1, 1, 100,
         "sound=on\nrumble=on\nfullscreen=off\nfield=square\nvolume=100\nglow=off\nscore=off\n"},
        {"field=Stretch\nsound=square\n", 1, 0, 1, 1, 100,
         "field=square\nsound=on\nfullscreen=off\nrumble=on\nvolume=100\nglow=off\nscore=off\n"},
        {"field=square\n", 1, 0, 1, 1, 100, "field=square\nsound=on\nfullscreen=off\nrumble=on\nvolume=100\nglow=off\nscore=off\n"},
        // A volume that is not a whole number from 0 to 100 means 100.
        {"volume=101\n", 1, 0, 1, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\nfield=square\nglow=off\nscore=off\n"},
        {"volume=-5\n", 1, 0, 1, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\nfield=square\nglow=off\nscore=off\n"},
        {"volume=40%\n", 1, 0, 1, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\nfield=square\nglow=off\nscore=off\n"},
        {"volume=loud\n", 1, 0, 1, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\nfield=square\nglow=off\nscore=off\n"},
        {"volume=\n", 1, 0, 1, 1, 100, "volume=100\nsound=on\nfullscreen=off\nrumble=on\nfield=square\nglow=off\nscore=off\n"},
        {"volume=40\nvolume=0050\n", 1, 0, 1, 1, 100,
         "volume=100\nvolume=100\nsound=on\nfullscreen=off\nrumble=on\nfield=square\nglow=off\nscore=off\n"},
        {"volume=40\nvolume=7\n", 1, 0, 1, 1, 7,
         "volume=7\nvolume=7\nsound=on\nfullscreen=off\nrumble=on\nfield=square\nglow=off\nscore=off\n"},
        // Keys are whole words; the last of two lines counts.
        {"sounds=off\nsound=off\nsound=on\n", 1, 0, 1, 1, 100,
         "sounds=off\nsound=on\nsound=on\nfullscreen=off\nrumble=on\nfield=square\nvolume=100\nglow=off\nscore=off\n"},
        // Text that is no key=value line at all is kept as it is.
        {"\x01\x02 binary\xff\n\nrumble=off\n", 1, 0, 0, 1, 100,
         "\x01\x02 binary\xff\n\nrumble=off\nsound=on\nfullscreen=off\nfield=square\nvolume=100\nglow=off\nscore=off\n"},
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
        EXPECT_EQ(squareField, c.square) << what;
        EXPECT_EQ(soundVolume, c.volume) << what;
        save_quarn_ini();
        EXPECT_EQ(text_of(QUARN_INI_FILE), c.saved) << what;
    }
}

// Glow and Show Score are on only when their line says on: every other
// value, even after a line that said on, turns them off.
TEST_F(StoreTest, QuarnIniGlowAndScoreAreOnOnlyWhenTheFileSaysOn)
{
    struct Case {
        const char* stored;
        LONG glow, score;
        const char* saved;  // the two lines as the next save writes them
    };
    const Case cases[] = {
        {nullptr,                        0, 0, "glow=off\nscore=off\n"},
        {"glow=on\nscore=on\n",          1, 1, "glow=on\nscore=on\n"},
        {" glow = on \r\nscore=off\n",   1, 0, "glow=on\nscore=off\n"},
        {"score=on\nglow=off\n",         0, 1, "score=on\nglow=off\n"},
        {"glow=ON\nscore=yes\n",         0, 0, "glow=off\nscore=off\n"},
        {"glow=on\nglow=bright\n",       0, 0, "glow=off\nglow=off\nscore=off\n"},
        {"score=on\nscore=\n",           0, 0, "score=off\nscore=off\nglow=off\n"},
        {"glow=1\nscore=on please\n",    0, 0, "glow=off\nscore=off\n"},
    };
    for (const Case& c : cases) {
        reset_start_values();
        std::remove(QUARN_INI_FILE);
        if (c.stored) put_file(QUARN_INI_FILE, bytes_of(c.stored));
        load_quarn_ini();
        const std::string what = c.stored ? c.stored : "(no file)";
        EXPECT_EQ(glowOn, c.glow) << what;
        EXPECT_EQ(showScore, c.score) << what;
        save_quarn_ini();
        std::string ours;
        for (const std::string& line : lines_of(text_of(QUARN_INI_FILE)))
            if (line.rfind("glow=", 0) == 0 || line.rfind("score=", 0) == 0) ours += line + "\n";
        EXPECT_EQ(ours, c.saved) << what;
        // The next start reads back what was saved.
        reset_start_values();
        load_quarn_ini();
        EXPECT_EQ(glowOn, c.glow) << what;
        EXPECT_EQ(showScore, c.score) << what;
    }
}

TEST_F(StoreTest, QuarnIniSavesTheChoicesAsTheyAreNow)
{
    put_file(QUARN_INI_FILE, bytes_of("zoom=3\nsound=on\nvolume=3\n"));
    load_quarn_ini();
    soundOn = 0;
    fullScreenOn = 1;
    squareField = 0;
    save_quarn_ini();
    EXPECT_EQ(text_of(QUARN_INI_FILE), "zoom=3\nsound=off\nvolume=3\nfullscreen=on\nrumble=on\nfield=stretch\nglow=off\nscore=off\n");
    // The next start reads them back, and the one after it still.
    for (int start = 0; start < 2; ++start) {
        reset_start_values();
        load_quarn_ini();
        EXPECT_EQ(soundOn, 0);
        EXPECT_EQ(fullScreenOn, 1);
        EXPECT_EQ(squareField, 0);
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

namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool is_choice(const std::string& line)
{
    for (const char* key : {"sound=", "fullscreen=", "rumble=", "field=", "volume=", "glow=", "score="})
        if (line.rfind(key, 0) == 0) return true;
    return false;
}

// `head`, then numbered lines of other keys up to exactly the largest file
// the game reads, the last without a line end, then `tail` in its place.
std::string full_file(const std::string& head, const std::string& tail)
{
    std::string text = head;
    for (int n = 0; text.size() + tail.size() < QUARN_INI_MAX_SIZE; ++n) text += "volume" + std::to_string(n) + "=3\n";
    text.resize(QUARN_INI_MAX_SIZE - tail.size(), 'x');
    return text + tail;
}

}  // namespace

TEST_F(StoreTest, QuarnIniNeverOutgrowsWhatItsReaderTakes)
{
    struct Case {
        const char* what;
        std::string stored;
    };
    const Case cases[] = {
        {"other keys only: ours are added", full_file("", "")},
        {"ours at both ends, and longer once set", full_file("sound=on\n", "\nfullscreen=off")},
        {"one line as long as the file", std::string(QUARN_INI_MAX_SIZE, 'x')},
        // Only the first line of a key is the game's own; the others are kept while they fit.
        {"one key on every line", [] {
             std::string text;
             while (text.size() < QUARN_INI_MAX_SIZE) text += "sound=on\n";
             return text.substr(0, QUARN_INI_MAX_SIZE);
         }()},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.stored.size(), QUARN_INI_MAX_SIZE) << c.what;
        reset_start_values();
        put_file(QUARN_INI_FILE, bytes_of(c.stored));
        load_quarn_ini();
        EXPECT_FALSE(keepQuarnIni) << c.what << ": a file of the largest size is read";
        soundOn = 0;
        fullScreenOn = 1;
        rumbleOn = 0;
        squareField = 0;
        soundVolume = 7;
        save_quarn_ini();
        const std::string saved = text_of(QUARN_INI_FILE);
        EXPECT_LE(saved.size(), QUARN_INI_MAX_SIZE) << c.what;
        // The next start reads the choices back.
        reset_start_values();
        load_quarn_ini();
        EXPECT_FALSE(keepQuarnIni) << c.what;
        EXPECT_EQ(soundOn, 0) << c.what;
        EXPECT_EQ(fullScreenOn, 1) << c.what;
        EXPECT_EQ(rumbleOn, 0) << c.what;
        EXPECT_EQ(squareField, 0) << c.what;
        EXPECT_EQ(soundVolume, 7) << c.what;
        // The other lines are the file's first ones, as many as fit.
        std::vector<std::string> others;
        for (const std::string& line : lines_of(c.stored))
            if (!is_choice(line)) others.push_back(line);
        std::vector<std::string> kept;
        for (const std::string& line : lines_of(saved))
            if (!is_choice(line)) kept.push_back(line);
        ASSERT_LE(kept.size(), others.size()) << c.what;
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), others.begin())) << c.what;
        if (kept.size() < others.size()) {
            EXPECT_GT(saved.size() + others[kept.size()].size() + 1, QUARN_INI_MAX_SIZE) << c.what << ": room was left";
        }
    }
}
