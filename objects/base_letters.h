// Letters of code page 850 read as the plain letters they are written on:
// the vector font has glyphs for plain letters only.
#pragma once

// The letter that a code page 850 letter with an accent is built on (é as e,
// Ö as O, ñ as n; ß as s, æ as a, ø as o), or `c` itself.
char base_letter(char c);
// base_letter on every character of a terminated text, in place.
void to_base_letters(char* text);
