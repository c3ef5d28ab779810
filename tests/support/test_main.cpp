// The entry point of every test program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pm/os2.h"
#include "tests/support/modal_watchdog.h"

// Defaults that the sanitizer runtimes read at start-up, so that a test
// program run on its own, not only through the test script, reports only our
// own faults. Without the sanitizers these functions are never called. They
// live here because this file is always linked.
extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Memory that system libraries keep for the life of the process.
const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"  // font caches
           "leak:libX11.so\n"         // display connection data
           "leak:libxcb.so\n"
           "leak:libdbus-1.so\n"      // the session bus connection
           "leak:libSDL2\n"           // joystick driver tables
           "leak:libpulse.so\n"       // SDL's sound through PulseAudio, whose
           "leak:libpulsecommon\n";   // allocator hides SDL from the stack
}

}

int main(int argc, char** argv)
{
    // Tests never need a screen; they run on the toolkit's offscreen platform
    // unless the caller asks for another.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The game plays its sounds on SDL's null device, whose thread mixes as a
    // real one would, unless a test or the caller names another: tests are
    // never heard.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    install_modal_watchdog();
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
