#include "world/entity/item/PrimedTnt.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "world/level/TileSource.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PrimedTntTest, HopsUpLeaningOnlySlightlyAwayFromNegativeZ) {
    ChunkNeighborhood world;
    for (int i = 0; i < 50; ++i) {
        PrimedTnt tnt(*world.region, 8.5f, 70.5f, 8.5f, nullptr);
        EXPECT_FLOAT_EQ(tnt.motion.y, 0.2f);
        // The turn of up to 2 pi is read as degrees: the hop stays within
        // about 6.3 degrees of -z.
        EXPECT_LT(tnt.motion.z, -0.0198f);
        EXPECT_LE(tnt.motion.x, 0.0f);
        EXPECT_GT(tnt.motion.x, -0.0023f);
    }
}

TEST(PrimedTntTest, KeepsItsFuseThroughASave) {
    ChunkNeighborhood world;
    PrimedTnt tnt(*world.region, 8.5f, 70.5f, 8.5f, nullptr);
    tnt.fuse = 37;
    CompoundTag tag;
    tnt.addAdditionalSaveData(tag);
    PrimedTnt loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.fuse, 37);

    // Without the key the fuse is 0: it goes off on its first tick.
    PrimedTnt bare(*world.region);
    bare.readAdditionalSaveData(CompoundTag());
    EXPECT_EQ(bare.fuse, 0);
    EXPECT_EQ(bare.rendererId, PrimedTnt::kRendererId);
}

} // namespace
