// Store tests run in a fresh current directory with every global at its
// start value and the real file writer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/shell.h"
#include "app/start_values.h"
#include "store/atomic_file.h"
#include "tests/support/scratch_dir.h"

using Bytes = std::vector<unsigned char>;

class StoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        scratch = std::make_unique<ScratchDirectory>();
        reset_start_values();
    }
    void TearDown() override
    {
        fileWriter = realWriter;
        scratch.reset();
        reset_start_values();
    }

    std::unique_ptr<ScratchDirectory> scratch;
    decltype(fileWriter) const realWriter = fileWriter;
};
