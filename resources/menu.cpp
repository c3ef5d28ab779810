// Menu 1: the menu bar of the main window, with the English labels that the
// language table replaces when the window is created.
#include <iterator>

#include "resources/resources.h"

namespace {

constexpr USHORT TEXT = MIS_TEXT;
// An item of this style owns the rows after it that lie one level deeper.
constexpr USHORT SUBMENU = MIS_TEXT | MIS_SUBMENU;
// The separators all share this id, so it cannot single one out.
constexpr USHORT SEPARATOR_ID = 65535;

// The text is null, so code that walks the items must not read a label here. MIA_DISABLED keeps
// the line from being chosen.
constexpr MenuItemTemplate separator(LONG depth)
{
    return {depth, MIS_SEPARATOR, MIA_DISABLED, SEPARATOR_ID, nullptr};
}

// The tree is written flat, parent before children: a row belongs to the nearest earlier row one
// level up, so 201 at depth 2 falls under 1010, and that under 1001. Moving a submenu means moving
// its children too. The part of a label after the tab is only shown; the key itself works through
// an accelerator table.
constexpr MenuItemTemplate items[] = {
    // depth  style      attribute      id     text
    {0,       SUBMENU,   0,             1000,  "~Game"},
      {1,     TEXT,      0,             101,   "~Play\tCtrl+N"},
      {1,     TEXT,      MIA_DISABLED,  103,   "~Pause Game\tCtrl+P"},
      {1,     TEXT,      MIA_DISABLED,  102,   "~Quit game\tCtrl+Q"},
      separator(1),
      {1,     TEXT,      0,             199,   "E~xit\tCtrl+X"},
    {0,       SUBMENU,   0,             1001,  "~Options"},
      {1,     SUBMENU,   0,             1010,  "~Detail"},
        {2,   TEXT,      0,             201,   "~High"},
        {2,   TEXT,      0,             202,   "~Medium"},
        {2,   TEXT,      0,             203,   "~Low"},
      {1,     TEXT,      0,             309,   "~Key Mapping..."},
      separator(1),
      {1,     SUBMENU,   0,             1011,  "~Language"},
        {2,   TEXT,      0,             301,   "~English"},
        {2,   TEXT,      0,             302,   "~Spanish"},
        {2,   TEXT,      0,             303,   "~Dutch"},
        {2,   TEXT,      0,             304,   "~German"},
        {2,   TEXT,      0,             305,   "~French"},
        {2,   TEXT,      0,             306,   "~Italian"},
      separator(1),
      {1,     TEXT,      0,             307,   "~Background Run\tCtrl+B"},
      {1,     TEXT,      0,             308,   "~Frame Controls\tCtrl+F"},
      separator(1),
      {1,     TEXT,      0,             204,   "~Save settings on exit"},
    {0,       SUBMENU,   0,             1002,  "~Help"},
      {1,     TEXT,      0,             999,   "~About..."},
};
// A row lost or doubled in editing stops the build; change the number along with the rows.
static_assert(std::size(items) == 27);

}  // namespace

const MenuTemplate mainMenu = {1, items, static_cast<ULONG>(std::size(items))};
