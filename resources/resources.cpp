#include "pm/resource.h"

const ResourceDirectory programResources = {nullptr, 0, nullptr, 0, nullptr, 0};
