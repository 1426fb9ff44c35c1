#pragma once

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/entity/ai/village/Villages.h"
#include "world/level/Level.h"

#include <memory>
#include <utility>

// Stands other village records in for the level's own while it lives; the
// level's own come back at the end, as its saved-data storage still names
// them.
class ScopedVillages {
public:
    explicit ScopedVillages(Level& level) : level(level) {}
    ~ScopedVillages() {
        if (replaced) {
            level.villages = std::move(original);
        }
    }
    ScopedVillages(const ScopedVillages&) = delete;
    ScopedVillages& operator=(const ScopedVillages&) = delete;

    // New records (none: no villages at all).
    void replace(std::unique_ptr<Villages> records) {
        if (!replaced) {
            original = std::move(level.villages);
            replaced = true;
        }
        level.villages = std::move(records);
    }
    // New records holding one village centred on `centre` with this radius,
    // tick and a door at the centre whose inside is 2 along x.
    Village& one(const TilePos& centre, int radius, int tick = 0) {
        auto entry = std::make_unique<CompoundTag>();
        entry->putInt("Radius", radius);
        entry->putInt("Tick", tick);
        entry->putInt("CX", centre.x);
        entry->putInt("CY", centre.y);
        entry->putInt("CZ", centre.z);
        auto doors = std::make_unique<ListTag>();
        auto door = std::make_unique<CompoundTag>();
        door->putInt("X", centre.x);
        door->putInt("Y", centre.y);
        door->putInt("Z", centre.z);
        door->putInt("IDX", 2);
        doors->add(std::move(door));
        entry->put("Doors", std::move(doors));
        auto list = std::make_unique<ListTag>();
        list->add(std::move(entry));
        CompoundTag all;
        all.put("Villages", std::move(list));
        replace(std::make_unique<Villages>(level));
        level.villages->load(all);
        return *level.villages->getVillages().front();
    }

private:
    Level& level;
    std::unique_ptr<Villages> original;
    bool replaced = false;
};
