#pragma once

#include "support/GoalWorld.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingPacketSender.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Inventory.h"
#include "world/item/ItemInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A GoalWorld (stone floor at y 63, chunks -1..1) with every item
// registered, the level's packets recorded and a survival player standing
// at (8.5, 64, 8.5), for the tests of the farm animals and the squid.
class FarmWorld : public testing::Test {
protected:
    void SetUp() override {
        ItemTestEnvironment::registerItems();
        world.level.packetSender = &sender;
        player = &world.addPlayer(Vec3(8.5f, GoalWorld::kFeet, 8.5f));
    }

    // The player holds `stack` in its selected slot.
    void hold(const ItemInstance& stack) {
        ItemInstance copy = stack;
        player->inventory.setItem(Inventory::kLinkCount + 3, &copy);
        player->inventory.linkSlot(0, Inventory::kLinkCount + 3); // false when linked already
        player->inventory.selectedSlot = 0;
        ASSERT_NE(player->getSelectedItem(), nullptr);
    }
    // The entities of `type` the level holds and has not removed.
    std::vector<Entity*> found(EntityType type) {
        std::vector<Entity*> out;
        for (auto& [pos, chunk] : world.chunks->chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                if (entity->getEntityTypeId() == type && !entity->removed) {
                    out.push_back(entity.get());
                }
            }
        }
        return out;
    }
    // The items dropped: id, aux and count of each item entity.
    struct Drop {
        int id;
        int aux;
        int count;
    };
    std::vector<Drop> drops() {
        std::vector<Drop> out;
        for (Entity* entity : found(ItemEntity::kType)) {
            const ItemInstance& item = static_cast<ItemEntity*>(entity)->item;
            out.push_back({item.getId(), item.getAuxValue(), item.count});
        }
        return out;
    }
    // The drops of one id, counted.
    int dropped(int id) {
        int total = 0;
        for (const Drop& drop : drops()) {
            total += drop.id == id ? drop.count : 0;
        }
        return total;
    }
    // How often the sound was asked for.
    int heard(const std::string& name) const {
        int n = 0;
        for (const std::string& sound : world.effects.soundNames()) {
            n += sound == name ? 1 : 0;
        }
        return n;
    }
    // Takes every item entity away.
    void clearDrops() {
        for (Entity* entity : found(ItemEntity::kType)) {
            entity->remove();
        }
    }

    GoalWorld world;
    RecordingPacketSender sender;
    TestPlayer* player = nullptr;
};
