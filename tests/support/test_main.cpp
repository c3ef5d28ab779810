// The entry point of every test program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pm/os2.h"

int main(int argc, char** argv)
{
    // Tests never need a screen; they run on the toolkit's offscreen platform
    // unless the caller asks for another.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    // The toolkit runs threads of its own; a death test must start afresh
    // rather than fork a copy of them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int result = RUN_ALL_TESTS();
    // Windows kept open across tests are destroyed with the layer, so that the
    // leak check at exit sees only real leaks.
    if (HAB hab = WinQueryAnchorBlock(HWND_DESKTOP))
        WinTerminate(hab);
    return result;
}
