// The six languages of the game's texts and the relabelling of the menu.
#include "app/language.h"

#include <cassert>

#include "app/menu_items.h"

// Index of the current language in table order: 0 English, 1 Spanish, 2 Dutch, 3 German, 4 French,
// 5 Italian. apply_language writes it, and the added menu items take their texts from it, so
// addedTexts must keep the same order.
LONG language = 0;

namespace {

// Texts that several languages share are kept once and referenced from each.
constexpr const char* ABOUT = "~About...";
// English, Dutch, German and French all refer to this one; a change made for one of them shows in
// all four.
constexpr const char* DETAIL = "~Detail";
// Shared by English and French.
constexpr const char* OPTIONS = "~Options";
// Shared by English and Dutch.
constexpr const char* HELP = "~Help";
// A printf-style pattern, used by English, Dutch and French. It takes one int and pads it to five
// digits: 250 gives "score 00250", while 123456 keeps all six. Entry 22 of the other languages has
// the same conversion, and a new translation has to keep it too, because the argument does not
// change with the language.
constexpr const char* SCORE = "score %05d";
// Shared by Dutch and French as entry 20; level 7 gives "niveau 07". Their entry 21 is a longer
// text of its own and does not build on this one.
constexpr const char* NIVEAU = "niveau %02d";

}  // namespace

