// Dialog 101: the name entry of a new high score.
#include <iterator>

#include "resources/dialogs.h"

namespace {

constexpr ULONG LABEL = SS_TEXT | DT_LEFT | WS_GROUP | WS_VISIBLE;
constexpr ULONG NAME_FIELD = ES_AUTOSCROLL | ES_MARGIN | WS_TABSTOP | WS_VISIBLE;
constexpr ULONG OK_BUTTON = BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE;

constexpr DialogItemTemplate items[] = {
    // class          id      text                 x    y    cx  cy  style
    {WC_STATIC,       0xFFFF, "Enter your name:",  10,  42,  90,  8, LABEL},
    {WC_ENTRYFIELD,   300,    "",                  105, 40,  80, 12, NAME_FIELD},
    {WC_BUTTON,       DID_OK, "OK",                75,  8,   50, 14, OK_BUTTON},
};

}  // namespace

const DialogTemplate hiScoreDialog = {
    // id  title            x   y    cx   cy  style                                     frame flags
    101,   "New Hi-Score!", 80, 100, 200, 60, FS_DLGBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS, 0,
    items, static_cast<ULONG>(std::size(items)),
};
