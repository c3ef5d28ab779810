// Dialogs loaded from templates: the toolkit widget behind a dialog window
// and what the rest of the layer asks of dialogs.
#pragma once

#include <QDialog>

#include "pm/dlg/dlg.h"
#include "pm/win/win.h"

// A dialog: a top-level toolkit dialog, or a child (a notebook page). Its
// keys that no control took become WM_CHAR for the dialog's procedure, and
// the window manager's close button is WM_CLOSE.
class DialogWidget : public QDialog {
public:
    DialogWidget(HWND hwnd, QWidget* parent, bool topLevel);

    HWND hwnd;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// Dialog units of a widget's font in logical pels: a quarter of the average
// character width across, or more where a text of the program's dialog
// templates needs more to fit its control; an eighth of the character
// height up.
struct DialogUnits {
    double x;
    double y;
};
DialogUnits dialog_units(const QWidget* widget);

// Puts a dialog shown as a window of its own at `geometry` (toolkit pels, the
// area below its title bar). One with a dialog border keeps that size for the
// user, who can neither resize nor maximise it; the program may still change it.
void set_top_level_geometry(const WindowSlot& slot, const QRect& geometry);
// Reports a changed size of a dialog to its procedure as WM_SIZE.
void dialog_sync_size(HWND hwnd);
// The procedure of every dialog window: the program's dialog procedure,
// and the end of a modal loop when the dialog goes.
MRESULT EXPENTRY dialog_window_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
