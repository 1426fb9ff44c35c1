#pragma once

#include "client/gui/screens/Screen.h"
#include "world/level/storage/WorldSummary.h"

#include <cstdint>

// Converts an old limited world into an infinite one, after a backup.
//
// Stand-in until the conversion screen exists: the world and its storage version.
class MakeInfiniteScreen : public Screen {
public:
    MakeInfiniteScreen(const WorldSummary& world, int32_t storageVersion)
        : world(world), storageVersion(storageVersion) {}

    WorldSummary world;
    int32_t storageVersion;
};
