// The real main window on the layer, opened afresh for each test in an empty
// current directory, with every game global at its start value.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "pm/os2.h"
#include "tests/support/scratch_dir.h"

class ShellTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs in the test's empty directory before the window is created: the
    // place to put the files the program is to find.
    virtual void prepare_files() {}

    std::unique_ptr<ScratchDirectory> scratch;
};

// One frame tick, as the frame timer would deliver it.
void tick(int count = 1);
// A menu command, as the menu would post it, handled at once.
void command(USHORT id);
// WM_SETFOCUS of the client.
void set_focus(bool gained);
// Dispatches what is queued, toolkit events included, until nothing is left.
void pump_messages();
// A key pressed and released on the main window, as the toolkit delivers
// it; then what it queued is dispatched.
void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = QString());

bool item_checked(USHORT id);
bool item_disabled(USHORT id);
std::string item_text(USHORT id);
// Ids of the checked items among first..last.
std::string checked_among(USHORT first, USHORT last);