// Language by language, 39 entries each; the comments give the entry number.
extern const char* const LanguageTable[LANGUAGE_COUNT * LANGUAGE_ENTRIES] = {
    // ---- 0 English
    /*  0 */ "~Game",
    /*  1 */ "~Play\tCtrl+N",
    /*  2 */ "~Pause Game\tCtrl+P",
    /*  3 */ "~Quit game\tCtrl+Q",
    /*  4 */ "E~xit\tCtrl+X",
    /*  5 */ OPTIONS,
    /*  6 */ DETAIL,
    /*  7 */ "~High",
    /*  8 */ "~Medium",
    /*  9 */ "~Low",
    /* 10 */ "~Language",
    /* 11 */ "~Save settings on exit",
    /* 12 */ HELP,
    /* 13 */ ABOUT,
    /* 14 */ "sattelite madness",
    /* 15 */ "Go Polygunzz",
    /* 16 */ "Asteroid factory",
    /* 17 */ "black hole zone",
    /* 18 */ "wow bigspace",
    /* 19 */ "game over",
    /* 20 */ "level %02d",
    /* 21 */ "level %02d clear",
    /* 22 */ SCORE,
    /* 23 */ "Q U A R N  F O R  O S / 2  H I S C O R E S",
    /* 24 */ "Rank    Name          Score  Level",
    /* 25 */ "QUARN BLITZVANE FOR OS/2 WARP",
    /* 26 */ "by the Quarn Blitzvane team 2026",
    /* 27 */ "Keys",
    /* 28 */ "UP                     Thrust",
    /* 29 */ "LEFT                Turn left",
    /* 30 */ "RIGHT              Turn right",
    /* 31 */ "SPACE            Fire missile",
    /* 32 */ "~Background Run\tCtrl+B",
    /* 33 */ "~Frame Controls\tCtrl+F",
    /* 34 */ "~Key Mapping...",
    /* 35 */ "Turn Left",
    /* 36 */ "Turn Right",
    /* 37 */ "Thrust",
    /* 38 */ "Fire",

    // ---- 1 Spanish
    /*  0 */ "~Juego",
    /*  1 */ "~Jugar\tCtrl+N",
    /*  2 */ "~Pausar Juego\tCtrl+P",
    /*  3 */ "~Salir del juego\tCtrl+Q",
    /*  4 */ "~Salir\tCtrl+X",
    /*  5 */ "~Opciones",
    /*  6 */ "~Detalle",
    /*  7 */ "~Alto",
    /*  8 */ "~Medio",
    /*  9 */ "~Bajo",
    /* 10 */ "~Idioma",
    /* 11 */ "~Guardar ajustes al salir",
    /* 12 */ "~Ayuda",
    /* 13 */ ABOUT,
    /* 14 */ "locura satelital",
    /* 15 */ "Vamos Polygunzz",
    /* 16 */ "Fabrica de asteroides",
    /* 17 */ "zona de agujero negro",
    /* 18 */ "wow gran espacio",
    /* 19 */ "juego terminado",
    /* 20 */ "nivel %02d",
    /* 21 */ "nivel %02d despejado",
    /* 22 */ "puntaje %05d",
    /* 23 */ "Q U A R N  P A R A  O S / 2  P U N T U A C I O N E S",
    /* 24 */ "Pos.    Nombre        Puntaje  Nivel",
    /* 25 */ "QUARN BLITZVANE PARA OS/2 WARP",
    /* 26 */ "por el equipo de Quarn Blitzvane 2026",
    /* 27 */ "Teclas",
    /* 28 */ "ARRIBA               Empuje",
    /* 29 */ "IZQUIERDA         Girar izq.",
    /* 30 */ "DERECHA            Girar der.",
    /* 31 */ "ESPACIO              Disparar",
    /* 32 */ "~Fondo Activo\tCtrl+B",
    /* 33 */ "~Marco\tCtrl+F",
    /* 34 */ "~Asignacion de teclas...",
    /* 35 */ "Girar izquierda",
    /* 36 */ "Girar derecha",
    /* 37 */ "Empuje",
    /* 38 */ "Disparar",

    // ---- 2 Dutch
    /*  0 */ "~Spel",
    /*  1 */ "~Spelen\tCtrl+N",
    /*  2 */ "~Pauze Spel\tCtrl+P",
    /*  3 */ "Spel ~verlaten\tCtrl+Q",
    /*  4 */ "~Afsluiten\tCtrl+X",
    /*  5 */ "~Opties",
    /*  6 */ DETAIL,
    /*  7 */ "~Hoog",
    /*  8 */ "~Middel",
    /*  9 */ "~Laag",
    /* 10 */ "~Taal",
    /* 11 */ "~Instellingen opslaan bij afsluiten",
    /* 12 */ HELP,
    /* 13 */ ABOUT,
    /* 14 */ "satelliet waanzin",
    /* 15 */ "Ga Polygunzz",
    /* 16 */ "Asteroide fabriek",
    /* 17 */ "zwart gat zone",
    /* 18 */ "wow grote ruimte",
    /* 19 */ "spel voorbij",
    /* 20 */ NIVEAU,
    /* 21 */ "niveau %02d vrij",
    /* 22 */ SCORE,
    /* 23 */ "Q U A R N  V O O R  O S / 2  H O G E  S C O R E S",
    /* 24 */ "Rang    Naam          Score  Niveau",
    /* 25 */ "QUARN BLITZVANE VOOR OS/2 WARP",
    /* 26 */ "door het Quarn Blitzvane team 2026",
    /* 27 */ "Toetsen",
    /* 28 */ "OMHOOG              Stuwkracht",
    /* 29 */ "LINKS              Links draaien",
    /* 30 */ "RECHTS           Rechts draaien",
    /* 31 */ "SPATIE               Vuur raket",
    /* 32 */ "~Achtergrond\tCtrl+B",
    /* 33 */ "~Frame besturing\tCtrl+F",
    /* 34 */ "Toetsen ~toewijzen...",
    /* 35 */ "Links draaien",
    /* 36 */ "Rechts draaien",
    /* 37 */ "Stuwkracht",
    /* 38 */ "Vuur",

    // ---- 3 German
    /*  0 */ "~Spiel",
    /*  1 */ "~Spielen\tCtrl+N",
    /*  2 */ "~Pause Spiel\tCtrl+P",
    /*  3 */ "Spiel ~beenden\tCtrl+Q",
    /*  4 */ "~Beenden\tCtrl+X",
    /*  5 */ "~Optionen",
    /*  6 */ DETAIL,
    /*  7 */ "~Hoch",
    /*  8 */ "~Mittel",
    /*  9 */ "~Niedrig",
    /* 10 */ "~Sprache",
    /* 11 */ "~Einstellungen beim Beenden speichern",
    /* 12 */ "~Hilfe",
    /* 13 */ ABOUT,
    /* 14 */ "Satelliten-Wahnsinn",
    /* 15 */ "Los Polygunzz",
    /* 16 */ "Asteroiden-Fabrik",
    /* 17 */ "Schwarzes-Loch-Zone",
    /* 18 */ "wow grosser Raum",
    /* 19 */ "Spiel vorbei",
    /* 20 */ "Ebene %02d",
    /* 21 */ "Ebene %02d geschafft",
    /* 22 */ "Punkte %05d",
    /* 23 */ "Q U A R N  F U E R  O S / 2  H I G H S C O R E S",
    /* 24 */ "Rang    Name          Punkte  Ebene",
    /* 25 */ "QUARN BLITZVANE FUER OS/2 WARP",
    /* 26 */ "vom Quarn Blitzvane Team 2026",
    /* 27 */ "Tasten",
    /* 28 */ "HOCH                      Schub",
    /* 29 */ "LINKS               Links drehen",
    /* 30 */ "RECHTS            Rechts drehen",
    /* 31 */ "LEERTASTE               Feuer",
    /* 32 */ "~Hintergrundlauf\tCtrl+B",
    /* 33 */ "~Rahmensteuerung\tCtrl+F",
    /* 34 */ "T~astenzuordnung...",
    /* 35 */ "Links drehen",
    /* 36 */ "Rechts drehen",
    /* 37 */ "Schub",
    /* 38 */ "Feuer",

    // ---- 4 French
    /*  0 */ "~Jeu",
    /*  1 */ "~Jouer\tCtrl+N",
    /*  2 */ "~Pause Jeu\tCtrl+P",
    /*  3 */ "~Quitter le jeu\tCtrl+Q",
    /*  4 */ "~Quitter\tCtrl+X",
    /*  5 */ OPTIONS,
    /*  6 */ DETAIL,
    /*  7 */ "~Haut",
    /*  8 */ "~Moyen",
    /*  9 */ "~Bas",
    /* 10 */ "~Langue",
    /* 11 */ "~Sauvegarder les reglages a la sortie",
    /* 12 */ "~Aide",
    /* 13 */ ABOUT,
    /* 14 */ "folie des satellites",
    /* 15 */ "Allez les Polygunzz",
    /* 16 */ "Usine a asteroides",
    /* 17 */ "zone de trou noir",
    /* 18 */ "wow grand espace",
    /* 19 */ "partie terminee",
    /* 20 */ NIVEAU,
    /* 21 */ "niveau %02d efface",
    /* 22 */ SCORE,
    /* 23 */ "Q U A R N  P O U R  O S / 2  H A U T S  S C O R E S",
    /* 24 */ "Rang    Nom           Score  Niveau",
    /* 25 */ "QUARN BLITZVANE POUR OS/2 WARP",
    /* 26 */ "par le groupe Quarn Blitzvane 2026",
    /* 27 */ "Touches",
    /* 28 */ "HAUT                    Poussee",
    /* 29 */ "GAUCHE            Tourner gauche",
    /* 30 */ "DROITE             Tourner droite",
    /* 31 */ "ESPACE              Tirer missile",
    /* 32 */ "~Arriere-plan Actif\tCtrl+B",
    /* 33 */ "~Cadre\tCtrl+F",
    /* 34 */ "~Affectation des touches...",
    /* 35 */ "Tourner a gauche",
    /* 36 */ "Tourner a droite",
    /* 37 */ "Poussee",
    /* 38 */ "Tirer",

    // ---- 5 Italian
    /*  0 */ "~Gioco",
    /*  1 */ "~Gioca\tCtrl+N",
    /*  2 */ "~Pausa Gioco\tCtrl+P",
    /*  3 */ "~Esci dal gioco\tCtrl+Q",
    /*  4 */ "Es~ci\tCtrl+X",
    /*  5 */ "~Opzioni",
    /*  6 */ "~Dettaglio",
    /*  7 */ "~Alta",
    /*  8 */ "~Media",
    /*  9 */ "~Bassa",
    /* 10 */ "~Lingua",
    /* 11 */ "~Salva impostazioni all'uscita",
    /* 12 */ "~Aiuto",
    /* 13 */ ABOUT,
    /* 14 */ "follia satellitare",
    /* 15 */ "Forza Polygunzz",
    /* 16 */ "Fabbrica di asteroidi",
    /* 17 */ "zona buco nero",
    /* 18 */ "wow grande spazio",
    /* 19 */ "partita finita",
    /* 20 */ "livello %02d",
    /* 21 */ "livello %02d superato",
    /* 22 */ "punteggio %05d",
    /* 23 */ "Q U A R N  P E R  O S / 2  P U N T E G G I  M A S S I M I",
    /* 24 */ "Pos.    Nome          Punti  Livello",
    /* 25 */ "QUARN BLITZVANE PER OS/2 WARP",
    /* 26 */ "dal team di Quarn Blitzvane 2026",
    /* 27 */ "Tasti",
    /* 28 */ "SU                          Spinta",
    /* 29 */ "SINISTRA          Svolta sinistra",
    /* 30 */ "DESTRA               Svolta destra",
    /* 31 */ "SPAZIO              Lancia missile",
    /* 32 */ "~Sfondo Attivo\tCtrl+B",
    /* 33 */ "~Controlli Cornice\tCtrl+F",
    /* 34 */ "~Assegnazione tasti...",
    /* 35 */ "Gira a sinistra",
    /* 36 */ "Gira a destra",
    /* 37 */ "Spinta",
    /* 38 */ "Spara",
};

