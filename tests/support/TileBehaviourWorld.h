#pragma once

#include "support/ChunkNeighborhood.h"
#include "support/RecordingListener.h"
#include "support/RecordingPacketSender.h"
#include "support/ScopedItem.h"
#include "support/TestPlayer.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A hosted level of 3 by 3 post-processed chunks around the origin with a
// stone floor at y 63, a survival player standing on it at (0.5, 64, 0.5),
// a packet sender that keeps the level's broadcasts, a listener of the
// level, and plain item forms for the items that tiles drop (the item
// registry fills none yet).
class TileBehaviourWorld {
public:
    struct Drop {
        int id;
        int count;
        int aux;
        bool operator==(const Drop&) const = default;
    };

    explicit TileBehaviourWorld(const ChunkNeighborhood::Options& options = ChunkNeighborhood::Options())
        : world(options), player(addPlayer<TestPlayer>("player", 1, Vec3(0.5f, 64.0f, 0.5f))) {
        for (int id : {263, 264, 287, 323, 324, 330, 331, 337, 340, 348, 351, 355, 388, 397, 406}) {
            if (Item::items[static_cast<size_t>(id)] == nullptr) {
                items.push_back(std::make_unique<ScopedItem<Item>>(id));
            }
        }
        world.level.packetSender = &sender;
        world.level.addListener(listener);
        world.fill({-16, 63, -16}, {31, 63, 31}, {1, 0});
    }
    ~TileBehaviourWorld() { world.level.removeListener(listener); }
    TileBehaviourWorld(const TileBehaviourWorld&) = delete;
    TileBehaviourWorld& operator=(const TileBehaviourWorld&) = delete;

    // A player of the level, in its list, standing at `feet` in the region.
    template <class P, class... Args>
    P& addPlayer(std::string name, uint64_t guid, const Vec3& feet, Args&&... args) {
        auto made = std::make_unique<P>(world.level, std::move(name), guid, std::forward<Args>(args)...);
        made->region = world.region.get();
        made->setPos(feet);
        return static_cast<P&>(world.level.addPlayer(std::move(made)));
    }

    TileSource& region() { return *world.region; }
    // Writes straight into the chunk: no behaviour runs, nobody is told.
    void put(const TilePos& pos, FullTile tile) { world.fill(pos, pos, tile); }
    // Writes through the region with flags 3: placement, removal and the
    // neighbours' reactions run.
    void set(const TilePos& pos, FullTile tile) { world.region->setTileAndData(pos, tile, kUpdateAll); }
    FullTile at(const TilePos& pos) { return world.region->getTileAndData(pos); }
    // Runs the tile's reaction to a change of its neighbour at `from`.
    void poke(const TilePos& pos, const TilePos& from) {
        const FullTile there = at(pos);
        if (const Tile* tile = Tile::tiles[there.id]) {
            tile->neighborChanged(*world.region, pos.x, pos.y, pos.z, from.x, from.y, from.z);
        }
    }

    // The stacks of the item entities in the chunks, in no set order.
    std::vector<Drop> drops() const {
        std::vector<Drop> out;
        for (const auto& [pos, chunk] : world.chunks.chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                if (entity->getEntityTypeId() != ItemEntity::kType) {
                    continue;
                }
                const ItemInstance& stack = static_cast<const ItemEntity&>(*entity).item;
                out.push_back({stack.getId(), stack.count, stack.aux});
            }
        }
        return out;
    }
    // The level events broadcast so far, of one id.
    std::vector<const LevelEventPacket*> levelEvents(int16_t id) const {
        std::vector<const LevelEventPacket*> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<LevelEventPacket>()) {
            const auto* event = sent->as<LevelEventPacket>();
            if (event->eventId == id) {
                out.push_back(event);
            }
        }
        return out;
    }

    std::vector<std::unique_ptr<ScopedItem<Item>>> items;
    RecordingPacketSender sender;
    RecordingListener listener;
    ChunkNeighborhood world;
    // Owned by the level.
    TestPlayer& player;
};
