// The notebook: a tab widget whose pages are identified by page ids and
// hold a window each (a dialog loaded as the page).
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "pm/dlg/controls.h"

namespace {

// A page starts with no window, and the handle kept here can go stale when that window is
// destroyed elsewhere, so readers look it up with window_slot before using it.
struct NotebookPage {
    ULONG id;
    QWidget* area;  // the tab's page; the page window fills it
    HWND window = 0;
};

class NotebookWidget : public QTabWidget {
public:
    using QTabWidget::QTabWidget;

    // Index i here is tab i of the widget. Inserting and deleting must change both at the same
    // index, or ids would lead to the wrong tab.
    std::vector<NotebookPage> pages;  // in tab order
    // Ids count up from 1 and are not handed out again after a deletion, which leaves 0 free to
    // mean failure or no page.
    ULONG nextPageId = 1;
    bool pageColourSet = false;
    QColor pageColour;

    // The pointer leads into the vector, so it holds only until a page is inserted or erased.
    NotebookPage* page(ULONG id)
    {
        auto it = std::find_if(pages.begin(), pages.end(), [id](const NotebookPage& p) { return p.id == id; });
        return it == pages.end() ? nullptr : &*it;
    }

    int index_of(ULONG id) const
    {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].id == id)
                return static_cast<int>(i);
        return -1;
    }

    // Does nothing until a page colour has been set. The fill must be switched on as well, since a
    // child widget does not paint its own background by default.
    void paint_page(QWidget* widget) const
    {
        if (!pageColourSet || !widget)
            return;
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, pageColour);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
};

NotebookWidget* notebook_of(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    return slot && slot->kind == WindowKind::Notebook ? static_cast<NotebookWidget*>(slot->widget) : nullptr;
}

// BKM_INSERTPAGE: `order` BKA_FIRST, BKA_LAST, or BKA_NEXT / BKA_PREV of `reference`.
ULONG insert_page(NotebookWidget* book, ULONG reference, USHORT order)
{
    // Without a first, next or previous flag the page goes at the end.
    int at = static_cast<int>(book->pages.size());
    if (order & BKA_FIRST)
        at = 0;
    else if (order & (BKA_NEXT | BKA_PREV)) {
        int ref = book->index_of(reference);
        if (ref < 0)
            return 0;
        // With ids 1, 2, 3 in order and reference 2 (index 1), BKA_NEXT gives 2, between 2 and 3,
        // and BKA_PREV gives 1, which moves the reference page up.
        at = (order & BKA_NEXT) ? ref + 1 : ref;
    }
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    book->paint_page(area);
    NotebookPage page{book->nextPageId++, area};
    book->pages.insert(book->pages.begin() + at, page);
    book->insertTab(at, area, QString());
    return page.id;
}

BOOL set_page_window(NotebookWidget* book, ULONG id, HWND window)
{
    NotebookPage* page = book->page(id);
    if (!page)
        return FALSE;
    WindowSlot* slot = window_slot(window);
    // A handle without a slot clears the page's window, and that still counts as success.
    page->window = slot ? window : 0;
    if (!slot || !slot->widget)
        return TRUE;
    QWidget* widget = slot->widget;
    widget->setParent(page->area);
    page->area->layout()->addWidget(widget);
    book->paint_page(widget);
    // Changing a widget's parent hides it, so it has to be shown again.
    widget->show();
    return TRUE;
}

ULONG query_page_id(NotebookWidget* book, ULONG reference, USHORT order)
{
    if (book->pages.empty())
        return 0;
    if (order & BKA_FIRST)
        return book->pages.front().id;
    if (order & BKA_LAST)
        return book->pages.back().id;
    if (order & BKA_TOP) {
        int current = book->currentIndex();
        return current >= 0 ? book->pages[static_cast<size_t>(current)].id : 0;
    }
    int ref = book->index_of(reference);
    if (ref < 0)
        return 0;
    // Any order that is not BKA_NEXT steps back here. From index 0 that gives -1, and the range
    // check turns it into 0.
    int at = (order & BKA_NEXT) ? ref + 1 : ref - 1;
    if (at < 0 || at >= static_cast<int>(book->pages.size()))
        return 0;
    return book->pages[static_cast<size_t>(at)].id;
}

