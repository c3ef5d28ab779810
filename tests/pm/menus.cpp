// Menu 1 as a menu bar tree: queries, attributes and texts by id, and the
// commands its items post.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <vector>

#include "pm/os2.h"
#include "pm/win/window_table.h"
#include "tests/pm/standard_frame.h"

namespace {

class Menus : public testing::Test {
protected:
    void SetUp() override
    {
        w.open();
        menu = WinWindowFromID(w.frame, FID_MENU);
        ASSERT_NE(menu, 0u);
        drain_queue();
    }
    void TearDown() override { w.close(); }

    bool query(HWND in, USHORT id, bool deep, MENUITEM* item)
    {
        std::memset(item, 0, sizeof *item);
        return LONGFROMMR(WinSendMsg(in, MM_QUERYITEM, MPFROM2SHORT(id, deep), MPFROMP(item))) != 0;
    }
    USHORT attributes(USHORT id, USHORT mask)
    {
        return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(mask)));
    }
    bool set_attributes(USHORT id, USHORT mask, USHORT data)
    {
        return LONGFROMMR(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(mask, data))) != 0;
    }
    // The toolkit action of item `id`, found through the id it carries.
    QAction* action(USHORT id)
    {
        for (QAction* a : window_slot(menu)->widget->findChildren<QAction*>())
            if (a->data().toInt() == id)
                return a;
        return nullptr;
    }

    StandardFrame w;
    HWND menu = 0;
};

TEST_F(Menus, AMenuBarItemOpensASubmenuWindow)
{
    MENUITEM item;
    ASSERT_TRUE(query(menu, 1001, false, &item));
    EXPECT_EQ(item.id, 1001);
    EXPECT_EQ(item.iPosition, 1);
    EXPECT_EQ(item.afStyle, MIS_TEXT | MIS_SUBMENU);
    ASSERT_NE(item.hwndSubMenu, 0u);
    EXPECT_TRUE(WinIsWindow(0, item.hwndSubMenu));
    // Items of a submenu are found there, or from the bar only when asked.
    MENUITEM detail;
    EXPECT_TRUE(query(item.hwndSubMenu, 1010, false, &detail));
    EXPECT_NE(detail.hwndSubMenu, 0u);
    EXPECT_FALSE(query(menu, 201, false, &detail));
    EXPECT_TRUE(query(menu, 201, true, &detail));
    EXPECT_EQ(detail.hwndSubMenu, 0u);
    EXPECT_FALSE(query(menu, 4242, true, &detail));
}

TEST_F(Menus, TheTemplatesAttributesAndSeparatorsAreThere)
{
    EXPECT_EQ(attributes(103, MIA_DISABLED), MIA_DISABLED);
    EXPECT_EQ(attributes(102, MIA_DISABLED | MIA_CHECKED), MIA_DISABLED);
    EXPECT_EQ(attributes(101, 0xFFFF), 0);
    EXPECT_FALSE(action(103)->isEnabled());
    EXPECT_TRUE(action(101)->isEnabled());
    MENUITEM item;
    ASSERT_TRUE(query(menu, 65535, true, &item));
    EXPECT_EQ(item.afStyle, MIS_SEPARATOR);
    EXPECT_TRUE(action(65535)->isSeparator());
}

TEST_F(Menus, AttributesChangeAtOnceAndReadBack)
{
    struct Case {
        USHORT id;
        USHORT mask;
        USHORT data;
        USHORT expected;
    };
    const Case cases[] = {
        // id   mask                         data          expected
        {201, MIA_CHECKED, MIA_CHECKED, MIA_CHECKED},
        {201, MIA_CHECKED, 0, 0},
        {103, MIA_DISABLED, 0, 0},
        {103, MIA_DISABLED, MIA_DISABLED, MIA_DISABLED},
        {304, MIA_CHECKED | MIA_DISABLED, MIA_CHECKED, MIA_CHECKED},
        {1010, MIA_DISABLED, MIA_DISABLED, MIA_DISABLED},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(set_attributes(c.id, c.mask, c.data)) << c.id;
        EXPECT_EQ(attributes(c.id, c.mask), c.expected) << c.id;
        QAction* a = action(c.id);
        ASSERT_NE(a, nullptr) << c.id;
        if (c.mask & MIA_CHECKED) {
            EXPECT_EQ(a->isChecked(), (c.expected & MIA_CHECKED) != 0) << c.id;
        }
        if (c.mask & MIA_DISABLED) {
            EXPECT_EQ(a->isEnabled(), (c.expected & MIA_DISABLED) == 0) << c.id;
        }
    }
    // Without the include-submenus flag the bar does not see item 201.
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(201, FALSE),
                                       MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED))));
    EXPECT_FALSE(set_attributes(4242, MIA_CHECKED, MIA_CHECKED));
}

