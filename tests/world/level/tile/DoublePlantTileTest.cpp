/*
 * Checks a plant two tiles high, whose lower half stores the variant while the upper half stores
 * 8. Anything asked of the upper half that depends on the variant, such as its drop or colour, has
 * to be read from the lower one. The tests set up a plant on grass, then remove its ground or
 * break a half through the player calls, and count what is dropped. Flowers drop themselves, while
 * the grass variants 2 and 3 need shears.
 */
#include "world/level/tile/DoublePlantTile.h"

#include "support/EffectsListener.h"
#include "support/PlantWorld.h"

#include <gtest/gtest.h>

namespace {

const TilePos kLower(0, 64, 0);
const TilePos kUpper(0, 65, 0);
const FullTile kGrass(2, 0);

// The ground goes in first, so the plant has its support from the moment placeAt puts it there.
void plant(PlantWorld& w, int variant) {
    w.set(kLower.below(), kGrass);
    DoublePlantTile::placeAt(w.region, kLower, variant, 2);
}

} // namespace

TEST(DoublePlantTileTest, NeedsTwoFreeCellsAndGrowsItsUpperHalf) {
    PlantWorld w;
    const Tile& plantTile = *Tile::doublePlant;
    w.set(kLower.below(), kGrass);
    EXPECT_TRUE(plantTile.mayPlace(w.region, 0, 64, 0));
    // The ground is still good here; the stone in the upper cell alone forbids the place. Further
    // down it is the other way round.
    w.set(kUpper, FullTile(1, 0));
    EXPECT_FALSE(plantTile.mayPlace(w.region, 0, 64, 0));
    w.set(kUpper, FullTile::AIR);
    w.set(kLower.below(), FullTile(12, 0));
    EXPECT_FALSE(plantTile.mayPlace(w.region, 0, 64, 0));

    w.set(kLower.below(), kGrass);
    // The upper half is 8 without the variant: 4 below does not become 12 above.
    w.write(kLower, FullTile(175, 4));
    EXPECT_EQ(w.at(kUpper), FullTile(175, 8)) << "placing the lower half grows the upper";
    TilePos other;
    ASSERT_TRUE(plantTile.getSecondPart(w.region, kUpper, other));
    EXPECT_EQ(other, kLower);
}

TEST(DoublePlantTileTest, LosingTheGroundTakesBothHalvesWithEffectsAndNoDrop) {
    EffectsListener effects; // outlives the level
    PlantWorld w;
    w.level.addListener(effects);
    plant(w, 4);
    w.set(kLower.below(), FullTile(12, 0));
    // The plant's own check is called directly, with the ground as the changed neighbour.
    Tile::doublePlant->neighborChanged(w.region, 0, 64, 0, 0, 63, 0);
    EXPECT_EQ(w.at(kLower), FullTile::AIR);
    EXPECT_EQ(w.at(kUpper), FullTile::AIR);
    EXPECT_GT(effects.count(ParticleType::Terrain), 0);
    EXPECT_LE(w.dropped(175), 1) << "a drop only when the chance 0 draw is exactly 0";
}

TEST(DoublePlantTileTest, BreakingEitherHalfOfAFlowerPopsOnePlant) {
    PlantWorld w;
    for (const TilePos broken : {kLower, kUpper}) {
        SCOPED_TRACE(broken.y);
        w.clearDrops();
        plant(w, 4);
        // Passes what the broken cell really holds, 4 for the lower half and 8 for the upper. Both
        // must drop variant 4, so for the upper half it has to be fetched from below before the
        // plant is gone.
        const int data = w.at(broken).data;
        EXPECT_EQ(Tile::doublePlant->playerWillDestroy(w.player, broken.x, broken.y, broken.z, data),
                  FullTile::AIR);
        EXPECT_EQ(w.at(kLower), FullTile::AIR);
        EXPECT_EQ(w.at(kUpper), FullTile::AIR);
        EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{175, 4}, 1}}));
    }
    w.clearDrops();
    w.player.abilities.instabuild = true;
    plant(w, 0);
    Tile::doublePlant->playerWillDestroy(w.player, 0, 65, 0, 8);
    EXPECT_TRUE(w.drops().empty()) << "nothing for an instant builder";
}

TEST(DoublePlantTileTest, ShearsGiveTheGrassVariantsTallGrass) {
    PlantWorld w;
    w.hold(Tile::kShearsId);
    struct Case {
        int variant;
        int aux;
    };
    // Variant 2 gives tile 31 with value 1 and variant 3 the same tile with value 2, two of them
    // each time.
    for (const Case c : {Case{2, 1}, Case{3, 2}}) {
        SCOPED_TRACE(c.variant);
        w.clearDrops();
        plant(w, c.variant);
        Tile::doublePlant->playerWillDestroy(w.player, 0, 64, 0, c.variant);
        EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{31, c.aux}, 2}}));
        // Cleared between the two calls, so each must give its two items by itself.
        w.clearDrops();
        Tile::doublePlant->playerDestroy(w.player, 0, 64, 0, c.variant);
        EXPECT_EQ((w.drops()), (std::map<std::pair<int, int>, int>{{{31, c.aux}, 2}}));
    }
    w.hold(0, 0, 0);
    w.clearDrops();
    plant(w, 3);
    Tile::doublePlant->playerWillDestroy(w.player, 0, 64, 0, 3);
    EXPECT_TRUE(w.drops().empty()) << "a fern by hand gives nothing";
}

TEST(DoublePlantTileTest, DropsColoursAndIcons) {
    PlantWorld w;
    const auto& plantTile = static_cast<const DoublePlantTile&>(*Tile::doublePlant);
    Random random(5);
    EXPECT_EQ(plantTile.getResource(random, 8, 0), -1) << "upper half";
    EXPECT_EQ(plantTile.getResource(random, 3, 0), -1) << "fern";
    EXPECT_EQ(plantTile.getResource(random, 5, 0), 175);
    // 13 is 8 | 5: the upper bit makes the value 0, even with variant bits below it.
    EXPECT_EQ(plantTile.getSpawnResourcesAuxValue(13), 0);
    EXPECT_EQ(plantTile.getSpawnResourcesAuxValue(5), 5);

    plant(w, 2);
    w.region.setGrassColor(0x445566, kLower);
    w.region.setGrassColor(0x445566, kUpper);
    EXPECT_EQ(plantTile.getColor(w.region, 0, 65, 0), 0x445566) << "the upper half asks the lower";
    // Variant 5 ignores the grass colour set above and stays white, unlike variant 2.
    plant(w, 5);
    EXPECT_EQ(plantTile.getColor(w.region, 0, 64, 0), 0xFFFFFF);

    EXPECT_EQ(plantTile.getCarriedTexture(0, 0), plantTile.sunflowerTextures.getUV(0));
    EXPECT_EQ(plantTile.getCarriedTexture(0, 3), plantTile.carriedTextures.getUV(1));
    EXPECT_EQ(plantTile.getTexture(0, 8), plantTile.bottomTextures.getUV(0));
}
