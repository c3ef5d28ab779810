// Dialogs 110 to 113: the key mapping dialog's frame and its three notebook
// pages (keyboard, mouse, joystick). The action names, the fields' contents
// and the title are set when the dialog runs.
#include <iterator>

#include "resources/dialogs.h"

namespace {

// WS_VISIBLE shows a page as soon as its window is created, and WS_CLIPSIBLINGS keeps it from
// painting over its sibling windows.
constexpr ULONG PAGE_STYLE = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER;

constexpr ULONG BUTTON = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
// WS_GROUP opens a group that runs to the next item with the same bit, and the arrow keys move
// within a group. Both text styles carry it, so a text ends whatever group stood before it.
constexpr ULONG CENTRED = SS_TEXT | DT_CENTER | WS_GROUP | WS_VISIBLE;
constexpr ULONG LEFT = SS_TEXT | DT_LEFT | WS_GROUP | WS_VISIBLE;
// ES_READONLY stops typing from changing the text, so a box shows what the program puts there,
// while WS_TABSTOP still lets it take the focus.
constexpr ULONG FIELD = ES_READONLY | ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_VISIBLE;
// Later fields join the group of the label before them; the first opens its own. Label 415 and
// field 410 are thus two groups, 416 and 411 one.
constexpr ULONG FIRST_FIELD = FIELD | WS_GROUP;
// The button switches its own check mark when clicked. On both pages that use it the next item has
// WS_GROUP too, so the box is alone in its group.
constexpr ULONG CHECK_BOX = BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP | WS_VISIBLE;
// An automatic radio button clears the others of its group when chosen, so WS_GROUP marks where
// the set begins: 442 opens it, 443 joins it and text 446 ends it. Another choice must stand
// between 442 and 446, without WS_GROUP.
constexpr ULONG FIRST_RADIO = BS_AUTORADIOBUTTON | WS_GROUP | WS_VISIBLE;
constexpr ULONG RADIO = BS_AUTORADIOBUTTON | WS_VISIBLE;
// Without WS_GROUP here the two calibrate buttons would fall into the group that label 438 opens.
constexpr ULONG FIRST_CALIBRATE = BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE;
constexpr ULONG CALIBRATE = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

// PM counts y upward from the bottom edge, so the buttons fill units 4 to 18 of a frame 200 high.
constexpr DialogItemTemplate frameItems[] = {
    // class       id          text      x    y  cx  cy  style
    {WC_BUTTON,    DID_OK,     "Ok",     62,  4, 44, 14, BUTTON | WS_GROUP},
    {WC_BUTTON,    DID_CANCEL, "Cancel", 120, 4, 44, 14, BUTTON},
};

// A label's id is its field's plus 5, and rows are 16 units apart: label 415 at y 72 goes with
// field 410 at y 70. Those 2 units centre a label 8 high on a field 12 high.
constexpr DialogItemTemplate keyboardItems[] = {
    // class         id     text                               x   y   cx   cy  style
    {WC_STATIC,      446,   "Click a box, then press the key", 4,  98, 192, 8,  CENTRED},
    {WC_STATIC,      447,   "to use for the action.",          4,  88, 192, 8,  CENTRED},
    {WC_STATIC,      415,   "",                                8,  72, 80,  8,  LEFT},
    {WC_ENTRYFIELD,  410,   "",                                92, 70, 96,  12, FIRST_FIELD},
    {WC_STATIC,      416,   "",                                8,  56, 80,  8,  LEFT},
    {WC_ENTRYFIELD,  411,   "",                                92, 54, 96,  12, FIELD},
    {WC_STATIC,      417,   "",                                8,  40, 80,  8,  LEFT},
    {WC_ENTRYFIELD,  412,   "",                                92, 38, 96,  12, FIELD},
    {WC_STATIC,      418,   "",                                8,  24, 80,  8,  LEFT},
    {WC_ENTRYFIELD,  413,   "",                                92, 22, 96,  12, FIELD},
};

// The ids follow the keyboard page's plan ten higher, fields from 420 and labels from 425. Texts
// 446 and 447 recur on all three pages, so they must be looked up through the window of the page
// meant.
constexpr DialogItemTemplate mouseItems[] = {
    // class         id     text                                                       x   y    cx   cy  style
    {WC_BUTTON,      440,   "Enable Mouse Control",                                    8,  108, 184, 12, CHECK_BOX},
    {WC_STATIC,      425,   "",                                                        8,  92,  80,  8,  LEFT},
    {WC_ENTRYFIELD,  420,   "",                                                        92, 90,  96,  12, FIRST_FIELD},
    {WC_STATIC,      426,   "",                                                        8,  76,  80,  8,  LEFT},
    {WC_ENTRYFIELD,  421,   "",                                                        92, 74,  96,  12, FIELD},
    {WC_STATIC,      427,   "",                                                        8,  60,  80,  8,  LEFT},
    {WC_ENTRYFIELD,  422,   "",                                                        92, 58,  96,  12, FIELD},
    {WC_STATIC,      428,   "",                                                        8,  44,  80,  8,  LEFT},
    {WC_ENTRYFIELD,  423,   "",                                                        92, 42,  96,  12, FIELD},
    {WC_STATIC,      446,   "Click a box, then click it again with a mouse button,",   4,  22,  192, 8,  CENTRED},
    {WC_STATIC,      447,   "or press an arrow key (Delete clears).",                  4,  12,  192, 8,  CENTRED},
};

// Fields count from 430 and labels from 435. The items run from y 4 to the check box's top at 130
// + 12 = 142, so another row of 16 means moving the upper items and raising the page height of
// 146.
constexpr DialogItemTemplate joystickItems[] = {
    // class         id     text                                           x   y    cx   cy  style
    {WC_BUTTON,      441,   "~Enable Joystick",                            4,  130, 120, 12, CHECK_BOX},
    {WC_BUTTON,      442,   "Joystick ~A",                                 16, 116, 74,  11, FIRST_RADIO},
    {WC_BUTTON,      443,   "Joystick ~B",                                 94, 116, 74,  11, RADIO},
    {WC_STATIC,      446,   "Click a box, then press a joystick button",   4,  102, 192, 8,  CENTRED},
    {WC_STATIC,      447,   "or move the stick (Delete clears).",          4,  92,  192, 8,  CENTRED},
    {WC_STATIC,      435,   "",                                            4,  78,  82,  8,  LEFT},
    {WC_ENTRYFIELD,  430,   "",                                            90, 76,  100, 12, FIRST_FIELD},
    {WC_STATIC,      436,   "",                                            4,  62,  82,  8,  LEFT},
    {WC_ENTRYFIELD,  431,   "",                                            90, 60,  100, 12, FIELD},
    {WC_STATIC,      437,   "",                                            4,  46,  82,  8,  LEFT},
    {WC_ENTRYFIELD,  432,   "",                                            90, 44,  100, 12, FIELD},
    {WC_STATIC,      438,   "",                                            4,  30,  82,  8,  LEFT},
    {WC_ENTRYFIELD,  433,   "",                                            90, 28,  100, 12, FIELD},
    {WC_BUTTON,      444,   "Calibrate ~A",                                4,  4,   70,  14, FIRST_CALIBRATE},
    {WC_BUTTON,      445,   "Calibrate ~B",                                80, 4,   70,  14, CALIBRATE},
};

}  // namespace

// A const object is local to its file by default; the extern declaration in dialogs.h gives this
// one the linkage that lets the resource directory take its address.
const DialogTemplate keyMappingDialog = {
    // id  title          x   y   cx   cy   style
    110,   "Key Mapping", 30, 30, 242, 200, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_NOBYTEALIGN | FS_DLGBORDER,
    FCF_TITLEBAR, frameItems, static_cast<ULONG>(std::size(frameItems)),
};

// The pages have no frame flags and so no title bar, which is why their titles can be empty.
const DialogTemplate keyboardPageDialog = {
    111, "", 0, 0, 200, 110, PAGE_STYLE, 0, keyboardItems, static_cast<ULONG>(std::size(keyboardItems)),
};

const DialogTemplate mousePageDialog = {
    112, "", 0, 0, 200, 126, PAGE_STYLE, 0, mouseItems, static_cast<ULONG>(std::size(mouseItems)),
};

const DialogTemplate joystickPageDialog = {
    113, "", 0, 0, 200, 146, PAGE_STYLE, 0, joystickItems, static_cast<ULONG>(std::size(joystickItems)),
};
