/*
 * Checks when the explosive tile turns into a PrimedTnt entity, what fuse it gets, and what
 * happens when that fuse runs out. TntWorld supplies a stone floor with its top tile at y 63 and a
 * way to list primed entities. The tests call the tile's own methods at kAt, just above that
 * floor, and then look at the entities, tiles and sounds that result. Nothing ages a primed entity
 * unless a test calls its tick, so fuses can be read exactly as they were set.
 */
#include "world/level/tile/TntTile.h"

#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ScheduledTicks.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/item/PrimedTnt.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr TileID kTnt = 46;
const FullTile kAir = FullTile::AIR;
const TilePos kAt(8, 64, 8);

const TntTile& tnt() {
    return static_cast<const TntTile&>(*Tile::tiles[kTnt]);
}

// A player holding a stack of its own, standing in the neighbourhood.
class HoldingPlayer : public TestPlayer {
public:
    // The caller's stack is const, so a local copy goes into the inventory. A null stack is
    // skipped, which leaves the player empty-handed; held() dereferences the selected item and is
    // for players given a real stack.
    HoldingPlayer(ChunkNeighborhood& world, const ItemInstance& stack) : TestPlayer(world.level, "igniter", 7) {
        region = world.region.get();
        if (!stack.isNull()) {
            ItemInstance copy(stack);
            inventory.add(copy);
        }
    }
    // The stack in the hand, which the inventory keeps.
    const ItemInstance& held() { return *getSelectedItem(); }
};

class TntWorld {
public:
    TntWorld(ChunkNeighborhood::Options options = {}) : world(options), ticks(world) {
        world.fill({-16, 0, -16}, {31, 63, 31}, FullTile(1, 0));
        world.recalcHeightmaps();
    }
    // Builds a fresh list on each call, so entities primed after an earlier call show up. The
    // pointers are borrowed and must not be deleted.
    std::vector<PrimedTnt*> primed() const {
        std::vector<PrimedTnt*> out;
        for (Entity* entity : ticks.entitiesOfType(PrimedTnt::kType)) {
            out.push_back(static_cast<PrimedTnt*>(entity));
        }
        return out;
    }
    TileSource& region() { return *world.region; }

    // Must stay declared before ticks: members are built in declaration order, and ticks is
    // constructed from world.
    ChunkNeighborhood world;
    ScheduledTicks ticks;
};

} // namespace

TEST(TntTileTest, DestroyedWithTheLitBitItIsPrimedWithTheFullFuseOnTheHostOnly) {
    for (const bool client : {false, true}) {
        SCOPED_TRACE(client);
        TntWorld w({.clientLevel = client});
        EffectsListener effects;
        w.world.level.addListener(effects);
        tnt().destroy(w.region(), kAt.x, kAt.y, kAt.z, 0, nullptr);
        EXPECT_TRUE(w.primed().empty()) << "broken by hand: no light";
        // The data argument alone decides: 0 primes nothing, 1 primes one entity, and on a client
        // level even 1 primes none.
        tnt().destroy(w.region(), kAt.x, kAt.y, kAt.z, 1, nullptr);
        ASSERT_EQ(w.primed().size(), client ? 0u : 1u);
        if (!client) {
            const PrimedTnt& primed = *w.primed()[0];
            EXPECT_EQ(primed.fuse, 80);
            EXPECT_EQ(primed.getPos(), kAt.center());
            EXPECT_FLOAT_EQ(primed.motion.y, 0.2f);
            // The horizontal direction is left open; only the length of the push is fixed, at
            // 0.02.
            EXPECT_NEAR(std::hypot(primed.motion.x, primed.motion.z), 0.02f, 1e-6f);
            // Comparing the whole list also proves that the earlier call with data 0 made no
            // sound.
            EXPECT_EQ(effects.soundNames(), std::vector<std::string>{"random.fuse"});
        }
        w.world.level.removeListener(effects);
    }
}

TEST(TntTileTest, ReachedByAnExplosionItIsPrimedWithAFuseOfTenToTwentyNine) {
    TntWorld w;
    EffectsListener effects;
    w.world.level.addListener(effects);
    // Both start outside 10 to 29, on the far side, so the first entity replaces both.
    int shortest = 100;
    int longest = 0;
    // Exact ends are expected below, so both must turn up. With twenty equally likely fuses, 400
    // draws miss a given one about once in a billion runs.
    for (int i = 0; i < 400; ++i) {
        tnt().wasExploded(w.region(), kAt.x, kAt.y, kAt.z, nullptr);
    }
    for (const PrimedTnt* primed : w.primed()) {
        shortest = std::min(shortest, primed->fuse);
        longest = std::max(longest, primed->fuse);
    }
    EXPECT_EQ(w.primed().size(), 400u);
    EXPECT_EQ(shortest, 10);
    EXPECT_EQ(longest, 29);
    EXPECT_TRUE(effects.sounds.empty()) << "silently";
    w.world.level.removeListener(effects);
}

