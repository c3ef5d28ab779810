// Dialog 102: the About box of the Help menu.
#include <iterator>

#include "resources/dialogs.h"

namespace {

constexpr ULONG LINE = SS_TEXT | DT_CENTER | WS_GROUP | WS_VISIBLE;
constexpr ULONG CLOSE_BUTTON = BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_VISIBLE;

constexpr DialogItemTemplate items[] = {
    // class       id      text                                            x   y   cx   cy  style
    {WC_STATIC,    0xFFFF, "Quarn for OS/2",                               10, 90, 220,  8, LINE},
    {WC_STATIC,    0xFFFF, "Version 1.04",                                 10, 78, 220,  8, LINE},
    {WC_STATIC,    0xFFFF, "Quarn Blitzvane edition for Linux",            10, 66, 220,  8, LINE},
    {WC_STATIC,    0xFFFF, "Written by the Quarn Blitzvane team, 2026",    10, 54, 220,  8, LINE},
    {WC_STATIC,    0xFFFF, "Quarn Blitzvane project, 2026",                10, 42, 220,  8, LINE},
    {WC_STATIC,    0xFFFF, "Free software under the MIT licence",          10, 30, 220,  8, LINE},
    {WC_BUTTON,    DID_OK, "Close",                                        98, 10,  44, 14, CLOSE_BUTTON},
};

}  // namespace

const DialogTemplate aboutDialog = {
    // id  title          x   y   cx   cy   style                                     frame flags
    102,   "About Quarn", 32, 24, 240, 110, FS_DLGBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS, FCF_TITLEBAR | FCF_DLGBORDER,
    items, static_cast<ULONG>(std::size(items)),
};
