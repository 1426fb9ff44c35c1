/*
 * Checks an anvil through the whole of its tile data, where the low two bits hold the facing and
 * the bits above them hold the damage step. Each test builds a fresh neighbourhood of chunks and
 * calls the shared tile object directly, then reads back the tiles, entities, opened screens or
 * packets that result. The damage half of the data is followed from item to placed tile, through
 * texture and name, and back into the dropped item. The falling test instead lets scheduled ticks
 * drive the tile and looks at where it lands.
 */
#include "world/level/tile/AnvilTile.h"

#include "support/ChunkNeighborhood.h"
#include "support/RecordingPacketSender.h"
#include "support/ScheduledTicks.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/item/FallingTile.h"
#include "world/entity/item/ItemEntity.h"
#include "world/level/TileSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TileID kAnvil = 145;

// The cast is unchecked, so the entry at kAnvil has to be an AnvilTile. Each test makes its
// ChunkNeighborhood before the first call, even the naming test, which has no other use for one.
const AnvilTile& anvil() {
    return static_cast<const AnvilTile&>(*Tile::tiles[kAnvil]);
}

// A player that writes down the anvil screens it is asked to open.
class AnvilUser : public TestPlayer {
public:
    using TestPlayer::TestPlayer;
    void openAnvil(const TilePos& pos) override { opened.push_back(pos); }
    std::vector<TilePos> opened;
};

} // namespace

TEST(AnvilTileTest, ItFacesAwayFromItsPlacerAndKeepsTheItemsDamage) {
    ChunkNeighborhood world;
    TestEntity placer(*world.region);
    struct Case {
        float yaw;
        int itemData;
        int data;
    };
    const Case cases[] = {
        {0.0f, 0, 1},   {90.0f, 8, 10}, {180.0f, 4, 7}, {270.0f, 0, 0},
        {-90.0f, 8, 8}, {44.0f, 0, 1},  {46.0f, 0, 2},
    };
    // The expected data is the yaw rounded to quarter turns plus one, kept to two bits, with the
    // item's damage bits added. Yaw 180 is two turns, giving facing 3, and item data 4 makes that
    // 7. Yaws 44 and 46 lie on either side of the rounding edge and give 1 and 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        placer.yRot = c.yaw;
        EXPECT_EQ(anvil().getPlacementDataValue(placer, 0, 64, 0, 1, 0.0f, 0.0f, 0.0f, c.itemData), c.data);
    }

    // The drop keeps the damage bits and clears the facing: 10 is 8 + 2 and leaves 8, 7 is 4 + 3
    // and leaves 4.
    EXPECT_EQ(anvil().getSpawnResourcesAuxValue(10), 8);
    EXPECT_EQ(anvil().getSpawnResourcesAuxValue(7), 4);
    world.region->setTileAndData(4, 64, 4, FullTile(kAnvil, 10), kUpdateAll);
    anvil().spawnResources(*world.region, 4, 64, 4, 10, 1.0f, 0);
    std::vector<int> drops;
    for (const auto& entity : world.chunk(0, 0).entities) {
        if (entity->getEntityTypeId() == ItemEntity::kType) {
            const ItemInstance& item = static_cast<const ItemEntity&>(*entity).item;
            // Id and aux value are packed into one number so that a single comparison covers both;
            // 145 with aux 8 becomes 14508. Comparing the whole vector also proves that just one
            // item dropped.
            drops.push_back(item.getId() * 100 + item.getAuxValue());
        }
    }
    EXPECT_EQ(drops, std::vector<int>{kAnvil * 100 + 8}) << "a very damaged anvil, facing lost";
}

