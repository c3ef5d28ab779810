// Every text of every dialog, in every language, fits the control that
// shows it, and every control lies within its dialog: measured on the real
// dialogs as the game opens them.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <string>

#include "app/about.h"
#include "app/hiscore_entry.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "controls/keymap_dialog.h"
#include "pm/window_table.h"
#include "store/hiscores.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/dialog_texts.h"
#include "tests/support/pm_fixture.h"

namespace {

// Looks at the dialog that the next `open` runs, then closes it with Esc.
template <typename Open>
void check_dialog(const std::string& where, Open open)
{
    when_dialog_active([&](HWND dialog) {
        ASSERT_NE(dialog, 0u) << where;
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
