// The six rows of the language table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/language.h"
#include "tests/app/shell_fixture.h"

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

// The parts of `text` between runs of exactly `gap` blanks.
std::vector<std::string> words_of(const std::string& text, std::size_t gap)
{
    std::vector<std::string> words;
    const std::string separator(gap, ' ');
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + gap)
        words.push_back(text.substr(start, at - start));
    words.push_back(text.substr(start));
    return words;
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

// Switching the language through the menu relabels the items, and the
// About item keeps its one label in every language.
TEST_F(ShellTest, EveryLanguageKeepsTheAboutLabel)
{
    for (USHORT language = 301; language <= 306; ++language) {
        command(language);
        EXPECT_EQ(item_text(999), "~About...") << language;
        EXPECT_EQ(checked_among(301, 306), std::to_string(language));
    }
    command(301);
}

TEST(LanguageTable, CreditsLineNamesTheTeamAndTheYear)
{
    for (int l = 0; l < LANGUAGE_COUNT; ++l) {
        EXPECT_NE(std::strstr(entry(l, 26), "Quarn Blitzvane"), nullptr) << l;
        EXPECT_NE(std::strstr(entry(l, 26), "2026"), nullptr) << l;
    }
}

// The high-score heading is spelled out letter by letter: one blank between
// letters, two between words, in every language.
TEST(LanguageTable, HiscoreHeadingSpacesItsLettersAndWords)
{
    for (int l = 0; l < LANGUAGE_COUNT; ++l) {
        const std::string heading = entry(l, 23);
        SCOPED_TRACE(heading);
        const std::vector<std::string> words = words_of(heading, 2);
        ASSERT_GE(words.size(), 4u);
        EXPECT_EQ(words[0], "Q U A R N");
        EXPECT_EQ(words[2], "O S / 2");
        for (const std::string& word : words) {
            ASSERT_EQ(word.size() % 2, 1u) << word;
            for (std::size_t i = 0; i < word.size(); ++i) EXPECT_EQ(word[i] == ' ', i % 2 == 1) << word;
        }
    }
}

// The column header has the same layout in every language: its second and
// third words start at the same columns, and two blanks lead to the last.
TEST(LanguageTable, HiscoreColumnHeaderKeepsItsColumns)
{
    for (int l = 0; l < LANGUAGE_COUNT; ++l) {
        const std::string header = entry(l, 24);
        SCOPED_TRACE(header);
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] != ' ' && (i == 0 || header[i - 1] == ' ')) starts.push_back(i);
        ASSERT_EQ(starts.size(), 4u);
        EXPECT_EQ(starts[0], 0u);
        EXPECT_EQ(starts[1], 8u);
        EXPECT_EQ(starts[2], 22u);
        const std::size_t endOfScore = header.find_last_not_of(' ', starts[3] - 1) + 1;
        EXPECT_EQ(starts[3] - endOfScore, 2u);
    }
}
