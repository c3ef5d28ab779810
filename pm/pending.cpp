// Calls declared in os2.h whose real implementation is being built. Each
// answers as the call does when it fails, so the game runs without the
// feature. An engineer who builds a call deletes it from this file.
#include "pm/os2.h"
