#pragma once

#include "nbt/CompoundTag.h"
#include "world/level/saveddata/SavedData.h"

class Level;

// The villages of a level, saved under "villages".
//
// Stand-in until villages exist: it keeps the record it loaded and writes it
// back unchanged, so that a world's villages survive being opened here.
//
// Main (user-interface) thread only.
class Villages : public SavedData {
public:
    static constexpr const char* kId = "villages";

    explicit Villages(Level& level) : SavedData(kId), level(&level) {}

    void load(const CompoundTag& tag) override { record = tag.copyTo(); }
    void save(CompoundTag& tag) override { tag = record.copyTo(); }
    // Once per host tick.
    void tick() {}

    Level* level;
    CompoundTag record;
};
