#include "tests/support/modal_watchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pm/dlg/testing.h"
#include "pm/os2.h"

namespace {

constexpr int checkEveryMs = 100;
int limitMs = 5000;

// The modal dialog or box seen at the last check, and since when.
struct Watched {
    HWND dialog = 0;
    QPointer<QWidget> box;
    std::string title;
    QElapsedTimer since;
    bool closed = false;  // the watchdog has reported and closed it
};
Watched watched;

const char* running_test()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? test->name() : "(between tests)";
}

// Ends the program: a loop that nothing can end would hold it until the
// test runner's timeout.
[[noreturn]] void stop(const char* why)
{
    std::fprintf(stderr, "FAIL: %s: %s; stopping\n", running_test(), why);
    std::fflush(nullptr);
    std::_Exit(1);
}

void close_modal()
{
    if (watched.dialog)
        WinDismissDlg(watched.dialog, DID_CANCEL);
    else if (auto* dialog = qobject_cast<QDialog*>(watched.box.data()))
        dialog->reject();
    else if (watched.box)
        watched.box->close();
}

void check()
{
    char title[256] = "";
    const HWND dialog = PmQueryModalDialog(title, sizeof title);
    QWidget* box = dialog ? nullptr : QApplication::activeModalWidget();
    if (dialog != watched.dialog || box != watched.box.data()) {
        watched = Watched{dialog, box, box ? box->windowTitle().toStdString() : title, {}, false};
        watched.since.start();
        return;
    }
    if ((!dialog && !box) || watched.since.elapsed() < limitMs)
        return;
    const char* kind = dialog ? "dialog" : "message box";
    const std::string what = std::string("the modal ") + kind + " \"" + watched.title + "\"";
    // Nothing can close a dialog that is gone.
    if (dialog && !WinIsWindow(0, dialog))
        stop((what + " was destroyed inside its loop, which still runs after " + std::to_string(limitMs) + " ms")
                 .c_str());
    if (!watched.closed) {
        ADD_FAILURE() << what << " was still open after " << limitMs
                      << " ms with nobody to answer it; the watchdog closed it";
        watched.closed = true;
        watched.since.restart();
        close_modal();
        return;
    }
    stop((what + " does not end even when it is closed").c_str());
}

void start_watching()
{
    // Lives as long as the application: every test of the program is watched.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(checkEveryMs);
    QObject::connect(timer, &QTimer::timeout, check);
    timer->start();
}

}  // namespace

void install_modal_watchdog()
{
    // Runs as the toolkit application is made, or at once if it exists.
    qAddPreRoutine(start_watching);
}

void set_modal_watchdog_limit(int ms)
{
    limitMs = ms;
}
