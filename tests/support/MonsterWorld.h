#pragma once

#include "support/GoalWorld.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingPacketSender.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/goal/Goal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/item/ItemInstance.h"
#include "world/level/LightLayer.h"
#include "world/level/chunk/LevelChunk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A monster of kind T that writes down the items it drops instead of
// dropping them.
template <typename T>
class DropRecorder : public T {
public:
    using T::T;

    struct Drop {
        int32_t id;
        int32_t count;
        int32_t aux;
        float yOffset;
    };

    ItemEntity* spawnAtLocation(const ItemInstance& item, float yOffset) override {
        drops.push_back({item.getId(), item.count, item.aux, yOffset});
        return nullptr;
    }
    using T::spawnAtLocation;

    int32_t count(int32_t id) const {
        int32_t n = 0;
        for (const Drop& drop : drops) {
            n += drop.id == id ? drop.count : 0;
        }
        return n;
    }

    std::vector<Drop> drops;
};

// The sender comes first so that it outlives the level.
struct MonsterWorldSender {
    RecordingPacketSender sender;
};

// GoalWorld with the item registry, a recording packet sender for the
// level and its players (made after), and a hand on the stored light.
class MonsterWorld : public MonsterWorldSender, public GoalWorld {
public:
    MonsterWorld() {
        ItemTestEnvironment::registerItems();
        dimension->updateLightRamp();
        level.packetSender = &sender;
    }
    ~MonsterWorld() { level.packetSender = nullptr; }

    // Stored sky light over the inclusive box (within chunk 0, 0 and its
    // neighbours).
    void skyLight(const TilePos& min, const TilePos& max, Brightness value) {
        for (int x = min.x; x <= max.x; ++x) {
            for (int z = min.z; z <= max.z; ++z) {
                for (int y = min.y; y <= max.y; ++y) {
                    LevelChunk* chunk = chunks->getExistingChunk(ChunkPos(x >> 4, z >> 4));
                    if (chunk != nullptr) {
                        chunk->setBrightness(LightLayer::Sky, ChunkTilePos(TilePos(x, y, z)), value);
                    }
                }
            }
        }
    }

    // The goal words of a list's entries with their priorities.
    static std::vector<std::pair<int32_t, std::string>> goals(const PrioritizedGoalList& list) {
        std::vector<std::pair<int32_t, std::string>> out;
        for (const auto& entry : list.getEntries()) {
            std::string words;
            entry.goal->appendDebugInfo(words);
            out.emplace_back(entry.priority, words);
        }
        return out;
    }

    // A seed of a mob's own generator whose first draws pass `test`.
    template <typename Test>
    static uint32_t seedWhere(Test test) {
        for (uint32_t seed = 1;; ++seed) {
            Random random(seed);
            if (test(random)) {
                return seed;
            }
        }
    }
};
