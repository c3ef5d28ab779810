// The toolkit application under the layer: the desktop entry it names its
// windows by, and the platform it asks for on a Wayland desktop.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <cstdlib>

#include "pm/win/layer.h"

namespace {

// Checks two pieces of toolkit setup. One test starts the application object and looks for a
// desktop entry file matching the name it was given, so a renamed id or a moved file shows up. The
// other runs the platform choice over a table of environment values handed in as arguments.
TEST(Application, TheWindowsCarryTheIdOfTheDesktopEntry)
{
    layer_ensure_application();
    const QString id = QGuiApplication::desktopFileName();
    EXPECT_EQ(id, QStringLiteral("io.github.quarnblitzvane.quarn"));
    const char* source = std::getenv("QUARN_SOURCE_DIR");
    // Ends the test here when the variable is unset; going on would look below "/dist/" and report
    // a missing file instead.
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(source) + "/dist/" + id + ".desktop"));
}

TEST(Application, AWaylandDesktopWithXWaylandGetsX11UnlessThePlayerChose)
{
    struct Case {
        const char* wayland;
        const char* display;
        const char* chosen;
        const char* platform;
    };
    // A null stands for an unset variable. An empty QT_QPA_PLATFORM counts as no choice, so the
    // second row still asks for "xcb;wayland", while "wayland" in the third gives null: nothing is
    // asked for.
    const Case cases[] = {
        // WAYLAND_DISPLAY  DISPLAY   QT_QPA_PLATFORM  asked for
        {"wayland-0",       ":0",     nullptr,         "xcb;wayland"},
        {"wayland-0",       ":0",     "",              "xcb;wayland"},
        {"wayland-0",       ":0",     "wayland",       nullptr},
        {"wayland-0",       ":0",     "xcb",           nullptr},
        {"wayland-0",       nullptr,  nullptr,         nullptr},
        {"wayland-0",       "",       nullptr,         nullptr},
        {nullptr,           ":0",     nullptr,         nullptr},
        {"",                ":0",     nullptr,         nullptr},
        {nullptr,           nullptr,  nullptr,         nullptr},
    };
    for (const Case& c : cases) {
        const char* platform = preferred_platform(c.wayland, c.display, c.chosen);
        // EXPECT_STREQ takes two nulls as equal and a null and a string as different, so null can
        // be an expected result.
        EXPECT_STREQ(platform, c.platform) << (c.wayland ? c.wayland : "-") << " " << (c.display ? c.display : "-")
                                           << " " << (c.chosen ? c.chosen : "-");
    }
}

}  // namespace
