/*
 * Checks the list functions that hold the game objects, for order, node counting and fatal errors.
 * Objects come from make_shot, are linked with add_list and are read back through visit, newest
 * first. The tests watch nodeCount beside the links, since adding and freeing must move it by one
 * for each node. Calls that end the program run in death tests, where report_box prints the
 * message box to stderr for matching.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/lists.h"
#include "objects/shapes.h"
#include "objects_test_util.h"
#include "pm/dlg/testing.h"

namespace {

// The shots are alike in all their fields; the tests tell them apart by address alone.
GameObject* make_shot()
{
    return create_object(TYPE_SHOT, 100, 100, 0, 0.0f, DRAW_SEGMENTS, 10, CLR_PINK, shotShape, 2);
}

// Returns the pointers in link order, so a single comparison checks order, length and membership
// together.
std::vector<GameObject*> visit(const ObjectList& list)
{
    std::vector<GameObject*> seen;
    for (ObjectNode* node = list.head; node != nullptr; node = node->next) {
        seen.push_back(node->object);
    }
    return seen;
}

}  // namespace

using Lists = ObjectsTest;

TEST_F(Lists, NewestIsVisitedFirst)
{
    GameObject* first = make_shot();
    add_list(first, &worldList);
    EXPECT_EQ(nodeCount, 1);
    EXPECT_EQ(worldList.head->next, nullptr);

    GameObject* second = make_shot();
    GameObject* third = make_shot();
    add_list(second, &worldList);
    add_list(third, &worldList);
    EXPECT_EQ(visit(worldList), (std::vector<GameObject*>{third, second, first}));
    EXPECT_EQ(nodeCount, 3);
}

TEST_F(Lists, DeleteUnlinksHeadMiddleAndOnlyNode)
{
    GameObject* a = make_shot();
    GameObject* b = make_shot();
    GameObject* c = make_shot();
    add_list(a, &worldList);
    add_list(b, &worldList);
    add_list(c, &worldList);  // c, b, a

    // b has a neighbour on both sides, so c must be linked on to a. Deleting c next moves the head
    // itself, and deleting a last leaves the head null.
    delete_list(b, &worldList);
    EXPECT_EQ(visit(worldList), (std::vector<GameObject*>{c, a}));
    delete_list(c, &worldList);
    EXPECT_EQ(visit(worldList), (std::vector<GameObject*>{a}));
    delete_list(a, &worldList);
    EXPECT_EQ(worldList.head, nullptr);
    EXPECT_EQ(nodeCount, 0);
    // The objects are the caller's again.
    destroy_object(a);
    destroy_object(b);
    destroy_object(c);
}

TEST_F(Lists, ObjectListedTwiceLosesTheNodeNearerTheHead)
{
    GameObject* a = make_shot();
    GameObject* b = make_shot();
    add_list(a, &effectList);
    add_list(b, &effectList);
    add_list(a, &effectList);  // a, b, a

    delete_list(a, &effectList);
    // This order tells the two nodes of a apart: removing the older one would have left a, b.
    EXPECT_EQ(visit(effectList), (std::vector<GameObject*>{b, a}));
    EXPECT_EQ(nodeCount, 2);
}

TEST_F(Lists, FreeListOfAnEmptyListChangesNothing)
{
    // A count other than 0 shows that a null list neither lowers nor resets it.
    nodeCount = 4;
    free_list(nullptr);
    EXPECT_EQ(nodeCount, 4);
    nodeCount = 0;
}

TEST_F(Lists, ClearListsEmptiesBothHeads)
{
    for (int i = 0; i < 5; ++i) {
        add_list(make_shot(), &worldList);
    }
    for (int i = 0; i < 7; ++i) {
        add_list(make_shot(), &effectList);
    }
    // The count is now 5 + 7 + 100 = 112. Ending at 100 proves that it drops by one per node and
    // is not simply set to 0.
    nodeCount += 100;  // other counts are not the lists' business
    clear_lists();
    EXPECT_EQ(worldList.head, nullptr);
    EXPECT_EQ(effectList.head, nullptr);
    EXPECT_EQ(nodeCount, 100);
}

TEST_F(Lists, FreeListLeavesTheHeadAlone)
{
    add_list(make_shot(), &worldList);
    add_list(make_shot(), &worldList);
    ObjectNode* second = worldList.head->next;
    // Cuts the chain before it is freed, so that worldList ends at its first node and keeps no
    // link to freed memory.
    worldList.head->next = nullptr;
    free_list(second);
    EXPECT_EQ(nodeCount, 1);
    ASSERT_NE(worldList.head, nullptr);
}

using ListsDeathTest = Lists;

TEST_F(ListsDeathTest, DeletingAnUnlistedObjectIsFatal)
{
    GameObject* stray = make_shot();
    add_list(make_shot(), &worldList);
    // The statement runs in a child process, so stray still exists here afterwards. The closing 20
    // is the box style, which report_box prints in hexadecimal.
    EXPECT_EXIT(
        {
            PmSetMessageBoxAnswer(report_box);
            delete_list(stray, &worldList);
        },
        ::testing::ExitedWithCode(1),
        "box\\[LList Error\\|End of LList in function \\[delete_list\\] : object ID not found\\|20\\]");
    EXPECT_EXIT(
        {
            PmSetMessageBoxAnswer(report_box);
            delete_list(stray, &effectList);  // empty list
        },
        ::testing::ExitedWithCode(1), "End of LList in function \\[delete_list\\]");
    destroy_object(stray);
}

TEST_F(ListsDeathTest, FailedNodeAllocationIsFatal)
{
    GameObject* shot = make_shot();
    // The failing allocator is installed only in the child. The shot is made beforehand, so the
    // node is the first allocation to fail.
    EXPECT_EXIT(
        {
            PmSetMessageBoxAnswer(report_box);
            fail_allocation(1);
            add_list(shot, &worldList);
        },
        ::testing::ExitedWithCode(1),
        "box\\[LList Error\\|Malloc error in function \\[add_list\\] : object \\[node\\]\\|20\\]");
    destroy_object(shot);
}

TEST_F(Lists, ListErrorReturnsAfterTheBox)
{
    PmSetMessageBoxAnswer(report_box);
    testing::internal::CaptureStderr();
    list_error(1, "add_list", "node");
    // Code 3 shows no box, which is why the captured text holds only the first call's line.
    list_error(3, "nothing", "shown");
    const std::string shown = testing::internal::GetCapturedStderr();
    // TearDown does not reset the box answer, so it is done here.
    PmSetMessageBoxAnswer(nullptr);
    EXPECT_EQ(shown, "box[LList Error|Malloc error in function [add_list] : object [node]|20]\n");
}
