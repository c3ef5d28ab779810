// Helpers shared by the object tests: list clean-up, counting random draws,
// an allocator that fails on request and a message box that reports itself.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "objects/lists.h"
#include "objects/object.h"
#include "objects/random.h"
#include "objects/trig.h"
#include "pm/os2.h"

// Every test starts and ends with empty lists, the normal shifts and tables.
class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_trig_tables();
        clear_lists();
        nodeCount = 0;
        seed_random(1);
    }
    void TearDown() override
    {
        clear_lists();
        nodeCount = 0;
        objectAllocator = std::malloc;
    }
};

// How many random numbers `work` draws, found by where the sequence resumes.
inline int random_draws(const std::function<void()>& work, ULONG seed = 4242)
{
    seed_random(seed);
    work();
    const LONG after = next_random();
    seed_random(seed);
    for (int k = 0; k < 100000; ++k) {
        if (next_random() == after) {
            return k;
        }
    }
    return -1;
}

// Allocator that fails from the `failAt`-th call on (1-based).
inline int allocationsLeft = 0;
inline void* failing_allocator(std::size_t size)
{
    if (--allocationsLeft <= 0) {
        return nullptr;
    }
    return std::malloc(size);
}
inline void fail_allocation(int failAt)
{
    allocationsLeft = failAt;
    objectAllocator = failing_allocator;
}

// Prints each box as "box[caption|text|style]" on stderr, where a death test
// can match it, and answers OK.
inline ULONG report_box(PCSZ text, PCSZ caption, ULONG style)
{
    std::fprintf(stderr, "box[%s|%s|%lx]\n", caption, text, static_cast<unsigned long>(style));
    std::fflush(stderr);
    return MBID_OK;
}
