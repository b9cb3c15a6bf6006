#pragma once
// The package table lives with the scene (scene/package_table.h).

#include "scene/package_table.h"
