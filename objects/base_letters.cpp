// Accented letters of code page 850 and the plain letter each is built on.
#include "objects/base_letters.h"

#include <iterator>

namespace {

struct BaseLetter {
    unsigned char letter;  // code page 850
    char base;
};

// Letters with accents, and the few others that read as one plain letter.
constexpr BaseLetter baseLetters[] = {
    // byte  base        byte  base        byte  base        byte  base
    {0x80, 'C'}, /* Ç */ {0x81, 'u'}, /* ü */ {0x82, 'e'}, /* é */ {0x83, 'a'}, /* â */
    {0x84, 'a'}, /* ä */ {0x85, 'a'}, /* à */ {0x86, 'a'}, /* å */ {0x87, 'c'}, /* ç */
    {0x88, 'e'}, /* ê */ {0x89, 'e'}, /* ë */ {0x8A, 'e'}, /* è */ {0x8B, 'i'}, /* ï */
    {0x8C, 'i'}, /* î */ {0x8D, 'i'}, /* ì */ {0x8E, 'A'}, /* Ä */ {0x8F, 'A'}, /* Å */
    {0x90, 'E'}, /* É */ {0x91, 'a'}, /* æ */ {0x92, 'A'}, /* Æ */ {0x93, 'o'}, /* ô */
    {0x94, 'o'}, /* ö */ {0x95, 'o'}, /* ò */ {0x96, 'u'}, /* û */ {0x97, 'u'}, /* ù */
    {0x98, 'y'}, /* ÿ */ {0x99, 'O'}, /* Ö */ {0x9A, 'U'}, /* Ü */ {0x9B, 'o'}, /* ø */
    {0x9D, 'O'}, /* Ø */ {0xA0, 'a'}, /* á */ {0xA1, 'i'}, /* í */ {0xA2, 'o'}, /* ó */
    {0xA3, 'u'}, /* ú */ {0xA4, 'n'}, /* ñ */ {0xA5, 'N'}, /* Ñ */ {0xB5, 'A'}, /* Á */
    {0xB6, 'A'}, /* Â */ {0xB7, 'A'}, /* À */ {0xC6, 'a'}, /* ã */ {0xC7, 'A'}, /* Ã */
    {0xD0, 'd'}, /* ð */ {0xD1, 'D'}, /* Ð */ {0xD2, 'E'}, /* Ê */ {0xD3, 'E'}, /* Ë */
    {0xD4, 'E'}, /* È */ {0xD5, 'i'}, /* ı */ {0xD6, 'I'}, /* Í */ {0xD7, 'I'}, /* Î */
    {0xD8, 'I'}, /* Ï */ {0xDE, 'I'}, /* Ì */ {0xE0, 'O'}, /* Ó */ {0xE1, 's'}, /* ß */
    {0xE2, 'O'}, /* Ô */ {0xE3, 'O'}, /* Ò */ {0xE4, 'o'}, /* õ */ {0xE5, 'O'}, /* Õ */
    {0xE9, 'U'}, /* Ú */ {0xEA, 'U'}, /* Û */ {0xEB, 'U'}, /* Ù */ {0xEC, 'y'}, /* ý */
    {0xED, 'Y'}, /* Ý */
};
static_assert(std::size(baseLetters) == 61);

}  // namespace

char base_letter(char c)
{
    for (const BaseLetter& entry : baseLetters)
        if (entry.letter == static_cast<unsigned char>(c))
            return entry.base;
    return c;
}

void to_base_letters(char* text)
{
    for (; *text != '\0'; ++text)
        *text = base_letter(*text);
}
