#pragma once

#include "nbt/CompoundTag.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/saveddata/SavedData.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A cluster of doors villagers have seen.
//
// Stand-in until villages exist: only who attacked the village and how the
// players stand with it.
class Village {
public:
    explicit Village(Level& level) : level(&level) {}

    void addAggressor(Mob& mob) {
        const EntityUniqueID id = mob.getOrCreateUniqueID();
        for (std::pair<EntityUniqueID, int32_t>& entry : aggressors) {
            if (entry.first == id) {
                entry.second = tick;
                return;
            }
        }
        aggressors.emplace_back(id, tick);
    }
    // The recorded aggressor nearest to `to`; the later of equally near ones.
    Mob* getClosestAggressor(Mob& to) {
        Mob* best = nullptr;
        float bestDistance = 0.0f;
        for (const std::pair<EntityUniqueID, int32_t>& entry : aggressors) {
            auto* mob = dynamic_cast<Mob*>(level->getEntity(entry.first, false));
            if (mob == nullptr) {
                continue;
            }
            const float distance = mob->pos.distanceToSqr(to.pos);
            if (best == nullptr || distance <= bestDistance) {
                best = mob;
                bestDistance = distance;
            }
        }
        return best;
    }
    // Of the players with a standing below -14, the nearest to `to`.
    Player* getClosestBadStandingPlayer(Mob& to) {
        Player* best = nullptr;
        float bestDistance = 0.0f;
        for (const auto& [name, standing] : standings) {
            Player* player = standing < -14 ? level->getPlayer(name) : nullptr;
            if (player == nullptr) {
                continue;
            }
            const float distance = player->pos.distanceToSqr(to.pos);
            if (best == nullptr || distance <= bestDistance) {
                best = player;
                bestDistance = distance;
            }
        }
        return best;
    }
    int32_t getStanding(const std::string& name) const {
        const auto found = standings.find(name);
        return found != standings.end() ? found->second : 0;
    }
    int32_t modifyStanding(const std::string& name, int32_t delta) {
        const int32_t value = std::clamp(getStanding(name) + delta, -30, 10);
        standings[name] = value;
        return value;
    }

    Level* level;
    int32_t tick = 0;
    std::unordered_map<std::string, int32_t> standings;
    std::vector<std::pair<EntityUniqueID, int32_t>> aggressors;
};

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
