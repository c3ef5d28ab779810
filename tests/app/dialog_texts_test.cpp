// Every text of every dialog, in every language, fits the control that
// shows it, every control lies within its dialog, and each title leaves room
// for the title bar's buttons: measured on the real dialogs as the game opens
// them.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTabWidget>
#include <QWidget>
#include <string>

#include "app/about.h"
#include "app/hiscore_entry.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "controls/keymap_dialog.h"
#include "pm/win/window_table.h"
#include "store/hiscores.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/dialog_texts.h"
#include "tests/support/pm_fixture.h"

namespace {

// The title leaves room in the title bar for three buttons as wide as the
// bar is high.
void expect_title_fits(HWND dialog, const std::string& where)
{
    QWidget* window = window_slot(dialog)->widget;
    int bar = static_cast<int>(WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) / window->devicePixelRatioF());
    EXPECT_LE(QFontMetrics(window->font()).horizontalAdvance(window->windowTitle()), window->width() - 3 * bar)
        << where << ", title \"" << window->windowTitle().toStdString() << "\"";
}

// Looks at the dialog that the next `open` runs, then closes it with Esc.
template <typename Open>
void check_dialog(const std::string& where, Open open)
{
    when_dialog_active([&](HWND dialog) {
        ASSERT_NE(dialog, 0u) << where;
        expect_title_fits(dialog, where);
        if (notebookWindow) {
            // The key mapping dialog: each page as it is shown.
            auto* book = static_cast<QTabWidget*>(window_slot(notebookWindow)->widget);
            for (int p = 0; p < book->count(); ++p) {
                book->setCurrentIndex(p);
                process_test_events();
                EXPECT_GT(expect_texts_fit(dialog, where + ", page " + std::to_string(p)), 0);
            }
        } else {
            EXPECT_GT(expect_texts_fit(dialog, where), 0);
        }
        click_key(window_of(dialog), Qt::Key_Escape);
    });
    open();
}

}  // namespace

TEST_F(ShellTest, EveryTextOfEveryDialogFitsItsControlInEveryLanguage)
{
    for (LONG l = 0; l < LANGUAGE_COUNT; ++l) {
        language = l;
        const std::string in = " in language " + std::to_string(l);
        check_dialog("About box" + in, [] { run_about_box(); });
        default_hiscores();
        check_dialog("name dialog" + in, [] { record_hiscore(950); });
        check_dialog("key mapping" + in, [] { open_key_mapping_dialog(clientWindow); });
    }
}
