/*
 * Opens and closes game clients of a chosen size and hands out mapped presentation spaces, keeping
 * the game's global client window in step.
 */
#include "tests/large_screen/field_fixture.h"

#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "objects/trig.h"
#include "pm/gpi/testing.h"
#include "tests/support/pm_fixture.h"

HWND open_field(LONG width, LONG height)
{
    build_trig_tables();
    const HWND client = open_test_client(width, height);
    SIZEL size{};
    EXPECT_TRUE(PmQuerySurfaceSize(client, &size));
    EXPECT_EQ(size.cx, width);
    EXPECT_EQ(size.cy, height);
    // With two clients open, the game's client is the one opened last.
    clientWindow = client;
    clientWidth = USHORT(width);
    clientHeight = USHORT(height);
    return client;
}

void close_field(HWND client)
{
    close_test_client(client);
    clientWindow = NULLHANDLE;
}

HPS field_ps(HWND client)
{
    return prepare_surface(WinGetPS(client));
}
