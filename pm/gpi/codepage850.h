// Code page 850, the encoding of the game's texts and of the names in the
// high-score file, to and from the toolkit's Unicode strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// The text of `bytes` (code page 850) in Unicode.
QString cp850_to_unicode(std::string_view bytes);
// The code page 850 byte of `c`, or 0 when the code page has no such
// character (NUL itself included).
unsigned char cp850_from_unicode(char16_t c);
// `text` in code page 850; characters without a form there are left out.
std::string unicode_to_cp850(const QString& text);
// Whether every character of `text` has a code page 850 form.
bool cp850_can_encode(const QString& text);
