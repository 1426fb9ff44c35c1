#pragma once

#include "support/GoalWorld.h"
#include "support/RecordingPacketSender.h"
#include "support/ScopedItem.h"
#include "support/TelemetryLog.h"
#include "util/Random.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/FoodItem.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/net/LevelPackets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A goal world for the tamable animals: a local player at (4.5, 64, 0.5)
// whose packets (and the level's broadcasts) are recorded, and the items
// the animals react to: raw fish, bones, raw beef (meat, nutrition 3),
// bread (food, not meat) and dye.
class TameWorld {
public:
    static constexpr int32_t kRawFish = 349;
    static constexpr int32_t kBone = 352;
    static constexpr int32_t kDye = 351;
    static constexpr int32_t kBeef = 363;
    static constexpr int32_t kBread = 297;
    static constexpr int32_t kBeefNutrition = 3;

    // Chunks -radius..radius (see GoalWorld); a spawn check needs two rings
    // of chunks around its spot.
    explicit TameWorld(int radius = 1) : world(radius) {
        world.level.packetSender = &sender;
        player = &world.addPlayer(Vec3(4.5f, GoalWorld::kFeet, 0.5f));
        player->local = true;
        TelemetryEvents::localLog().clear();
    }
    ~TameWorld() { world.level.packetSender = nullptr; }

    // The player holds `count` of the item `id` (aux `aux`) in its selected
    // slot.
    ItemInstance& hold(int32_t id, int32_t count = 5, int32_t aux = 0) {
        ItemInstance stack(*Item::items[static_cast<size_t>(id)], count, aux);
        player->inventory.setItem(Inventory::kLinkCount + 3, &stack);
        player->inventory.linkSlot(0, Inventory::kLinkCount + 3);
        player->inventory.selectedSlot = 0;
        ItemInstance* held = player->getSelectedItem();
        EXPECT_NE(held, nullptr);
        return *held;
    }
    void emptyHand() { player->inventory.clearSlot(Inventory::kLinkCount + 3); }

    // The entity events sent for `id`, in order.
    std::vector<int32_t> events(EntityUniqueID id) const {
        std::vector<int32_t> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<EntityEventPacket>()) {
            if (sent->as<EntityEventPacket>()->id == id) {
                out.push_back(sent->as<EntityEventPacket>()->event);
            }
        }
        return out;
    }
    std::vector<const TelemetryEventPacket*> telemetry() const {
        std::vector<const TelemetryEventPacket*> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<TelemetryEventPacket>()) {
            out.push_back(sent->as<TelemetryEventPacket>());
        }
        return out;
    }
    // The "MobInteracted" interaction types recorded for the local player.
    std::vector<std::string> interactions() const {
        TelemetryLog::flush(*player);
        std::vector<std::string> out;
        for (const TelemetryEvents::Event& event : TelemetryEvents::localLog()) {
            if (event.name == "MobInteracted") {
                out.push_back(std::to_string(event.properties["InteractionType"].asUInt()));
            }
        }
        return out;
    }

    // A seed whose generator's first draw is (or, with `divides` false, is
    // not) a multiple of n.
    static uint32_t seedWhoseFirstDraw(uint32_t n, bool divides) {
        for (uint32_t seed = 1;; ++seed) {
            Random random(seed);
            if ((random._genRandInt32() % n == 0) == divides) {
                return seed;
            }
        }
    }

    ScopedItem<Item> fish{kRawFish};
    ScopedItem<Item> bone{kBone};
    ScopedItem<Item> dye{kDye};
    ScopedItem<FoodItem> beef{kBeef, kBeefNutrition, true, 0.3f};
    ScopedItem<FoodItem> bread{kBread, 5, false, 0.6f};
    RecordingPacketSender sender;
    GoalWorld world;
    TestPlayer* player = nullptr;
};
