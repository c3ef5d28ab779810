// Accented letters of code page 850 read as the plain letters they are
// written on; every other character stays itself.
#include <gtest/gtest.h>

#include <QChar>
#include <QString>
#include <string>
#include <string_view>

#include "objects/base_letters.h"
#include "pm/gpi/gpi.h"

namespace {

// The plain ASCII letter that Unicode builds `c` on, or 0.
char unicode_base(QChar c)
{
    if (c.decompositionTag() != QChar::Canonical) return 0;
    const QChar first = c.decomposition().at(0);
    return first.unicode() < 0x80 && first.isLetter() ? static_cast<char>(first.unicode()) : 0;
}

struct Plain {
    unsigned char letter;
    char base;
};

}  // namespace

TEST(BaseLetters, EveryAccentedLetterReadsAsTheLetterItIsBuiltOn)
{
    // Letters that Unicode does not build from a plain one but that read as one.
    const Plain others[] = {
        // byte  base
        {0x91, 'a'},  // æ
        {0x92, 'A'},  // Æ
        {0x9B, 'o'},  // ø
        {0x9D, 'O'},  // Ø
        {0xD0, 'd'},  // ð
        {0xD1, 'D'},  // Ð
        {0xD5, 'i'},  // dotless i
        {0xE1, 's'},  // ß
    };
    int accented = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        char expected = unicode_base(cp850_to_unicode(std::string_view(&c, 1)).at(0));
        if (expected != 0) ++accented;
        for (const Plain& other : others)
            if (other.letter == byte) expected = other.base;
        if (expected == 0) expected = c;
        EXPECT_EQ(base_letter(c), expected) << "byte " << byte;
    }
    EXPECT_EQ(accented, 53);
}

TEST(BaseLetters, ATextIsReadLetterByLetter)
{
    char text[] = "J\x82\x94 Pe\xA4" "a Stra\xE1" "e 1/2\xAB";
    to_base_letters(text);
    EXPECT_STREQ(text, "Jeo Pena Strase 1/2\xAB");
}