TEST_F(Menus, TextsRoundTripAndShowWithMnemonicAndShortcut)
{
    MENUITEM game;
    ASSERT_TRUE(query(menu, 1000, false, &game));
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(game.hwndSubMenu, MM_SETITEMTEXT, MPFROMSHORT(101),
                                      MPFROMP("~Spielen\tCtrl+N"))));
    char text[64];
    LONG length = LONGFROMMR(WinSendMsg(game.hwndSubMenu, MM_QUERYITEMTEXT, MPFROM2SHORT(101, sizeof text),
                                        MPFROMP(text)));
    EXPECT_EQ(length, 15);
    EXPECT_STREQ(text, "~Spielen\tCtrl+N");
    EXPECT_EQ(action(101)->text(), QStringLiteral("&Spielen\tCtrl+N"));
    // No real shortcut: the accelerator table gives the command.
    EXPECT_TRUE(action(101)->shortcut().isEmpty());

    WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(1000), MPFROMP("~Spiel & Spass"));
    EXPECT_EQ(action(1000)->text(), QStringLiteral("&Spiel && Spass"));
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(4242), MPFROMP("x"))));
}

TEST_F(Menus, AChosenItemPostsItsCommandAndKeepsTheProgramsCheckMark)
{
    set_attributes(307, MIA_CHECKED, MIA_CHECKED);
    action(307)->trigger();
    action(308)->trigger();
    std::vector<QMSG> queued = drain_queue();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].hwnd, w.client);
    EXPECT_EQ(queued[0].msg, static_cast<ULONG>(WM_COMMAND));
    EXPECT_EQ(SHORT1FROMMP(queued[0].mp1), 307);
    EXPECT_EQ(SHORT1FROMMP(queued[0].mp2), CMDSRC_MENU);
    EXPECT_EQ(SHORT1FROMMP(queued[1].mp1), 308);
    // Only MM_SETITEMATTR moves a check mark.
    EXPECT_EQ(attributes(307, MIA_CHECKED), MIA_CHECKED);
    EXPECT_TRUE(action(307)->isChecked());
    EXPECT_EQ(attributes(308, MIA_CHECKED), 0);
    EXPECT_FALSE(action(308)->isChecked());
}

TEST_F(Menus, InsertedItemsTakeTheirPlaceAndPostTheirCommands)
{
    MENUITEM game;
    ASSERT_TRUE(query(menu, 1000, false, &game));
    const HWND sub = game.hwndSubMenu;
    const LONG before = LONGFROMMR(WinSendMsg(sub, MM_QUERYITEMCOUNT, MPVOID, MPVOID));
    auto insert = [&](SHORT position, USHORT style, USHORT attribute, USHORT id, const char* text) {
        MENUITEM item = {position, style, attribute, id, 0, 0};
        return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(sub, MM_INSERTITEM, MPFROMP(&item), MPFROMP(text))));
    };
    EXPECT_EQ(insert(1, MIS_TEXT, MIA_CHECKED, 105, "~Watch\tCtrl+W"), 1);
    EXPECT_EQ(insert(MIT_END, MIS_SEPARATOR, 0, 65535, nullptr), before + 1);
    EXPECT_EQ(insert(MIT_END, MIS_TEXT, MIA_DISABLED, 106, "~Last"), before + 2);
    // Outside the menu, or opening a submenu it does not have: refused.
    EXPECT_EQ(insert(static_cast<SHORT>(before + 4), MIS_TEXT, 0, 107, "x"), MIT_ERROR);
    EXPECT_EQ(insert(-2, MIS_TEXT, 0, 107, "x"), MIT_ERROR);
    EXPECT_EQ(insert(0, MIS_TEXT | MIS_SUBMENU, 0, 107, "x"), MIT_ERROR);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(sub, MM_QUERYITEMCOUNT, MPVOID, MPVOID)), before + 3);

    // The toolkit shows them where the menu has them.
    const QList<QAction*> shown = qobject_cast<QMenu*>(window_slot(sub)->widget)->actions();
    ASSERT_EQ(shown.size(), before + 3);
    EXPECT_EQ(shown[0], action(101));
    EXPECT_EQ(shown[1], action(105));
    EXPECT_EQ(shown[1]->text(), QStringLiteral("&Watch\tCtrl+W"));
    EXPECT_TRUE(shown[1]->isChecked());
    EXPECT_TRUE(shown[before + 1]->isSeparator());
    EXPECT_FALSE(action(106)->isEnabled());

    // They answer the menu messages like the template's items.
    MENUITEM found;
    ASSERT_TRUE(query(menu, 105, true, &found));
    EXPECT_EQ(found.iPosition, 1);
    ASSERT_TRUE(query(sub, 103, false, &found));
    EXPECT_EQ(found.iPosition, 2);
    EXPECT_TRUE(set_attributes(105, MIA_CHECKED, 0));
    EXPECT_FALSE(action(105)->isChecked());
    action(105)->trigger();
    std::vector<QMSG> queued = drain_queue();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].hwnd, w.client);
    EXPECT_EQ(SHORT1FROMMP(queued[0].mp1), 105);
}