namespace {

// Finds text k of language l in the flat table. Neither index is checked: l has to be 0..5 and k
// 0..38, and a k of 39 would already be entry 0 of the next language. The result points to a
// string literal, so nobody frees it and it stays valid for the whole run.
const char* entry(LONG l, int k)
{
    // With 39 entries a language, Dutch (2) and entry 33 give 2 * 39 + 33 = 111, "~Frame
    // besturing\tCtrl+F". An entry added or dropped in just one language would shift every
    // language after it.
    return LanguageTable[l * LANGUAGE_ENTRIES + k];
}

// Sets the label of `id` on the menu window that holds it directly.
void set_text(HWND menu, USHORT id, LONG l, int k)
{
    // The tilde in the text marks the mnemonic letter and the part after the tab is only shown:
    // the key itself comes from an accelerator table, so editing "Ctrl+N" here does not move the
    // key. The result of the message is not looked at.
    WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(id), MPFROMP(entry(l, k)));
}

}  // namespace

// Gives the submenu window that hangs on item `id` of `menu`. NULLHANDLE means either that the
// item is not there or that it opens no submenu, so callers test the result before they use it.
// add_menu_additions relies on it as well.
HWND query_submenu(HWND menu, USHORT id)
{
    MENUITEM item = {};
    // FALSE keeps the search to the items of `menu` itself. A nested submenu therefore takes one
    // call per level, as Detail does below.
    if (!WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item))) return NULLHANDLE;
    // A plain item without a submenu has a null handle here.
    return item.hwndSubMenu;
}