BOOL delete_page(NotebookWidget* book, ULONG id)
{
    int at = book->index_of(id);
    if (at < 0)
        return FALSE;
    // A copy, because the erase below ends the life of the element while its window and area are
    // still needed.
    const NotebookPage page = book->pages[static_cast<size_t>(at)];
    // The page leaves the list before its window is destroyed, so a procedure that asks the
    // notebook during WM_DESTROY no longer finds it.
    book->pages.erase(book->pages.begin() + at);
    book->removeTab(at);
    // The page window goes with its page as a window does: its procedure
    // hears WM_DESTROY and its handle goes stale before its widget goes.
    WinDestroyWindow(page.window);
    // removeTab does not delete the page's widget, so it is hidden now and freed later from the
    // event loop.
    page.area->hide();
    page.area->deleteLater();
    return TRUE;
}

}  // namespace

QWidget* notebook_create(HWND, ULONG style, QWidget* parent)
{
    auto* book = new NotebookWidget(parent);
    book->setTabPosition(QTabWidget::North);
    book->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return book;
}

MRESULT EXPENTRY notebook_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (is_input_message(msg))
        return MRFROMLONG(control_pass_input(hwnd));
    NotebookWidget* book = notebook_of(hwnd);
    if (!book)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case BKM_INSERTPAGE:
        // The order flags are in the second short of mp2 here, but in the first for
        // BKM_QUERYPAGEID.
        return MRFROMLONG(insert_page(book, ULONGFROMMP(mp1), SHORT2FROMMP(mp2)));
    case BKM_DELETEPAGE:
        return MRFROMLONG(delete_page(book, ULONGFROMMP(mp1)));
    case BKM_SETTABTEXT: {
        int at = book->index_of(ULONGFROMMP(mp1));
        if (at < 0)
            return MRFROMLONG(FALSE);
        const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
        book->setTabText(at, mnemonic_text(text ? text : ""));
        return MRFROMLONG(TRUE);
    }
    case BKM_SETPAGEWINDOWHWND:
        return MRFROMLONG(set_page_window(book, ULONGFROMMP(mp1), HWNDFROMMP(mp2)));
    case BKM_QUERYPAGEWINDOWHWND: {
        NotebookPage* page = book->page(ULONGFROMMP(mp1));
        // A stale window handle is reported as 0.
        return MRFROMLONG(page && window_slot(page->window) ? page->window : 0);
    }
    case BKM_TURNTOPAGE: {
        int at = book->index_of(ULONGFROMMP(mp1));
        if (at < 0)
            return MRFROMLONG(FALSE);
        book->setCurrentIndex(at);
        return MRFROMLONG(TRUE);
    }
    case BKM_QUERYPAGECOUNT:
        return MRFROMLONG(book->pages.size());
    case BKM_QUERYPAGEID:
        return MRFROMLONG(query_page_id(book, ULONGFROMMP(mp1), SHORT1FROMMP(mp2)));
    case BKM_SETNOTEBOOKCOLORS:
        if (LONGFROMMP(mp2) == BKA_BACKGROUNDPAGECOLOR) {
            // The low 24 bits are red, green and blue: 0xFF8000 gives 255, 128, 0.
            book->pageColour = QColor::fromRgb(static_cast<QRgb>(ULONGFROMMP(mp1) & 0xFFFFFF));
            book->pageColourSet = true;
            // Pages already present are repainted here; later ones take the colour on insertion or
            // when they get their window.
            for (NotebookPage& page : book->pages) {
                book->paint_page(page.area);
                if (WindowSlot* slot = window_slot(page.window))
                    book->paint_page(slot->widget);
            }
        }
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