TEST(TntTileTest, APrimedExplosiveGoesOffWhenItsFuseRunsOutAndSetsOffItsNeighbour) {
    TntWorld w;
    TestEntity igniter(w.region());
    igniter.uniqueId = 42;
    w.region().setTileAndData(kAt.x + 2, kAt.y, kAt.z, FullTile(kTnt, 0), kUpdateAll);
    auto entity = TntTile::createPrimedTnt(w.region(), kAt.x, kAt.y, kAt.z, &igniter);
    EXPECT_EQ(entity->getSourceUniqueId(), 42);
    EXPECT_EQ(entity->getSourceEntityType(), igniter.getEntityTypeId());
    // Taken before the move below, which hands the entity to the level and leaves the local
    // pointer unusable.
    PrimedTnt& primed = *entity;
    ASSERT_TRUE(w.world.level.addEntity(std::move(entity)));
    // Each tick burns one point, so kFuse - 1 ticks leave a fuse of 1 and the entity still
    // present; the next tick sets it off.
    for (int i = 0; i < PrimedTnt::kFuse - 1; ++i) {
        primed.tick();
    }
    EXPECT_FALSE(primed.removed);
    EXPECT_EQ(primed.fuse, 1);
    EXPECT_EQ(w.region().getTile({kAt.x + 2, kAt.y, kAt.z}), kTnt);
    primed.tick();
    EXPECT_TRUE(primed.removed);
    EXPECT_EQ(w.region().getTile({kAt.x + 2, kAt.y, kAt.z}), 0) << "blown up";
    std::vector<PrimedTnt*> next;
    for (PrimedTnt* other : w.primed()) {
        // The spent entity may still be listed, so it is left out by address and only the
        // neighbour's entity remains.
        if (other != &primed) {
            next.push_back(other);
        }
    }
    ASSERT_EQ(next.size(), 1u) << "the neighbour, primed";
    EXPECT_GE(next[0]->fuse, 10);
    EXPECT_LE(next[0]->fuse, 29);
}

TEST(TntTileTest, FlintAndSteelLightsItAndWearsAnythingElseDoesNothing) {
    ScopedItem<Item> flintAndSteel{TntTile::kFlintAndSteel};
    flintAndSteel->setMaxDamage(64);
    ScopedItem<Item> stick{280};
    TntWorld w;
    w.region().setTileAndData(kAt.x, kAt.y, kAt.z, FullTile(kTnt, 0), kUpdateAll);

    HoldingPlayer holdingStick(w.world, ItemInstance(280, 1, 0));
    // Both refused uses come before the lighting one, because a successful use replaces the tile
    // with air and would leave nothing to refuse.
    EXPECT_FALSE(tnt().use(holdingStick, kAt.x, kAt.y, kAt.z));
    HoldingPlayer emptyHanded(w.world, ItemInstance());
    EXPECT_FALSE(tnt().use(emptyHanded, kAt.x, kAt.y, kAt.z));
    EXPECT_EQ(w.region().getTile(kAt), kTnt);

    HoldingPlayer player(w.world, ItemInstance(TntTile::kFlintAndSteel, 1, 0));
    player.uniqueId = 9;
    EXPECT_TRUE(tnt().use(player, kAt.x, kAt.y, kAt.z));
    EXPECT_EQ(w.region().getTileAndData(kAt), kAir);
    EXPECT_EQ(player.held().getAuxValue(), 1) << "one point of wear";
    ASSERT_EQ(w.primed().size(), 1u);
    EXPECT_EQ(w.primed()[0]->owner, 9) << "credited to the player";
    EXPECT_EQ(w.primed()[0]->fuse, 80);
}

TEST(TntTileTest, FacesTakeTheirTextures) {
    TntWorld w;
    EXPECT_EQ(&tnt().getTexture(0), &tnt().bottomTexture);
    EXPECT_EQ(&tnt().getTexture(1), &tnt().topTexture);
    // Addresses are compared, so each face must return the very member and not an equal texture.
    // Faces 2 to 5 share the side texture.
    for (int8_t face = 2; face < 6; ++face) {
        EXPECT_EQ(&tnt().getTexture(face), &tnt().sideTexture);
    }
}
