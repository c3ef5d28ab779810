// Standard frame windows: the toolkit widget behind a frame and the frame
// calls the rest of the layer uses.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "pm/win/win.h"
#include "pm/win/window_table.h"

class QMenuBar;

// A standard frame: a top-level window holding the menu bar and the client.
// The window manager draws the title bar, system menu and min/max buttons;
// when the program takes those away the frame goes frameless and draws a
// sizing border of its own.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(HWND hwnd);

    HWND hwnd;
    bool placed = false;  // sized by the program at least once

    // Shows or hides the decorations and the menu bar from which controls
    // are currently children of the frame; the outer geometry is kept.
    void update_controls();
    // Outer geometry (decorations included) in toolkit screen coordinates.
    QRect outer_geometry() const;
    void set_outer_geometry(const QRect& outer);
    // From the outer edges to the client's, for a client `clientWidth` wide.
    QMargins client_margins(int clientWidth) const;
    int border() const;
    void layout_children();
    QMargins decoration_margins() const;
    // Applies the wanted outer geometry again when the decorations changed.
    void follow_decorations();
    // The client alone over the whole screen, or back to the window it was
    // (pm/win/full_screen.cpp). While full screen, an outer geometry set (by
    // a placement or a change of the decorations) is the one the window
    // comes back to.
    void set_full_screen(bool on);
    // Takes up a full screen that the window system began or ended by itself
    // (the window manager's own key, a pager), as the window's state now says.
    void follow_window_state();
    // In full screen the client is the largest square in the middle of the
    // screen (true) or covers the whole screen (false, the start).
    void set_square_field(bool square);
    // A menu of the frame opened, or the last one closed: in full screen the
    // menu bar shows over the top of the screen only while one is open or
    // the bar has the keys.
    void menu_mode_changed();
    bool fullScreen = false;
    bool squareField = false;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The menu bar and the client as the frame's slot names them now; nullptr
    // once destroyed, so the frame never keeps a widget that has gone.
    QMenuBar* menu_bar() const;
    QWidget* client_widget() const;
    // The menu bar is a child of the frame now (Frame Controls may detach it).
    bool menu_attached() const;
    // It shows above the client and takes room from it: in a window.
    bool menu_shown() const;
    // The client's place in full screen.
    QRect full_screen_client() const;
    // Shows the menu bar over the full-screen client while a menu is open, and
    // out of sight (no height) otherwise.
    void place_full_screen_bar(QMenuBar* bar, int width, int height);
    void begin_full_screen(bool maximised, const QRect& geometry, const QRect& outer);
    void end_full_screen();
    void restore_normal_geometry();
    // Tells the client that full screen began or ended (WM_FULLSCREEN).
    void report_full_screen();
    Qt::Edges edges_at(QPoint pos) const;

    bool frameless = false;
    QMargins knownDecorations;  // window manager decorations when last seen
    QRect wantedOuter;          // placement to re-apply once decorations are known
    QMargins wantedWith;        // the decorations `wantedOuter` was applied with
    struct NormalWindow {       // the window that full screen gives back
        QRect geometry;         // inside the decorations; none once placed anew
        QRect outer;            // with them
        bool maximised = false;
    } normal;
    Qt::Edges dragEdges;        // our own border drag, without a window manager
    QPoint dragStart;
    QRect dragGeometry;
};

FrameWidget* frame_widget(HWND frame);

MRESULT EXPENTRY frame_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// A control procedure that only does the default handling.
MRESULT EXPENTRY control_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Lets frames follow the window manager's decorations as it reports them
// (X11); nothing elsewhere. Called once the application exists, at the
// layer's start; frame_extents_remove, at its end, stops that again.
void frame_extents_install();
void frame_extents_remove();
// Whether someone besides the program puts a full-screen window over the
// screen and keeps the window to give back: a window manager that does full
// screen on X11, the platform itself elsewhere.
bool full_screen_sized_for_us(const QWidget* window);

// The largest size a window may take, in logical pels.
QSize largest_window();
