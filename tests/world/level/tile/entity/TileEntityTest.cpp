#include "world/level/tile/entity/TileEntity.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"

#include <gtest/gtest.h>

TEST(TileEntityTest, SaveFormAndLoading) {
    ChunkNeighborhood::registerAll();
    const auto chest = TileEntity::create(2, {5, -3, 7});
    ASSERT_NE(chest, nullptr);
    const auto next = TileEntity::create(9, {0, 0, 0});
    EXPECT_EQ(next->runId, chest->runId + 1);
    EXPECT_EQ(TileEntity::create(0, {}), nullptr);
    EXPECT_EQ(TileEntity::create(10, {}), nullptr);

    CompoundTag tag;
    ASSERT_TRUE(chest->save(tag));
    EXPECT_EQ(tag.getString("id"), "Chest");
    EXPECT_EQ(tag.getInt("y"), -3);
    const auto loaded = TileEntity::loadFromTag(tag);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->type, 2);
    EXPECT_EQ(loaded->pos, TilePos(5, -3, 7));
    EXPECT_EQ(loaded->bb, AABB(5, -3, 7, 6, -2, 8));

    CompoundTag unnamed;
    TileEntity odd(42, {1, 2, 3});
    EXPECT_FALSE(odd.save(unnamed));
    EXPECT_FALSE(unnamed.contains("id"));

    // Keys of another tag type read as 0; unknown names give nothing.
    CompoundTag shortX;
    shortX.putString("id", "Furnace");
    shortX.putShort("x", 5);
    EXPECT_EQ(TileEntity::loadFromTag(shortX)->pos, TilePos(0, 0, 0));
    CompoundTag unknown;
    unknown.putString("id", "Cauldron");
    EXPECT_EQ(TileEntity::loadFromTag(unknown), nullptr);
    EXPECT_EQ(TileEntity::loadFromTag(CompoundTag()), nullptr);
}
