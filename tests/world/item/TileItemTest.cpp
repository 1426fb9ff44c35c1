/*
 * Checks placing tiles from items, first by calling placeOn on a test world and then through a
 * player with ItemInstance::useOn. The second path adds the player's region, abilities and
 * adventure settings, and the step sound heard by listeners. Variant items turn their aux into
 * tile data by their own rule, and slabs and snow layers may change the clicked tile instead of
 * filling its neighbour. The golem test runs on a hosted level with a joined player, since it
 * looks at the packets sent.
 */
#include "world/item/TileItem.h"

#include "Core/Resources/TextureAtlas.h"
#include "support/HostLevelTest.h"
#include "support/ItemUseWorld.h"
#include "support/ScopedTile.h"
#include "support/TestEntity.h"
#include "support/TestTileWorld.h"
#include "support/TileTestEnvironment.h"
#include "world/item/ClothTileItem.h"
#include "world/item/LeafTileItem.h"
#include "world/level/net/LevelPackets.h"

#include <gtest/gtest.h>

TEST(TileItemTest, PlacesNextToTheClickedFaceOrIntoATileItBuildsOver) {
    TileTestEnvironment::registerTiles();
    const TileItem& stoneItem = dynamic_cast<const TileItem&>(*Item::items[4]);
    TestTileWorld world;
    const TilePos wall(0, 64, 0);
    world.set(wall, {1, 0});
    // Aux 3 is there to show that a plain item drops it; the two items cover the two successful
    // placements.
    ItemInstance stack(4, 2, 3);
    ASSERT_TRUE(stoneItem.placeOn(stack, world, wall.x, wall.y, wall.z, 5, 1.0f, 0.5f, 0.5f));
    // Face 5 is the side towards greater x, so the tile lands at (1, 64, 0).
    EXPECT_EQ(world.at(wall.relative(5)), FullTile(4, 0)) << "a plain tile item places data 0";
    EXPECT_EQ(stack.count, 1);

    const TilePos grass(3, 64, 0);
    world.set(grass, {31, 1});
    // The clicked tile itself is replaced; face 3 does not move the target here.
    ASSERT_TRUE(stoneItem.placeOn(stack, world, grass.x, grass.y, grass.z, 3, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(world.at(grass), FullTile(4, 0)) << "tall grass is built over";
    EXPECT_TRUE(stack.isNull()) << "the last item used";

    // The stack ran out above, so a click that would otherwise place is refused.
    EXPECT_FALSE(stoneItem.placeOn(stack, world, wall.x, wall.y, wall.z, 4, 0.0f, 0.5f, 0.5f));
}

TEST(TileItemTest, VariantItemsPlaceTheirData) {
    TileTestEnvironment::registerTiles();
    EXPECT_EQ(Item::items[35]->getLevelDataForAuxValue(14), 14);
    // Leaves add 8 to the aux: 2 becomes 10 here, and 1 becomes 9 for the newer leaves below.
    EXPECT_EQ(Item::items[18]->getLevelDataForAuxValue(2), 10) << "placed leaves are persistent";
    EXPECT_EQ(Item::items[161]->getLevelDataForAuxValue(1), 9);
    EXPECT_EQ(Item::items[6]->getLevelDataForAuxValue(5), 5);
    EXPECT_EQ(Item::items[1]->getLevelDataForAuxValue(3), 3);
    // Tile 20 has no variants, so the aux is dropped instead of passed on.
    EXPECT_EQ(Item::items[20]->getLevelDataForAuxValue(3), 0);
}

TEST(TileItemTest, ColourTexturesAndIcons) {
    TileTestEnvironment::registerTiles();
    const auto& wool = dynamic_cast<const TileItem&>(*Item::items[35]);
    const TextureAtlasTextureItem& colours = Tile::textureAtlas->getTextureItem("wool");
    // Fatal on purpose: the loop indexes sixteen entries and must not run on a shorter list.
    ASSERT_EQ(colours.uvCount, 16);
    for (int data = 0; data < 16; ++data) {
        EXPECT_EQ(Tile::wool->getTexture(2, data), colours.uvs[static_cast<size_t>(data)]) << data;
        EXPECT_EQ(wool.getIcon(data, 0, false), colours.uvs[static_cast<size_t>(data)]) << data;
    }
    // Data outside 0 to 15, on either side, takes the first colour.
    EXPECT_EQ(Tile::wool->getTexture(0, 16), colours.uvs[0]);
    EXPECT_EQ(Tile::wool->getTexture(0, -1), colours.uvs[0]);
    EXPECT_EQ(Tile::wool->texture, colours.uvs[0]);
    EXPECT_EQ(wool.icon, colours.uvs[0]) << "a tile item's icon is its tile's face 2";
}

TEST(TileItemTest, StacksCopyTheirUserData) {
    TileTestEnvironment::registerTiles();
    ItemInstance named(1, 3, 2);
    named.setCustomName("Rock");
    // Copied before the renaming, so if the two stacks shared their data, the copy's name would
    // change to Pebble as well.
    const ItemInstance copy = named;
    named.setCustomName("Pebble");
    EXPECT_EQ(copy.getName(), "\u00a7oRock\u00a7r") << "a deep copy";
    EXPECT_EQ(copy.getId(), 1);
    EXPECT_EQ(copy.count, 3);
    EXPECT_EQ(named.getName(), "\u00a7oPebble\u00a7r");
    EXPECT_EQ(ItemInstance(1, 1, 0).getName(), "tile.stone.name");

    const ItemInstance unknown(600, 1, 0);
    EXPECT_FALSE(unknown.valid);
    EXPECT_EQ(unknown.getId(), -1);
    // The count of 1 that was asked for is not kept. A null stack can thus have a count other than
    // 0, so code should ask isNull instead of comparing the count.
    EXPECT_EQ(unknown.count, 255);
    EXPECT_TRUE(unknown.isNull());
}

TEST(TileItemTest, UseOnPlacesThroughThePlayersRegionWithTheStepSound) {
    ItemUseWorld world;
    const TilePos wall(2, 64, 2);
    world.set(wall, {1, 0});
    ItemInstance cobble(4, 2, 3);
    ASSERT_TRUE(cobble.useOn(world.player, wall.x, wall.y, wall.z, 5, 1.0f, 0.5f, 0.5f));
    EXPECT_EQ(world.at(wall.relative(5)), FullTile(4, 0));
    EXPECT_EQ(cobble.count, 1);
    ASSERT_EQ(world.sounds().size(), 1u);
    const RecordingSoundListener::Sound& stone = world.sounds()[0];
    EXPECT_EQ(stone.name, "step.stone");
    // The sound comes from the centre of the placed tile, not the clicked one: 2 + 1 + 0.5 = 3.5.
    EXPECT_EQ(stone.x, 3.5f);
    EXPECT_EQ(stone.y, 64.5f);
    EXPECT_EQ(stone.z, 2.5f);
    EXPECT_EQ(stone.volume, 1.0f);
    EXPECT_FLOAT_EQ(stone.pitch, 0.8f);

    // Grass sounds at (0.5 + 1) / 2.
    ItemInstance grass(2, 1, 0);
    // The top of the wall is still free, since the cobblestone went to its side.
    ASSERT_TRUE(grass.useOn(world.player, wall.x, wall.y, wall.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at(wall.above()).id, 2);
    EXPECT_EQ(world.sounds().back().name, "step.grass");
    EXPECT_EQ(world.sounds().back().volume, 0.75f);
    EXPECT_TRUE(grass.isNull());

    // From here on the stack's count must not fall, which is why the single cobblestone left is
    // enough.
    world.player.abilities.instabuild = true;
    ASSERT_TRUE(cobble.useOn(world.player, wall.x, wall.y, wall.z, 4, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(world.at(wall.relative(4)).id, 4);
    EXPECT_EQ(cobble.count, 1) << "instant building keeps the stack";

    ItemInstance none(4, 0, 0);
    EXPECT_FALSE(none.useOn(world.player, wall.x, wall.y, wall.z, 2, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(world.at(wall.relative(2)), FullTile::AIR);
}

TEST(TileItemTest, TheAdventureRestrictionLetsOnlyPlantsAndLeavesBePlaced) {
    struct Case {
        const char* what;
        int id;
        bool placed;
    };
    // These items place tiles with their own ids, so one number serves for both the stack and the
    // expected tile.
    const Case cases[] = {
        {"sapling", 6, true},      {"flower", 37, true}, {"old leaves", 18, true},
        {"new leaves", 161, true}, {"stone", 1, false},  {"planks", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemUseWorld world;
        // Set on the level before the click; the restriction is looked up when the item is used.
        world.world.level.adventureSettings.immutableWorld = true;
        const TilePos ground(2, 63, 2);
        // Tile 3 is dirt, which gives the sapling and the flower soil to stand on, so a refusal
        // comes from the restriction.
        world.set(ground, {3, 0});
        ItemInstance stack(c.id, 1, 0);
        EXPECT_EQ(stack.useOn(world.player, ground.x, ground.y, ground.z, 1, 0.5f, 1.0f, 0.5f), c.placed);
        EXPECT_EQ(world.at(ground.above()).id, c.placed ? c.id : 0);
    }
}

TEST(TileItemTest, SlabAndSnowItemsUseTheirOwnRulesThroughThePlayer) {
    ItemUseWorld world;
    const TilePos slab(2, 64, 2);
    world.set(slab.below(), {1, 0});
    world.set(slab, {44, 3});
    ItemInstance slabs(44, 2, 3);
    // The top face of a lower slab of the same kind merges, although the click would otherwise aim
    // at the tile above.
    ASSERT_TRUE(slabs.useOn(world.player, slab.x, slab.y, slab.z, 1, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(world.at(slab), FullTile(43, 3));
    EXPECT_EQ(slabs.count, 1);
    // The clicked tile is now the double slab 43, which has no open half left, so the last slab
    // goes on top with its aux as data.
    ASSERT_TRUE(slabs.useOn(world.player, slab.x, slab.y, slab.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at(slab.above()), FullTile(44, 3)) << "any other click places as a tile item";

    const TilePos snow(5, 64, 5);
    world.set(snow.below(), {1, 0});
    world.set(snow, {78, 0});
    ItemInstance layers(78, 1, 0);
    // One layer is an eighth of a tile high, hence the click at 0.125. The data grows from 0 to 1
    // and the tile above is not used.
    ASSERT_TRUE(layers.useOn(world.player, snow.x, snow.y, snow.z, 1, 0.5f, 0.125f, 0.5f));
    EXPECT_EQ(world.at(snow), FullTile(78, 1));
    EXPECT_TRUE(layers.isNull());
}

namespace {

class TileItemGolemTest : public HostLevelTest {};

} // namespace

TEST_F(TileItemGolemTest, APumpkinThatBuildsAGolemReportsIt) {
    Level& host = open();
    TestPlayer& player = join("builder", 1, Vec3(8, 64, 8));
    // The chunks around the player must be there before tiles are set through the player's region.
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = *player.region;
    // A pumpkin that, like a finished golem body, clears the tile it was
    // placed on.
    ScopedTile<RecordingTile> pumpkin(TileItem::kPumpkin, *Material::vegetable);
    pumpkin->onPlaced = [](TileSource& source, const TilePos& pos) {
        FullTile air = FullTile::AIR;
        source.setTileAndData(pos.below(), air, kUpdateAll);
    };
    const TilePos body(4, 70, 4);
    FullTile snow(Tile::snow->id, 0);
    FullTile air = FullTile::AIR;
    // Puts the support and the free space back before each placement: a placed pumpkin occupies
    // the upper tile, and the callback clears the lower one.
    const auto rebuild = [&] {
        region.setTileAndData(body, snow, kUpdateAll);
        region.setTileAndData(body.above(), air, kUpdateAll);
    };
    rebuild();
    // Three pumpkins for the three clicks of this test.
    ItemInstance stack(TileItem::kPumpkin, 3, 0);

    // No golem about: nothing is sent.
    ASSERT_TRUE(stack.useOn(player, body.x, body.y, body.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_TRUE(sender.of<TelemetryEventPacket>().empty());

    auto golem = TestMob::make(region, Vec3(4.5f, 68.0f, 4.5f), TileItem::kSnowGolem);
    // Taken before the move, because the pointer is empty once the level owns the golem; the id is
    // needed for the last comparison.
    Entity& built = *golem;
    ASSERT_TRUE(host.addEntity(std::move(golem)));
    rebuild();
    ASSERT_TRUE(stack.useOn(player, body.x, body.y, body.z, 1, 0.5f, 1.0f, 0.5f));
    const std::vector<const RecordingPacketSender::Sent*> sent = sender.of<TelemetryEventPacket>();
    ASSERT_EQ(sent.size(), 1u);
    const auto& report = *sent[0]->as<TelemetryEventPacket>();
    // The report goes to the connection of the player who placed the pumpkin, names that player as
    // the source and the golem as the mob.
    EXPECT_EQ(sent[0]->peer, player.owner);
    EXPECT_EQ(report.id, player.uniqueId);
    EXPECT_EQ(report.type, TelemetryEventPacket::kMobInteraction);
    EXPECT_EQ(report.value, TileItem::kGolemBuilt);
    EXPECT_EQ(report.mobId, built.uniqueId);

    // A pumpkin that leaves its support standing reports nothing.
    pumpkin->onPlaced = nullptr;
    rebuild();
    ASSERT_TRUE(stack.useOn(player, body.x, body.y, body.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(sender.of<TelemetryEventPacket>().size(), 1u);
}