TEST_F(Menus, ADestroyedSubmenuLeavesItsItemWithoutIt)
{
    MENUITEM detail;
    ASSERT_TRUE(query(menu, 1010, true, &detail));
    ASSERT_TRUE(WinDestroyWindow(detail.hwndSubMenu));
    process_test_events();
    ASSERT_TRUE(query(menu, 1010, true, &detail));
    EXPECT_EQ(detail.hwndSubMenu, 0u);
    EXPECT_EQ(action(1010), nullptr);  // it shows no more
    MENUITEM item;
    EXPECT_FALSE(query(menu, 201, true, &item));  // its items went with it
    EXPECT_TRUE(set_attributes(1010, MIA_DISABLED, MIA_DISABLED));
    EXPECT_EQ(attributes(1010, MIA_DISABLED), MIA_DISABLED);
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(1010), MPFROMP("~Detail"))));
    char text[16];
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(1010, sizeof text), MPFROMP(text));
    EXPECT_STREQ(text, "~Detail");
    // The rest of the menu is as it was.
    EXPECT_TRUE(set_attributes(307, MIA_CHECKED, MIA_CHECKED));
    EXPECT_TRUE(action(307)->isChecked());
}

TEST_F(Menus, ADetachedMenuStillTakesChanges)
{
    WinSetParent(menu, HWND_OBJECT, FALSE);
    WinSendMsg(w.frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), MPVOID);
    EXPECT_TRUE(set_attributes(308, MIA_CHECKED, MIA_CHECKED));
    EXPECT_TRUE(action(308)->isChecked());
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(1001), MPFROMP("~Opties"))));
    EXPECT_EQ(action(1001)->text(), QStringLiteral("&Opties"));
    WinSetParent(menu, w.frame, FALSE);
    WinSendMsg(w.frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), MPVOID);
}

}  // namespace

namespace {

TEST_F(Menus, OpeningOurOwnMenuIsNoLossOfFocus)
{
    seen_messages().clear();
    QMenu* game = action(1000)->menu();
    ASSERT_NE(game, nullptr);
    game->popup(w.client_widget()->mapToGlobal(QPoint(5, 5)));
    process_test_events();
    EXPECT_TRUE(game->isVisible());
    game->hide();
    process_test_events();
    for (const SeenMessage& s : seen_messages())
        EXPECT_NE(s.msg, static_cast<ULONG>(WM_SETFOCUS));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
}

}  // namespace

