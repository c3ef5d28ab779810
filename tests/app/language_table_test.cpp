// The six rows of the language table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/language.h"

namespace {

const char* entry(int l, int k)
{
    return LanguageTable[l * LANGUAGE_ENTRIES + k];
}

std::string after_tab(const char* text)
{
    const char* tab = std::strchr(text, '\t');
    return tab ? tab : "";
}

// Entries that are menu labels: one mnemonic each and the same shortcut text
// in every language.
constexpr int menuEntries[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 32, 33, 34};

}  // namespace

TEST(LanguageTable, EveryEntryIsPlainAscii)
{
    for (int i = 0; i < LANGUAGE_COUNT * LANGUAGE_ENTRIES; ++i) {
        ASSERT_NE(LanguageTable[i], nullptr) << i;
        for (const char* c = LanguageTable[i]; *c; ++c) EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << i;
    }
}

TEST(LanguageTable, MenuLabelsKeepOneMnemonicAndTheShortcut)
{
    for (int l = 0; l < LANGUAGE_COUNT; ++l)
        for (int k : menuEntries) {
            const std::string text = entry(l, k);
            EXPECT_EQ(std::count(text.begin(), text.end(), '~'), 1) << l << " " << k;
            EXPECT_EQ(after_tab(entry(l, k)), after_tab(entry(0, k))) << l << " " << k;
        }
}

TEST(LanguageTable, MessagesKeepTheirNumberFormats)
{
    for (int l = 0; l < LANGUAGE_COUNT; ++l) {
        EXPECT_NE(std::strstr(entry(l, 20), "%02d"), nullptr) << l;
        EXPECT_NE(std::strstr(entry(l, 21), "%02d"), nullptr) << l;
        EXPECT_NE(std::strstr(entry(l, 22), "%05d"), nullptr) << l;
        for (int k = 0; k < LANGUAGE_ENTRIES; ++k) {
            if (k >= 20 && k <= 22) continue;
            EXPECT_EQ(std::strchr(entry(l, k), '%'), nullptr) << l << " " << k;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, entry(0, 20), 3);
    EXPECT_STREQ(text, "level 03");
    std::snprintf(text, sizeof text, entry(0, 22), 420);
    EXPECT_STREQ(text, "score 00420");
}

TEST(LanguageTable, ATextSharedByLanguagesIsStoredOnce)
{
    for (int a = 0; a < LANGUAGE_COUNT * LANGUAGE_ENTRIES; ++a)
        for (int b = a + 1; b < LANGUAGE_COUNT * LANGUAGE_ENTRIES; ++b)
            if (std::strcmp(LanguageTable[a], LanguageTable[b]) == 0) {
                EXPECT_EQ(LanguageTable[a], LanguageTable[b]) << LanguageTable[a];
            }
    for (int l = 1; l < LANGUAGE_COUNT; ++l) EXPECT_EQ(entry(l, 13), entry(0, 13));
    EXPECT_EQ(entry(2, 22), entry(0, 22));
}

TEST(LanguageTable, CreditsLineNamesTheTeamAndTheYear)
{
    for (int l = 0; l < LANGUAGE_COUNT; ++l) {
        EXPECT_NE(std::strstr(entry(l, 26), "Quarn Blitzvane"), nullptr) << l;
        EXPECT_NE(std::strstr(entry(l, 26), "2026"), nullptr) << l;
    }
}
