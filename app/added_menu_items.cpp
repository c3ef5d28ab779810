#include "app/added_menu_items.h"

#include <iterator>

#include "app/language.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"

namespace {

struct AddedItem {
    USHORT submenu;    // the menu bar item whose submenu gets the item
    USHORT after;      // the item it follows there
    USHORT id;
    USHORT attribute;  // MIA_* at creation
};

constexpr AddedItem addedItems[] = {
    // submenu          after               id               attribute
    {  ID_GAME_MENU,    ID_PLAY,            ID_WATCH_REPLAY, MIA_DISABLED },
    {  ID_OPTIONS_MENU, ID_FRAME_CONTROLS,  ID_SOUND,        0 },
    {  ID_OPTIONS_MENU, ID_SOUND,           ID_FULL_SCREEN,  0 },
    {  ID_OPTIONS_MENU, ID_FULL_SCREEN,     ID_GLOW,         0 },
    {  ID_OPTIONS_MENU, ID_GLOW,            ID_SHOW_SCORE,   0 },
};
constexpr int ADDED_ITEMS = static_cast<int>(std::size(addedItems));

// Texts of the added items, language by language in the order of addedItems.
// The mnemonics are letters that no other item of the same menu uses.
constexpr const char* addedTexts[LANGUAGE_COUNT][ADDED_ITEMS] = {
    // Watch Best Game                      Sound               Full Screen                  Glow                  Show Score
    {"~Watch Best Game\tCtrl+W",            "S~ound\tCtrl+S",   "F~ull Screen\tF11",         "~Glow\tCtrl+G",      "S~how Score"},          // English
    {"~Ver mejor partida\tCtrl+W",          "~Sonido\tCtrl+S",  "~Pantalla completa\tF11",   "~Brillo\tCtrl+G",    "~Ver puntuacion"},      // Spanish
    {"~Beste spel bekijken\tCtrl+W",        "~Geluid\tCtrl+S",  "~Volledig scherm\tF11",     "G~loed\tCtrl+G",     "~Score tonen"},         // Dutch
    {"Bestes Spiel ~ansehen\tCtrl+W",       "~Ton\tCtrl+S",     "~Vollbild\tF11",            "~Leuchten\tCtrl+G",  "~Punkte anzeigen"},     // German
    {"~Voir la meilleure partie\tCtrl+W",   "S~on\tCtrl+S",     "~Plein ecran\tF11",         "L~ueur\tCtrl+G",     "A~fficher le score"},   // French
    {"Guarda la ~migliore partita\tCtrl+W", "S~uono\tCtrl+S",   "Schermo ~intero\tF11",      "~Bagliore\tCtrl+G",  "~Mostra punteggio"},    // Italian
};

// Position of item `id` in `menu`, MIT_END when it is not there.
SHORT position_after(HWND menu, USHORT id)
{
    MENUITEM item = {};
    if (!WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item))) return MIT_END;
    return static_cast<SHORT>(item.iPosition + 1);
}

}  // namespace

const char* added_item_text(USHORT id, LONG l)
{
    for (int k = 0; k < ADDED_ITEMS; ++k)
        if (addedItems[k].id == id) return addedTexts[l][k];
    return nullptr;
}

void insert_added_items(HWND menu)
{
    for (int k = 0; k < ADDED_ITEMS; ++k) {
        const AddedItem& added = addedItems[k];
        const HWND submenu = query_submenu(menu, added.submenu);
        if (!submenu) continue;
        MENUITEM item = {position_after(submenu, added.after), MIS_TEXT, added.attribute, added.id, NULLHANDLE, 0};
        WinSendMsg(submenu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(addedTexts[language][k]));
    }
    check_item(ID_SOUND, soundOn != 0);
    check_item(ID_FULL_SCREEN, fullScreenOn != 0);
    check_item(ID_GLOW, glowOn != 0);
    check_item(ID_SHOW_SCORE, showScore != 0);
    WinSetAccelTable(anchorBlock, WinLoadAccelTable(anchorBlock, NULLHANDLE, ADDED_ACCELERATORS), NULLHANDLE);
}

void label_added_items(HWND menu, LONG l)
{
    for (int k = 0; k < ADDED_ITEMS; ++k)
        WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(addedItems[k].id), MPFROMP(addedTexts[l][k]));
}