namespace {

std::vector<ULONG> menu_messages()
{
    std::vector<ULONG> seen;
    for (const SeenMessage& s : seen_messages())
        if (s.msg == WM_INITMENU || s.msg == WM_MENUEND)
            seen.push_back(s.msg | (s.mp1 << 16));
    return seen;
}

constexpr ULONG initMenu(USHORT id) { return WM_INITMENU | (ULONG(id) << 16); }
constexpr ULONG menuEnd(USHORT id) { return WM_MENUEND | (ULONG(id) << 16); }

// The client hears once when the frame's menus open and once when the last
// has closed; going from one menu of the bar to the next, or into a submenu,
// is all one time in the menus.
TEST_F(Menus, TheClientHearsWhenTheMenusOpenAndWhenTheLastCloses)
{
    auto* bar = qobject_cast<QMenuBar*>(window_slot(menu)->widget);
    seen_messages().clear();
    bar->setActiveAction(action(1000));
    process_test_events();
    ASSERT_TRUE(action(1000)->menu()->isVisible());
    EXPECT_EQ(menu_messages(), (std::vector<ULONG>{initMenu(1000)}));
    bar->setActiveAction(action(1001));
    process_test_events();
    QMenu* options = action(1001)->menu();
    ASSERT_TRUE(options->isVisible());
    options->setActiveAction(action(1010));
    action(1010)->menu()->popup(options->mapToGlobal(QPoint(50, 5)));
    process_test_events();
    action(1010)->menu()->hide();
    process_test_events();
    EXPECT_EQ(menu_messages(), (std::vector<ULONG>{initMenu(1000)})) << "still in the menus";
    options->hide();
    process_test_events();
    EXPECT_EQ(menu_messages(), (std::vector<ULONG>{initMenu(1000), menuEnd(1001)}));
}

// An item chosen from an open menu: the end of the menus comes first, the
// command after it.
TEST_F(Menus, TheEndOfTheMenusComesBeforeTheChosenCommand)
{
    auto* bar = qobject_cast<QMenuBar*>(window_slot(menu)->widget);
    bar->setActiveAction(action(1001));
    process_test_events();
    QMenu* options = action(1001)->menu();
    ASSERT_TRUE(options->isVisible());
    seen_messages().clear();
    options->setActiveAction(action(307));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(options, &enter);
    EXPECT_EQ(menu_messages(), (std::vector<ULONG>{menuEnd(1001)}));
    std::vector<QMSG> queued = drain_queue();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].msg, static_cast<ULONG>(WM_COMMAND));
    EXPECT_EQ(SHORT1FROMMP(queued[0].mp1), 307);
    process_test_events();
    EXPECT_EQ(menu_messages(), (std::vector<ULONG>{menuEnd(1001)}));
}

// Without a window manager the toolkit may not count the frame as active
// while its client gets the keys; Alt and a mnemonic open the menu all the
// same, as the accelerators work.
TEST_F(Menus, AltAndAMnemonicOpenTheMenuWhenTheFrameIsNotTheActiveWindow)
{
    QWidget other;
    other.show();
    other.activateWindow();
    process_test_events();
    ASSERT_NE(QApplication::activeWindow(), window_slot(w.frame)->widget);
    send_key(w.window(), QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"), 49);
    std::vector<QMSG> queued = drain_queue();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(queued[0].mp1), 101) << "Ctrl+N";
    send_key(w.window(), QEvent::KeyPress, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"), 35);
    for (QMSG& qmsg : drain_queue())
        WinDispatchMsg(test_anchor_block(), &qmsg);
    process_test_events();
    EXPECT_TRUE(action(1002)->menu()->isVisible()) << "Alt+H";
    action(1002)->menu()->hide();
    process_test_events();
}

}  // namespace

namespace {

// Alt alone lights the bar and gives it the keyboard with no menu open: the
// client hears of the menus then, and of their end when the bar lets go.
TEST_F(Menus, AltAloneOnTheBarIsAnOpenMenuForTheClient)
{
    auto* bar = qobject_cast<QMenuBar*>(window_slot(menu)->widget);
    WinSetFocus(HWND_DESKTOP, w.client);
    process_test_events();
    seen_messages().clear();
    auto tap_alt = [this] {
        send_key(w.window(), QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString(), 56);
        send_key(w.window(), QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString(), 56);
        process_test_events();
    };
    tap_alt();
    ASSERT_EQ(QApplication::focusWidget(), bar) << "the bar holds the keyboard";
    EXPECT_EQ(menu_messages(), (std::vector<ULONG>{initMenu(FID_MENU)}));
    tap_alt();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
    EXPECT_EQ(menu_messages(), (std::vector<ULONG>{initMenu(FID_MENU), menuEnd(FID_MENU)}));

    // Esc lets the lit bar go as well.
    seen_messages().clear();
    tap_alt();
    send_key(w.window(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 1);
    process_test_events();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
    EXPECT_EQ(menu_messages(), (std::vector<ULONG>{initMenu(FID_MENU), menuEnd(FID_MENU)}));

    // Into a menu from the lit bar and out with Esc: still one time in the
    // menus, and the keyboard back with the client.
    seen_messages().clear();
    tap_alt();
    send_key(w.window(), QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), 108);
    process_test_events();
    ASSERT_TRUE(action(1000)->menu()->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(action(1000)->menu(), &esc);
    process_test_events();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
    EXPECT_EQ(menu_messages(), (std::vector<ULONG>{initMenu(FID_MENU), menuEnd(1000)}));
}

}  // namespace
