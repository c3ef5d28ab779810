// The two object lists and their fatal error reports.
#include "objects/lists.h"

#include <cstdio>
#include <cstdlib>

ObjectList worldList = {nullptr};
ObjectList effectList = {nullptr};
// Raised for each node linked and lowered for each node freed, whichever list it is in.
LONG nodeCount = 0;

namespace {

struct ListErrorText {
    LONG kind;
    const char* format;
};

// Kind, then the format that the function and object names are filled into.
constexpr ListErrorText listErrorTexts[] = {
    {1, "Malloc error in function [%s] : object [%s]"},
    {2, "End of LList in function [%s] : object ID not found"},
};

constexpr ULONG listErrorExitStatus = 1;

}  // namespace

// An unknown kind shows nothing. The function only reports; add_list and delete_list end the
// process themselves afterwards.
void list_error(LONG kind, const char* function, const char* object)
{
    const char* format = nullptr;
    for (const ListErrorText& entry : listErrorTexts) {
        if (entry.kind == kind) {
            format = entry.format;
        }
    }
    if (format == nullptr) {
        return;
    }
    char text[200];
    if (kind == 1) {
        std::snprintf(text, sizeof text, format, function, object);
    } else {
        // The format of kind 2 has a single placeholder, so the object name is not used.
        std::snprintf(text, sizeof text, format, function);
    }
    WinMessageBox(HWND_DESKTOP, errorBoxOwner, text, "LList Error", 0, MB_OK | MB_ICONEXCLAMATION);
}

void add_list(GameObject* object, ObjectList* list)
{
    // Nodes are released with std::free, so whatever objectAllocator points to must return memory
    // that free accepts.
    auto* node = static_cast<ObjectNode*>(objectAllocator(sizeof(ObjectNode)));
    if (node == nullptr) {
        list_error(1, "add_list", "node");
        // Ends the process, so the null node is never written to below.
        DosExit(EXIT_PROCESS, listErrorExitStatus);
    }
    node->object = object;
    // Adding A and then B leaves B, A; the old head must be saved here before it is replaced.
    node->next = list->head;
    list->head = node;
    ++nodeCount;
}

void delete_list(GameObject* object, ObjectList* list)
{
    // Walk the links themselves so that unlinking the head needs no special case.
    for (ObjectNode** link = &list->head; *link != nullptr; link = &(*link)->next) {
        ObjectNode* node = *link;
        if (node->object == object) {
            *link = node->next;
            // The link already skips this node, so the list is whole when its memory goes. The
            // object stays alive for the caller, as expire_object destroys it after this call.
            std::free(node);
            --nodeCount;
            return;
        }
    }
    list_error(2, "delete_list", "");
    DosExit(EXIT_PROCESS, listErrorExitStatus);
}

void free_list(ObjectNode* first)
{
    ObjectNode* node = first;
    while (node != nullptr) {
        // Read before the node is freed, since its next field is gone afterwards.
        ObjectNode* next = node->next;
        // The object goes with its node, so an object must not be linked twice, in one list or
        // across both.
        destroy_object(node->object);
        std::free(node);
        --nodeCount;
        node = next;
    }
}

void clear_lists()
{
    free_list(worldList.head);
    // free_list leaves the head pointing at freed memory; clearing it makes the list empty and
    // ready for add_list.
    worldList.head = nullptr;
    free_list(effectList.head);
    effectList.head = nullptr;
}
