// Message order of the window layer: creation, size, sent before posted,
// timers, paint, close and quit, stale handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pm/os2.h"
#include "pm/testing.h"
#include "tests/support/pm_fixture.h"

namespace {

struct Seen {
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
};
std::vector<Seen> seen;

MRESULT EXPENTRY RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    seen.push_back({msg, ULONGFROMMP(mp1), ULONGFROMMP(mp2)});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

std::vector<ULONG> messages_of(std::initializer_list<ULONG> interesting)
{
    std::vector<ULONG> result;
    for (const Seen& s : seen)
        for (ULONG m : interesting)
            if (s.msg == m)
                result.push_back(s.msg);
    return result;
}

// Runs the loop until `count` messages were dispatched or WM_QUIT came.
[[maybe_unused]] int pump(int count)
{
    HAB hab = test_anchor_block();
    QMSG qmsg;
    int dispatched = 0;
    while (dispatched < count && WinGetMsg(hab, &qmsg, 0, 0, 0)) {
        WinDispatchMsg(hab, &qmsg);
        ++dispatched;
    }
    return dispatched;
}

class WindowMessages : public testing::Test {
protected:
    void SetUp() override { seen.clear(); }
    void TearDown() override
    {
        if (client)
            close_test_client(client);
    }
    HWND client = 0;
};

TEST_F(WindowMessages, CreateComesDuringCreationThenSizeWithTheClientSize)
{
    client = open_test_client(320, 200, RecordingProc);
    ASSERT_NE(client, 0u);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().msg, static_cast<ULONG>(WM_CREATE));
    std::vector<ULONG> order = messages_of({WM_CREATE, WM_SIZE});
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[1], static_cast<ULONG>(WM_SIZE));
    const Seen* lastSize = nullptr;
    for (const Seen& s : seen)
        if (s.msg == WM_SIZE)
            lastSize = &s;
    EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(lastSize->mp2)), 320);
    EXPECT_EQ(SHORT2FROMMP(MPFROMLONG(lastSize->mp2)), 200);
}

}  // namespace