TEST(AnvilTileTest, OnlyTheTopFaceOfTheTopBoxShowsTheDamage) {
    ChunkNeighborhood world;
    const AnvilTile& a = anvil();
    struct Case {
        int8_t face;
        int data;
        int part;
        const TextureUVSet* texture;
    };
    // The damage step is data >> 2, so 5 picks texture 1 and 10 picks texture 2. Data 12 gives
    // step 3, which has no top texture and falls back to the base one. The remaining rows keep
    // step 2 but change the face or the part.
    const Case cases[] = {
        {1, 0, 3, &a.topTextures[0]}, {1, 5, 3, &a.topTextures[1]}, {1, 10, 3, &a.topTextures[2]},
        {1, 12, 3, &a.baseTexture},   {0, 8, 3, &a.baseTexture},    {2, 8, 3, &a.baseTexture},
        {1, 8, 2, &a.baseTexture},    {1, 8, 0, &a.baseTexture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.face) << " " << c.data << " " << c.part);
        // Addresses are compared, not contents, so two textures with equal coordinates can't pass
        // for each other.
        EXPECT_EQ(&a.getTexture(c.face, c.data, c.part), c.texture);
    }
    // Without a part argument the base texture is returned, even for the top face of a damaged
    // anvil.
    EXPECT_EQ(&a.getTexture(1, 8), &a.baseTexture);
    EXPECT_EQ(Tile::translucency[kAnvil], -1.0f);
}

TEST(AnvilTileTest, UsingItOpensTheAnvilScreenOnTheHostAndIsHandledOnBothSides) {
    for (const bool client : {false, true}) {
        SCOPED_TRACE(client);
        ChunkNeighborhood world({.clientLevel = client});
        AnvilUser player(world.level, "smith", 1);
        // The result is true on the client as well, although no screen is opened there.
        EXPECT_TRUE(anvil().use(player, 3, 64, 5));
        const std::vector<TilePos> expected =
            client ? std::vector<TilePos>() : std::vector<TilePos>{{3, 64, 5}};
        EXPECT_EQ(player.opened, expected);
    }
}

TEST(AnvilTileTest, AFallenAnvilLandsWithItsSound) {
    ChunkNeighborhood world;
    RecordingPacketSender sender;
    world.level.packetSender = &sender;
    ScheduledTicks ticks(world);
    // Solid ground up to y 63 makes y 64 the landing cell for the anvil placed at y 70.
    world.fill({-16, 0, -16}, {31, 63, 31}, FullTile(1, 0));
    world.recalcHeightmaps();
    // Data 6 is facing 2 with damage step 1, the values that the checks after landing start from.
    world.region->setTileAndData(8, 70, 8, FullTile(kAnvil, 6), kUpdateAll);
    EXPECT_TRUE(anvil().hurtsWhenFalling());
    // The loop ends as soon as the anvil is a tile again in the landing cell. The limit of 200
    // ticks turns a fall that never lands into a failed check and not an endless loop.
    for (int i = 0; i < 200 && world.region->getTile({8, 64, 8}) != kAnvil; ++i) {
        ticks.run(1, true);
    }
    // The six-block fall may have worn it a step; its facing stays.
    const FullTile landed = world.region->getTileAndData({8, 64, 8});
    EXPECT_EQ(landed.id, kAnvil);
    EXPECT_EQ(landed.data & 3, 2);
    // Wear can only raise the step, so the test accepts the starting step 1 or more and does not
    // depend on chance.
    EXPECT_GE(landed.data >> 2, 1);
    const std::vector<const RecordingPacketSender::Sent*> events = sender.of<LevelEventPacket>();
    // This has to be an ASSERT because the next line reads the first element.
    ASSERT_EQ(events.size(), 1u);
    const auto* packet = events[0]->as<LevelEventPacket>();
    EXPECT_EQ(packet->eventId, 1022);
    EXPECT_EQ(packet->pos, Vec3(8.0f, 64.0f, 8.0f));
    // The sender is declared after the world and so is destroyed before it; clearing the pointer
    // keeps the level from holding a dead sender while it is torn down.
    world.level.packetSender = nullptr;
}

TEST(AnvilTileTest, NamesByDamage) {
    ChunkNeighborhood world;
    const ItemInstance intact(kAnvil, 1, 0);
    const ItemInstance slightly(kAnvil, 1, 4);
    const ItemInstance very(kAnvil, 1, 8);
    // Aux 12 is damage step 3, beyond the three named states, and falls back to the intact name.
    const ItemInstance odd(kAnvil, 1, 12);
    EXPECT_EQ(anvil().getName(&intact), "tile.anvil.intact.name");
    EXPECT_EQ(anvil().getName(&slightly), "tile.anvil.slightlyDamaged.name");
    EXPECT_EQ(anvil().getName(&very), "tile.anvil.veryDamaged.name");
    EXPECT_EQ(anvil().getName(&odd), "tile.anvil.intact.name");
}
