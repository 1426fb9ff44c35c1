/*
 * Pins the properties of the materials and the life cycle of the registries that hold them. The
 * first test registers the tiles and then walks a table in creation order, matching each row
 * against both the static handle and the lookup by index. The second fills, empties and refills
 * the registries and reports its outcome through the exit code of a child process.
 */
#include "world/level/material/Material.h"

#include "support/TileTestEnvironment.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

TEST(MaterialTest, FlagsOfEveryMaterial) {
    // The handles point at materials only after this registration, so it has to come before the
    // loop reads them.
    TileTestEnvironment::registerTiles();
    struct Row {
        // The address of the static handle and not its value, so the pointer is fetched in the
        // loop, where it can be checked for null.
        const Material** handle;
        bool flammable, nonSolidBlocking, alwaysDestroyable, replaceable, liquid;
        float translucency;
        bool blocksMotion, solid;
    };
    // Rows stand in creation order because the row number doubles as the index given to byIndex:
    // dirt is 1, water is 5. A material created in the middle needs its row at the same place.
    // blocksMotion and solid agree in all rows, but translucency does not follow them: glass is
    // solid with 1.0, portal is not solid with 0.0.
    const Row rows[] = {
        {&Material::air, false, false, true, true, false, 1.0f, false, false},
        {&Material::dirt, false, false, true, false, false, 0.0f, true, true},
        {&Material::wood, true, false, true, false, false, 0.0f, true, true},
        {&Material::stone, false, false, false, false, false, 0.0f, true, true},
        {&Material::metal, false, false, false, false, false, 0.0f, true, true},
        {&Material::water, false, false, true, true, true, 1.0f, false, false},
        {&Material::lava, false, false, true, true, true, 1.0f, false, false},
        {&Material::leaves, true, true, true, false, false, 0.5f, true, true},
        {&Material::plant, false, false, true, false, false, 1.0f, false, false},
        {&Material::replaceablePlant, true, false, true, true, false, 1.0f, false, false},
        {&Material::reserved1, false, false, true, false, false, 0.0f, true, true},
        {&Material::cloth, true, false, true, false, false, 0.8f, true, true},
        {&Material::bed, false, false, true, false, false, 0.1f, true, true},
        {&Material::fire, false, false, true, true, false, 1.0f, false, false},
        {&Material::sand, false, false, true, false, false, 0.0f, true, true},
        {&Material::decoration, false, false, true, false, false, 1.0f, false, false},
        {&Material::glass, false, true, true, false, false, 1.0f, true, true},
        {&Material::explosive, true, true, true, false, false, 0.0f, true, true},
        {&Material::reserved2, false, false, true, false, false, 0.0f, true, true},
        {&Material::ice, false, true, true, false, false, 0.0f, true, true},
        {&Material::topSnow, false, true, false, true, false, 0.89f, false, false},
        {&Material::snow, false, false, false, false, false, 0.0f, true, true},
        {&Material::cactus, false, true, true, false, false, 0.5f, true, true},
        {&Material::clay, false, false, true, false, false, 0.0f, true, true},
        {&Material::vegetable, false, false, true, false, false, 0.0f, true, true},
        {&Material::portal, false, false, true, false, false, 0.0f, false, false},
        {&Material::cake, false, false, true, false, false, 0.8f, true, true},
        {&Material::web, false, false, false, false, false, 0.8f, false, false},
    };
    // This must stop the test, since the loop runs to kCount and would read past the rows if one
    // were missing.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(Material::kCount));
    for (int i = 0; i < Material::kCount; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        const Material* m = *r.handle;
        // A null handle has to end the test here, because the checks below dereference it.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Material::byIndex(i), m) << "creation order";
        EXPECT_EQ(m->flammable, r.flammable);
        EXPECT_EQ(m->nonSolidBlocking, r.nonSolidBlocking);
        EXPECT_EQ(m->alwaysDestroyable, r.alwaysDestroyable);
        EXPECT_EQ(m->replaceable, r.replaceable);
        EXPECT_EQ(m->liquid, r.liquid);
        EXPECT_EQ(m->translucency, r.translucency);
        EXPECT_EQ(m->blocksMotion, r.blocksMotion);
        EXPECT_EQ(m->solid, r.solid);
    }
}

// Tearing the registries down frees everything once (a second teardown frees
// nothing) and lets them be filled again. Run in a child process: the
// registries are process-wide.
TEST(MaterialTest, RegistriesTearDownAndRefill) {
    // The exit code tells the stages apart: 1 means a pointer outlived the teardown, 2 that the
    // refill went wrong, 0 success. A tile points at its material, so the tiles are torn down
    // first and none is left with a dangling pointer.
    EXPECT_EXIT(
        {
            TileTestEnvironment::registerTiles();
            Tile::teardownTiles();
            Material::teardownMaterials();
            Material::teardownMaterials();
            if (Material::stone != nullptr || Tile::tiles[1] != nullptr || Tile::stone != nullptr) {
                std::exit(1);
            }
            TileTestEnvironment::registerTiles();
            const bool refilled = Tile::tiles[1] == Tile::stone && Tile::stone->material == Material::stone &&
                                  Tile::tiles[23] != nullptr;
            std::exit(refilled ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}
