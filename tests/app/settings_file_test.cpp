// The settings file as the window finds it at creation and as the Save
// settings on exit item writes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "store/hiscores.h"
#include "store/settings.h"
#include "tests/app/shell_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// saveOnExit, detailLevel, language, then the binding block as a first start
// has it.
Bytes settings_file(int32_t save, int32_t detail, int32_t lang)
{
    const int32_t fields[] = {save, detail, lang, 1,  0x63, 0x64, 0x61, 0x39, 0x15, 0x17, 0x16, 0x10, 0, 0,
                              0,    0,      0,    3,  4,    1,    5,    0,    5,    6,    7,    1};
    Bytes bytes;
    for (int32_t field : fields)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(field) >> (8 * i)));
    return bytes;
}

std::vector<LONG> counts()
{
    return {burstLarge, burstMedium, burstSmall, exhaustCount};
}

class StoredSettingsTest : public ShellTest, public testing::WithParamInterface<Bytes> {
protected:
    void prepare_files() override { put_file(SETTINGS_FILE, GetParam()); }
};

class StoredMedium : public StoredSettingsTest {};
class StoredUnknownDetail : public StoredSettingsTest {};

}  // namespace

TEST_F(ShellTest, SwitchingSaveOnExitOffWritesTheFileAtOnce)
{
    command(203);
    command(304);
    EXPECT_TRUE(scratch->entries() == std::vector<std::string>{HISCORE_FILE});
    command(204);
    EXPECT_EQ(file_bytes(SETTINGS_FILE), settings_file(0, 203, 3));
    // Switching it on again writes nothing until the exit.
    std::remove(SETTINGS_FILE);
    command(204);
    EXPECT_EQ(saveOnExit, 1);
    EXPECT_TRUE(scratch->entries() == std::vector<std::string>{HISCORE_FILE});
}

TEST_P(StoredMedium, StartsAtMediumInFrench)
{
    EXPECT_EQ(detailLevel, 202);
    EXPECT_EQ(checked_among(201, 204), "202 204");
    EXPECT_EQ(counts(), (std::vector<LONG>{18, 18, 9, 5}));
    EXPECT_EQ(language, 4);
    EXPECT_EQ(checked_among(301, 306), "305");
    EXPECT_EQ(item_text(1000), "~Jeu");
}
INSTANTIATE_TEST_SUITE_P(File, StoredMedium, testing::Values(settings_file(1, 202, 4)));

TEST_P(StoredUnknownDetail, ChecksNoDetailItemAndKeepsHighCountsInEnglish)
{
    EXPECT_EQ(detailLevel, 205);
    EXPECT_EQ(checked_among(201, 203), "");
    EXPECT_EQ(counts(), (std::vector<LONG>{36, 18, 9, 9}));
    EXPECT_EQ(language, 0);
    EXPECT_EQ(checked_among(301, 306), "301");
    EXPECT_EQ(item_text(1000), "~Game");
    // Save-on-exit 2 shows unchecked but still counts as on.
    EXPECT_FALSE(item_checked(204));
    EXPECT_EQ(saveOnExit, 2);
}
INSTANTIATE_TEST_SUITE_P(File, StoredUnknownDetail, testing::Values(settings_file(2, 205, 7)));
