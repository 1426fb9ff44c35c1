/*
 * Checks how a skull item picks its tile, the tile's data and the state of the tile entity, and
 * how its kind selects names and icons. The tile data holds the clicked face, while kind and turn
 * reach the tile entity as a tag handed to load. RecordingSkull stands in that place before the
 * click and keeps what it was given. The last test covers the enchanted book item.
 */
#include "world/item/SkullItem.h"

#include "Core/Resources/TextureAtlas.h"
#include "nbt/CompoundTag.h"
#include "support/ItemActionWorld.h"
#include "support/ScopedItem.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

namespace {

// A skull's tile entity that keeps the kind and turn it is given through its
// saved form.
class RecordingSkull : public TileEntity {
public:
    explicit RecordingSkull(const TilePos& pos) : TileEntity(6, pos) {}

    // Keeps just the two keys under test and does not call the base, so the position in the tag is
    // not read.
    void load(const CompoundTag& tag) override {
        kind = tag.getByte("SkullType");
        rotation = tag.getByte("Rot");
    }

    // Starts at -1, which none of the expected kinds or turns equals, so a load that never came
    // would show.
    int kind = -1;
    int rotation = -1;
};

class SkullItemTest : public testing::Test {
protected:
    // Must run before the click, so that the item finds this tile entity at the target. The chunk
    // owns it after the move, and the reference stays good only as long as the chunk keeps it.
    // Only positions with x and z from 0 to 15 belong to chunk (0, 0).
    RecordingSkull& prepare(const TilePos& pos) {
        auto skull = std::make_unique<RecordingSkull>(pos);
        RecordingSkull& kept = *skull;
        world.world.chunk(0, 0).addTileEntity(std::move(skull));
        // Reset after adding, so a later true comes from the placing.
        kept.changed = false;
        return kept;
    }

    ItemActionWorld world;
    ScopedItem<SkullItem> skull{397};
};

} // namespace

TEST_F(SkullItemTest, ASideFacePlacesOnTheWallWithoutTurn) {
    const TilePos wall(4, 64, 4);
    world.set(wall, {1, 0});
    RecordingSkull& entity = prepare(wall.relative(2));
    ItemInstance creeper(*skull, 2, 4);
    ASSERT_TRUE(creeper.useOn(world.player, wall.x, wall.y, wall.z, 2, 0.5f, 0.5f, 0.0f));
    // The data is the clicked face: 2 here, and 1 for a head standing on top.
    EXPECT_EQ(world.at(wall.relative(2)), FullTile(144, 2));
    EXPECT_EQ(entity.kind, 4);
    EXPECT_EQ(entity.rotation, 0);
    EXPECT_TRUE(entity.changed);
    EXPECT_EQ(creeper.count, 1);
}

TEST_F(SkullItemTest, OnTheTopTheTurnFollowsTheYaw) {
    struct Case {
        float yaw;
        int rotation;
    };
    int x = 1;
    // A full turn is 16 steps of 22.5 degrees. 90 gives 4; -22.5 gives -1, which wraps to 15; 350
    // gives about 15.6, which rounds to 16 and wraps to 0.
    for (const Case& c : {Case{90.0f, 4}, Case{0.0f, 0}, Case{-22.5f, 15}, Case{350.0f, 0}}) {
        SCOPED_TRACE(c.yaw);
        const TilePos target(x, 64, 1);
        // Moves on two tiles, so each case places on a free spot; x runs over 1, 3, 5 and 7,
        // inside chunk (0, 0).
        x += 2;
        RecordingSkull& entity = prepare(target);
        world.player.yRot = c.yaw;
        ItemInstance stack(*skull, 1, 0);
        ASSERT_TRUE(stack.useOn(world.player, target.x, 63, target.z, 1, 0.5f, 1.0f, 0.5f));
        EXPECT_EQ(world.at(target), FullTile(144, 1));
        EXPECT_EQ(entity.rotation, c.rotation);
    }
}

TEST_F(SkullItemTest, TheUndersideAndSoftTilesRefuse) {
    ItemInstance stack(*skull, 1, 0);
    EXPECT_FALSE(stack.useOn(world.player, 0, 63, 0, 0, 0.5f, 0.0f, 0.5f));
    // Tall grass refuses the head, whereas an ordinary tile item builds over it.
    world.set({2, 64, 2}, {31, 1});
    EXPECT_FALSE(stack.useOn(world.player, 2, 64, 2, 1, 0.5f, 1.0f, 0.5f)) << "tall grass";
    EXPECT_EQ(stack.count, 1);
}

TEST_F(SkullItemTest, ACreativePlayerKeepsTheHead) {
    world.player.abilities.instabuild = true;
    ItemInstance stack(*skull, 1, 2);
    ASSERT_TRUE(stack.useOn(world.player, 0, 63, 0, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at({0, 64, 0}).id, 144);
    EXPECT_EQ(stack.count, 1);
}

TEST_F(SkullItemTest, NamesAndIconsByKind) {
    // Kind 7 is out of range and falls back to the skeleton's name and icon.
    const ItemInstance odd(*skull, 1, 7);
    const ItemInstance wither(*skull, 1, 1);
    EXPECT_EQ(skull->getName(&odd), "item.skull.skeleton.name");
    EXPECT_EQ(skull->getName(&wither), "item.skull.wither.name");
    EXPECT_EQ(skull->getLevelDataForAuxValue(3), 3);

    auto atlas = std::make_shared<TextureAtlas>("images/items.meta", 1);
    ASSERT_TRUE(atlas->loadMetaText(R"([
        {"name": "skull_rowan", "uvs": [[0, 0, 0.1, 0.1, 16, 16]]},
        {"name": "skull_skeleton", "uvs": [[0.1, 0, 0.2, 0.1, 16, 16]]}
    ])"));
    const std::shared_ptr<TextureAtlas> saved = Item::_textureAtlas;
    Item::setTextureAtlas(atlas);
    EXPECT_EQ(skull->getIcon(3, 0, true), atlas->getTextureItem("skull_rowan").uvs[0]);
    EXPECT_EQ(skull->getIcon(7, 0, true), atlas->getTextureItem("skull_skeleton").uvs[0]);
    // Marks the item's own icon with a value found in neither atlas entry, so the next check can
    // tell that the fallback is this icon.
    skull->icon.u0 = 0.75f;
    EXPECT_EQ(skull->getIcon(4, 0, true), skull->icon) << "no creeper entry";
    Item::setTextureAtlas(saved);
}

TEST(EnchantedBookItemTest, AlwaysShinesAndTakesEverySlot) {
    ScopedItem<EnchantedBookItem> book{403};
    // No enchantments are set, yet it shines; the base item glints only for an enchanted stack.
    const ItemInstance plain(*book, 1, 0);
    EXPECT_TRUE(book->isGlint(&plain));
    EXPECT_EQ(book->getEnchantSlot(), 0x3FFF);
    EXPECT_EQ(book->getEnchantValue(), 0);
    EXPECT_EQ(book->getMaxStackSize(nullptr), 1);
}
