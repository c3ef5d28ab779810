// The two object lists: singly linked, newest first, with one node count.
#pragma once

#include "objects/object.h"

struct ObjectNode {
    GameObject* object;
    ObjectNode* next;
};

struct ObjectList {
    ObjectNode* head;  // nullptr when empty
};

extern ObjectList worldList;   // ship, rocks, enemies, shots, pickups
extern ObjectList effectList;  // particles, debris, glyphs, shield outline
extern LONG nodeCount;         // nodes in both lists together

// Links `object` in front of `list`. A failed node allocation shows the
// "LList Error" box and ends the process with status 1.
void add_list(GameObject* object, ObjectList* list);
// Unlinks the first node carrying `object` (the object is not destroyed).
// An object that is not in the list is fatal like a failed allocation.
void delete_list(GameObject* object, ObjectList* list);
// Destroys every object and node from `first` to the tail; heads are untouched.
void free_list(ObjectNode* first);
// Frees both lists and empties their heads.
void clear_lists();
// Shows the list error box of `kind` (1 allocation, 2 not found); returns
// after it is closed.
void list_error(LONG kind, const char* function, const char* object);