// Makes `l` the current language, relabels the items named here and moves the check mark in the
// language list. The added items, such as Sound and Full Screen, are not among them: run_command
// calls label_menu_additions right afterwards, and any other caller has to do the same once those
// items exist. A language command reaches this as its distance from ID_LANGUAGE_FIRST, so the
// fifth one passes 4, French.
void apply_language(HWND menu, LONG l)
{
    // The settings reader and the language commands only ever pass 0..5.
    assert(l >= 0 && l < LANGUAGE_COUNT);
    // Stored before any menu lookup, so the choice holds even when a submenu is not found. The
    // labels below use `l` directly.
    language = l;
    // Each of the three lookups may give NULLHANDLE; the blocks below then leave out that
    // submenu's items and still label the others.
    HWND game = query_submenu(menu, ID_GAME_MENU);
    HWND options = query_submenu(menu, ID_OPTIONS_MENU);
    HWND help = query_submenu(menu, ID_HELP_MENU);

    // The titles are items of the menu bar, so they are set on `menu` and need none of the
    // submenus. The entry numbers follow the menu's layout: 0 is the Game title with its items in
    // 1 to 4, 5 is Options, 12 is Help.
    set_text(menu, ID_GAME_MENU, l, 0);
    set_text(menu, ID_OPTIONS_MENU, l, 5);
    set_text(menu, ID_HELP_MENU, l, 12);
    if (game) {
        set_text(game, ID_PLAY, l, 1);
        set_text(game, ID_PAUSE, l, 2);
        set_text(game, ID_QUIT_GAME, l, 3);
        set_text(game, ID_EXIT, l, 4);
    }
    if (options) {
        // Detail sits inside Options, so it is looked up there; a search from the menu bar would
        // not find it.
        HWND detail = query_submenu(options, ID_DETAIL_MENU);
        // The title belongs to Options and is set even when the Detail submenu itself is not
        // found.
        set_text(options, ID_DETAIL_MENU, l, 6);
        // Only the title of the Language submenu is translated, which is why that submenu is never
        // looked up.
        set_text(options, ID_LANGUAGE_MENU, l, 10);
        set_text(options, ID_SAVE_ON_EXIT, l, 11);
        // The numbers jump from 11 to 32 because the game and page texts lie between them in the
        // table. Entries are addressed by bare number, so a new one put in the middle would mean
        // renumbering these calls and the constants of the information page.
        set_text(options, ID_BACKGROUND_RUN, l, 32);
        set_text(options, ID_FRAME_CONTROLS, l, 33);
        set_text(options, ID_KEY_MAPPING, l, 34);
        if (detail) {
            set_text(detail, ID_DETAIL_HIGH, l, 7);
            set_text(detail, ID_DETAIL_MEDIUM, l, 8);
            set_text(detail, ID_DETAIL_LOW, l, 9);
        }
    }
    // Entry 13 is the same shared text in all six languages, so this label reads alike whatever
    // `l` is.
    if (help) set_text(help, ID_ABOUT, l, 13);

    // The language names themselves are never translated; only the check moves.
    for (LONG k = 0; k < LANGUAGE_COUNT; ++k)
        set_item_attribute(menu, static_cast<USHORT>(ID_LANGUAGE_FIRST + k), MIA_CHECKED, k == l);
}
