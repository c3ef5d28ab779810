// The six languages of the menu and of every text the game builds.
#pragma once

#include "pm/os2.h"

constexpr int LANGUAGE_COUNT = 6;
constexpr int LANGUAGE_ENTRIES = 39;

extern LONG language;  // 0..5, the row of LanguageTable in use
extern const char* const LanguageTable[LANGUAGE_COUNT * LANGUAGE_ENTRIES];

// Entry k of the current language.
inline const char* language_text(int k) { return LanguageTable[language * LANGUAGE_ENTRIES + k]; }

// Makes `l` current, relabels the menu and moves the language check mark.
void apply_language(HWND menu, LONG l);
// The submenu window of item `id` directly in `menu`, 0 when there is none.
HWND query_submenu(HWND menu, USHORT id);
