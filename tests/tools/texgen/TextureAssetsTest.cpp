// Every texture name, atlas entry and image the code and its registries ask
// for exists in the asset root with its variant count and size, so nothing
// falls back to the atlas's "error" entry or an empty image.
#include "Core/Resources/TextureAtlas.h"
#include "Core/Resources/TextureData.h"
#include "linux/AppPlatform_Linux.h"
#include "support/TempFolder.h"
#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// An entry expected in an atlas. The count is compared for equality, not as a minimum, so adding a
// variant to a texture means changing its number here too.
struct Named {
    const char* name;
    int count;
};

// The names the tile classes look up, with the variants they index, and the
// crack stages of the level renderer.
const Named kTerrain[] = {
    {"anvil_base", 1},
    {"anvil_top_damaged_x", 3},
    {"bed", 6},
    {"bedrock", 1},
    {"beetroot", 4},
    {"bookshelf", 1},
    {"brewing_stand", 1},
    {"brewing_stand_base", 1},
    {"brick", 1},
    {"cactus", 3},
    {"cake_bottom", 1},
    {"cake_inner", 1},
    {"cake_side", 1},
    {"cake_top", 1},
    {"carrots", 4},
    {"chest_inventory", 3},
    {"clay", 1},
    {"coal_block", 1},
    {"coal_ore", 1},
    {"cobblestone", 1},
    {"cobblestone_mossy", 1},
    {"cocoa", 3},
    {"crafting_table", 3},
    {"destroy", 10},
    {"diamond_block", 1},
    {"diamond_ore", 1},
    {"dirt", 3},
    {"door", 4},
    {"double_plant_bottom", 6},
    {"double_plant_carried", 2},
    {"double_plant_top", 6},
    {"emerald_block", 1},
    {"emerald_ore", 1},
    {"end_stone", 1},
    {"endframee", 3},
    {"farmland", 2},
    {"fire", 1},
    {"flower1", 1},
    {"flower2", 9},
    {"flower_pot", 1},
    {"flowing_lava", 1},
    {"flowing_water", 1},
    {"furnace", 4},
    {"glass", 1},
    {"glass_pane_top", 1},
    {"glowing_obsidian", 1},
    {"glowstone", 1},
    {"gold_block", 1},
    {"gold_ore", 1},
    {"grass", 5},
    {"grass_path", 2},
    {"gravel", 1},
    {"hardened_clay", 1},
    {"hayblock", 2},
    {"ice", 1},
    {"ice_packed", 1},
    {"iron_bars", 1},
    {"iron_block", 1},
    {"iron_ore", 1},
    {"ladder", 1},
    {"lapis_block", 1},
    {"lapis_ore", 1},
    {"leaves", 8},
    {"leaves2", 4},
    {"leaves_opaque", 4},
    {"leaves_opaque2", 2},
    {"log", 8},
    {"log2", 4},
    {"melon", 2},
    {"melon_stem", 2},
    {"missing_tile", 1},
    {"mob_spawner", 1},
    {"mushroom_block", 4},
    {"mushroom_brown", 1},
    {"mushroom_red", 1},
    {"mycelium", 2},
    {"nether_brick", 1},
    {"nether_wart", 3},
    {"netherrack", 1},
    {"obsidian", 1},
    {"planks", 6},
    {"portal", 1},
    {"potatoes", 4},
    {"pumpkin", 4},
    {"pumpkin_stem", 2},
    {"quartz_block", 7},
    {"quartz_ore", 1},
    {"rail_golden", 1},
    {"rail_golden_powered", 1},
    {"rail_normal", 1},
    {"rail_normal_turned", 1},
    {"reactor_core", 3},
    {"redstone_block", 1},
    {"redstone_ore", 1},
    {"reeds", 1},
    {"sand", 2},
    {"sandstone", 5},
    {"sapling", 6},
    {"snow", 1},
    {"soul_sand", 1},
    {"sponge", 1},
    {"stained_clay", 16},
    {"still_lava", 1},
    {"still_water", 1},
    {"stone", 7},
    {"stone_slab", 2},
    {"stonebrick", 4},
    {"stonecutter", 4},
    {"sunflower_additional", 1},
    {"tallgrass", 5},
    {"tnt", 3},
    {"torch_on", 1},
    {"trapdoor", 1},
    {"vine", 2},
    {"waterlily", 2},
    {"web", 1},
    {"wheat", 8},
    {"wool", 16},
};

// The icon names of the item registry and of the item classes that keep
// several icons, with their frame counts.
const Named kItems[] = {
    {"apple", 1},
    {"apple_golden", 1},
    {"arrow", 1},
    {"axe", 5},
    {"bed", 1},
    {"beef_cooked", 1},
    {"beef_raw", 1},
    {"beetroot", 1},
    {"beetroot_soup", 1},
    {"blaze_powder", 1},
    {"blaze_rod", 1},
    {"boat", 6},
    {"bone", 1},
    {"book_enchanted", 1},
    {"book_normal", 1},
    {"boots", 5},
    {"bow_pulling", 3},
    {"bow_standby", 1},
    {"bowl", 1},
    {"bread", 1},
    {"brewing_stand", 1},
    {"brick", 1},
    {"bucket", 4},
    {"cake", 1},
    {"carrot", 1},
    {"carrot_golden", 1},
    {"charcoal", 1},
    {"chestplate", 5},
    {"chicken_cooked", 1},
    {"chicken_raw", 1},
    {"clay_ball", 1},
    {"clock_item", 1},
    {"coal", 1},
    {"compass_item", 1},
    {"cookie", 1},
    {"diamond", 1},
    {"door_iron", 1},
    {"door_wood", 1},
    {"dye_powder", 16},
    {"egg", 1},
    {"emerald", 1},
    {"experience_bottle", 1},
    {"feather", 1},
    {"fish_cooked", 4},
    {"fish_raw", 4},
    {"fishing_rod", 2},
    {"flint", 1},
    {"flint_and_steel", 1},
    {"flower_pot", 1},
    {"ghast_tear", 1},
    {"glowstone_dust", 1},
    {"gold_ingot", 1},
    {"gold_nugget", 1},
    {"gunpowder", 1},
    {"helmet", 5},
    {"hoe", 5},
    {"iron_ingot", 1},
    {"leather", 1},
    {"leggings", 5},
    {"magma_cream", 1},
    {"melon", 1},
    {"melon_speckled", 1},
    {"minecart_normal", 1},
    {"mushroom_stew", 1},
    {"nether_wart", 1},
    {"netherbrick", 1},
    {"painting", 1},
    {"paper", 1},
    {"pickaxe", 5},
    {"porkchop_cooked", 1},
    {"porkchop_raw", 1},
    {"potato", 1},
    {"potato_baked", 1},
    {"potato_poisonous", 1},
    {"potion_bottle_drinkable", 24},
    {"potion_bottle_empty", 1},
    {"potion_bottle_splash", 24},
    {"potion_overlay", 1},
    {"pumpkin_pie", 1},
    {"quartz", 1},
    {"rabbit_foot", 1},
    {"redstone_dust", 1},
    {"reeds", 1},
    {"rotten_flesh", 1},
    {"saddle", 1},
    {"seeds_beetroot", 1},
    {"seeds_melon", 1},
    {"seeds_pumpkin", 1},
    {"seeds_wheat", 1},
    {"shears", 1},
    {"shovel", 5},
    {"sign", 1},
    {"skull_creeper", 1},
    {"skull_rowan", 1},
    {"skull_skeleton", 1},
    {"skull_wither", 1},
    {"skull_zombie", 1},
    {"slimeball", 1},
    {"snowball", 1},
    {"spawn_egg", 23},
    {"spider_eye", 1},
    {"spider_eye_fermented", 1},
    {"stick", 1},
    {"string", 1},
    {"sugar", 1},
    {"sword", 5},
    {"wheat", 1},
};

// An expected image. The path is given without the "images/" folder, and both sizes are in pixels
// and must match exactly.
struct Picture {
    const char* path;
    int width;
    int height;
};

// Images the renderers, screens and models name, at the sizes their texture
// coordinates assume.
const Picture kPictures[] = {
    {"terrain-atlas.tga", 512, 256},
    {"items-opaque.png", 256, 256},
    {"particles.png", 256, 256},
    {"fire_atlas.png", 16, 512},
    {"portal.png", 16, 512},
    {"watch-atlas.png", 128, 128},
    {"compass.png", 16, 512},
    {"misc/enchanted_item_glint.png", 64, 64},
    {"environment/sun.png", 32, 32},
    {"environment/moon_phases.png", 128, 64},
    {"environment/clouds.png", 256, 256},
    {"environment/weather.png", 128, 128},
    {"gui/gui.png", 256, 256},
    {"gui/spritesheet.png", 256, 256},
    {"gui/touchgui.png", 256, 256},
    {"gui/touchgui2.png", 256, 256},
    {"gui/icons.png", 256, 256},
    {"gui/spritesheet2.png", 256, 256},
    {"gui/spritesheet_removeme.png", 256, 256},
    {"gui/enchanting_table.png", 256, 256},
    {"gui/background.png", 32, 32},
    {"gui/title.png", 256, 64},
    {"gui/newgui/Local.png", 14, 14},
    {"gui/background/panorama_0.png", 256, 256},
    {"gui/background/panorama_1.png", 256, 256},
    {"gui/background/panorama_2.png", 256, 256},
    {"gui/background/panorama_3.png", 256, 256},
    {"gui/background/panorama_4.png", 256, 256},
    {"gui/background/panorama_5.png", 256, 256},
    {"mob/rowan.png", 64, 64},
    {"mob/wren.png", 64, 64},
    {"mob/skins/Meadow/Fern.png", 64, 64},
    {"mob/skins/Meadow/Tamsin.png", 64, 64},
    {"mob/zombie.png", 64, 32},
    {"mob/pigzombie.png", 64, 32},
    {"mob/skeleton.png", 64, 32},
    {"mob/wither_skeleton.png", 64, 32},
    {"mob/creeper.png", 64, 32},
    {"mob/creeper_armor.png", 64, 32},
    {"mob/spider.tga", 64, 32},
    {"mob/cave_spider.tga", 64, 32},
    {"mob/enderman.tga", 64, 32},
    {"mob/slime.png", 64, 32},
    {"mob/magmacube.png", 64, 32},
    {"mob/ghast.png", 64, 32},
    {"mob/ghast_shooting.png", 64, 32},
    {"mob/blaze.png", 64, 32},
    {"mob/silverfish.png", 64, 32},
    {"mob/iron_golem.png", 128, 128},
    {"mob/snow_golem.png", 64, 64},
    {"mob/cow.png", 64, 32},
    {"mob/mooshroom.png", 64, 32},
    {"mob/pig.png", 64, 32},
    {"mob/sheep.tga", 64, 64},
    {"mob/chicken.png", 64, 32},
    {"mob/wolf.png", 64, 32},
    {"mob/wolf_angry.png", 64, 32},
    {"mob/wolf_tame.tga", 64, 32},
    {"mob/cat/ocelot.png", 64, 32},
    {"mob/cat/black.png", 64, 32},
    {"mob/cat/red.png", 64, 32},
    {"mob/cat/siamese.png", 64, 32},
    {"mob/bat.png", 64, 64},
    {"mob/squid.png", 64, 32},
    {"mob/villager/farmer.png", 64, 64},
    {"mob/villager/librarian.png", 64, 64},
    {"mob/villager/priest.png", 64, 64},
    {"mob/villager/smith.png", 64, 64},
    {"mob/villager/butcher.png", 64, 64},
    {"mob/zombie_villager/zombie_farmer.png", 64, 64},
    {"mob/zombie_villager/zombie_librarian.png", 64, 64},
    {"mob/zombie_villager/zombie_priest.png", 64, 64},
    {"mob/zombie_villager/zombie_smith.png", 64, 64},
    {"mob/zombie_villager/zombie_butcher.png", 64, 64},
    {"armor/cloth_1.png", 64, 32},
    {"armor/cloth_2.png", 64, 32},
    {"armor/chain_1.png", 64, 32},
    {"armor/chain_2.png", 64, 32},
    {"armor/iron_1.png", 64, 32},
    {"armor/iron_2.png", 64, 32},
    {"armor/gold_1.png", 64, 32},
    {"armor/gold_2.png", 64, 32},
    {"armor/diamond_1.png", 64, 32},
    {"armor/diamond_2.png", 64, 32},
    {"item/chest/normal.png", 64, 64},
    {"item/chest/double_normal.png", 128, 64},
    {"item/sign.png", 64, 32},
    {"entity/enchanting_table_book.png", 64, 32},
    {"entity/enchanting_table_book_shadow.png", 64, 32},
    {"entity/boat/boat_oak.png", 128, 32},
    {"entity/boat/boat_spruce.png", 128, 32},
    {"entity/boat/boat_birch.png", 128, 32},
    {"entity/boat/boat_jungle.png", 128, 32},
    {"entity/boat/boat_acacia.png", 128, 32},
    {"entity/boat/boat_darkoak.png", 128, 32},
    {"entity/minecart.png", 64, 32},
    {"item/arrows.png", 32, 32},
    {"entity/experience_orb.png", 64, 64},
    {"entity/fireball.png", 16, 16},
    {"entity/fishhook.png", 64, 8},
    {"art/paintings.png", 256, 256},
};

// Gives each test a platform that reads the repository's real assets, with helpers to load an
// atlas or an image and to turn atlas coordinates back into whole texels. The test framework
// builds a new fixture for each test, so no loaded state passes from one to the next.
class TextureAssetsTest : public testing::Test {
protected:
    TempFolder storage;
    // Takes storage.path while it is being built, so storage has to stay declared above it:
    // members are built in the order of declaration and destroyed in reverse, which also keeps the
    // folder alive until the platform is gone.
    AppPlatform_Linux platform{{TestAppPlatform::repositoryAssetRoot(), storage.path}};

    // The index is handed on to the atlas: the tests here use 0 for terrain and 1 for items.
    TextureAtlas load(const char* meta, int index) {
        TextureAtlas atlas(std::string("images/") + meta, index);
        // An ASSERT can't be used in a function that returns a value, so after a failed load the
        // test goes on with the atlas as it is, and the checks on its entries may fail as well.
        // This message, with the asset root in it, is the one to read first.
        EXPECT_TRUE(atlas.loadMetaFile(platform)) << meta << " under " << platform.getAssetRoot();
        return atlas;
    }

    // Paths here leave out "images/", unlike the metadata path in load and the list files, which
    // carry it.
    TextureData image(const std::string& path) { return platform.loadTexture(path, true); }

    // Texel rectangle of a rectangle as the metadata wrote it (before the
    // atlas pulled it in).
    static void texels(const TextureUVSet& uv, int& x0, int& y0, int& x1, int& y1) {
        // Rounding to the nearest texel undoes a pull-in of less than half a texel. With a left
        // edge at 16.01 and a right edge at 31.99, the result is 16 and 32, a full cell; a plain
        // cast would make the right edge 31 and the cell 15 wide.
        x0 = static_cast<int>(std::lround(uv.u0 * uv.texelWidth));
        y0 = static_cast<int>(std::lround(uv.v0 * uv.texelHeight));
        x1 = static_cast<int>(std::lround(uv.u1 * uv.texelWidth));
        y1 = static_cast<int>(std::lround(uv.v1 * uv.texelHeight));
    }
};

TEST_F(TextureAssetsTest, TerrainAtlasHoldsEveryTileTextureWithItsVariants) {
    const TextureAtlas atlas = load("terrain.meta", 0);
    for (const Named& n : kTerrain) {
        const TextureAtlasTextureItem& item = atlas.getTextureItem(n.name);
        // An unknown name yields the "error" entry, not a failure, so the entry's own name shows
        // whether the lookup worked. The count alone could match by chance, above all for the many
        // names with a single variant.
        EXPECT_EQ(item.name, n.name) << "falls back to the error entry";
        EXPECT_EQ(item.uvCount, n.count) << n.name;
    }
}

TEST_F(TextureAssetsTest, ItemAtlasHoldsEveryIconWithItsFrames) {
    const TextureAtlas atlas = load("items.meta", 1);
    for (const Named& n : kItems) {
        // Looked up by name as the item code does; the order of the table doesn't matter.
        const TextureAtlasTextureItem& item = atlas.getTextureItem(n.name);
        EXPECT_EQ(item.name, n.name) << "falls back to the error entry";
        EXPECT_EQ(item.uvCount, n.count) << n.name;
    }
}

// Three rules together make sure that no two textures overlap: each rectangle is 16 by 16, starts
// at a multiple of 16 and has a corner no other rectangle has. If the first two hold, two
// rectangles are either the same cell or fully apart, so comparing corners is enough.
TEST_F(TextureAssetsTest, AtlasRectanglesAreWholeCellsInsideTheirImage) {
    struct Case {
        const char* meta;
        const char* image;
        int index;
    };
    for (const Case& c :
         {Case{"terrain.meta", "terrain-atlas.tga", 0}, Case{"items.meta", "items-opaque.png", 1}}) {
        // Adds the metadata name to failures inside the loop, since an entry name such as "bed" or
        // "brick" is found in both atlases.
        SCOPED_TRACE(c.meta);
        const TextureAtlas atlas = load(c.meta, c.index);
        const TextureData picture = image(c.image);
        // Stops here if the image didn't load; otherwise each rectangle would add failures of its
        // own.
        ASSERT_GT(picture.width, 0);
        // Top-left corners seen so far. Declared inside the loop, because the two atlases are
        // separate images and may use the same corners.
        std::set<std::pair<int, int>> cells;
        for (const auto& [name, item] : atlas.items) {
            for (const TextureUVSet& uv : item.uvs) {
                // Texel positions are the coordinates times this size, so metadata that states a
                // size other than the image's would make the coordinates point at the wrong
                // pixels.
                EXPECT_EQ(uv.texelWidth, picture.width) << name;
                EXPECT_EQ(uv.texelHeight, picture.height) << name;
                int x0, y0, x1, y1;
                texels(uv, x0, y0, x1, y1);
                EXPECT_EQ(x1 - x0, 16) << name;
                EXPECT_EQ(y1 - y0, 16) << name;
                // The right and bottom edges are exclusive, so they may equal the image's size: in
                // a 512 wide atlas the last column runs from 496 to 512.
                EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= picture.width && y1 <= picture.height) << name;
                EXPECT_EQ(x0 % 16, 0) << name;
                EXPECT_EQ(y0 % 16, 0) << name;
                // The insert reports false for a corner already present. This also covers two
                // variants of one entry, which must not share a cell either.
                EXPECT_TRUE(cells.insert({x0, y0}).second) << name << " shares its cell";
            }
        }
    }
}

TEST_F(TextureAssetsTest, CrackStagesSitInTheColumnOfTheirRunningIndex) {
    // The level renderer rewrites each crack stage's u to column
    // (running index mod 32) of a 512-texel atlas.
    const TextureAtlas atlas = load("terrain.meta", 0);
    const TextureAtlasTextureItem& cracks = atlas.getTextureItem("destroy");
    // With fewer stages, or none, the loop below would check less and still pass, so the number is
    // settled first.
    ASSERT_EQ(cracks.uvCount, 10);
    for (const TextureUVSet& uv : cracks.uvs) {
        int x0, y0, x1, y1;
        texels(uv, x0, y0, x1, y1);
        // 512 texels make 32 columns of 16, which is where the 32 in the next line comes from;
        // with another width the rewritten u would land in a different column.
        EXPECT_EQ(uv.texelWidth, 512.0f);
        // Only the column is checked, since only u is rewritten; the row is free. A running index
        // of 35 gives 35 % 32 = 3, so its left edge must be at 48, and an index of 32 starts again
        // at 0.
        EXPECT_EQ(x0, 16 * (uv.index % 32)) << uv.index;
    }
}

TEST_F(TextureAssetsTest, FlowingLiquidsOwnTheTiledBlockTheirAnimationWrites) {
    // The animations of flowing water and lava write a 32 by 32 block from
    // the rectangle's corner and the liquid's top face samples all of it: it
    // holds the 16 by 16 picture repeated and no other rectangle.
    const TextureAtlas atlas = load("terrain.meta", 0);
    const TextureData picture = image("terrain-atlas.tga");
    // The lambda below steps four bytes a texel, so any other format would make it compare the
    // wrong bytes.
    ASSERT_EQ(picture.format, TextureFormat::RGBA);
    auto texel = [&](int x, int y) {
        // Rows follow each other without padding. In a 512 wide picture, texel (2, 1) starts at
        // byte (1 * 512 + 2) * 4 = 2056. The cast comes before the product, so the offset is
        // worked out as size_t.
        const size_t at = (static_cast<size_t>(y) * picture.width + x) * 4;
        // Returns all four channels, so the comparison below covers alpha as well as colour, and a
        // failure prints the bytes of both texels.
        return std::vector<uint8_t>(picture.pixels.begin() + at, picture.pixels.begin() + at + 4);
    };
    for (const char* name : {"flowing_water", "flowing_lava"}) {
        SCOPED_TRACE(name);
        int x0, y0, x1, y1;
        // Only the rectangle's corner is used from here on. The metadata describes one 16 by 16
        // cell, while the block checked is 32 by 32 from the same corner, so x1 and y1 don't mark
        // its end.
        texels(atlas.getTextureItem(name).getUV(0), x0, y0, x1, y1);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Compares each texel with its counterpart in the first cell: (20, 5) with (4, 5),
                // and (20, 21) with (4, 5) too. The first quarter is compared with itself; the
                // other three do the real work. The assertion ends the test at the first
                // difference, as a wrong block could otherwise report hundreds.
                ASSERT_EQ(texel(x0 + x, y0 + y), texel(x0 + x % 16, y0 + y % 16)) << x << "," << y;
            }
        }
        // The other three cells of the block have no entry of their own in the metadata, so a
        // texture placed there by mistake would look like any other. The walk goes through the
        // whole atlas to find one.
        for (const auto& [other, item] : atlas.items) {
            for (const TextureUVSet& uv : item.uvs) {
                int ox0, oy0, ox1, oy1;
                texels(uv, ox0, oy0, ox1, oy1);
                // Testing the corner is enough because rectangles are whole cells on a 16 texel
                // grid: one that overlaps the block must start in it. For a block at x0 = 32,
                // cells at 32 and 48 are inside, and one at 64 is not.
                const bool inside = ox0 >= x0 && ox0 < x0 + 32 && oy0 >= y0 && oy0 < y0 + 32;
                // The liquid's own entry starts at the block's corner and is let through by name.
                // The other liquid is not, so the two blocks can't share cells.
                EXPECT_TRUE(!inside || other == name) << other << " inside the block";
            }
        }
    }
}

TEST_F(TextureAssetsTest, EveryNamedImageLoadsAtItsSize) {
    // Nothing in this loop stops the test, so one run lists each image that is absent or has the
    // wrong size or format.
    for (const Picture& p : kPictures) {
        const TextureData picture = image(p.path);
        EXPECT_EQ(picture.width, p.width) << p.path;
        EXPECT_EQ(picture.height, p.height) << p.path;
        // The animation strips and the atlas are copied as 4-byte texels.
        EXPECT_EQ(picture.format, TextureFormat::RGBA) << p.path;
    }
}

// The lists and kPictures are kept by hand in step: each listed name must load, and the total must
// fit the table.
TEST_F(TextureAssetsTest, TheTextureListsNameImagesThatExist) {
    size_t named = 0;
    for (const char* list : {"images/startup.images", "images/background.images", "images/ingame.images"}) {
        SCOPED_TRACE(list);
        Json::Value root;
        ASSERT_TRUE(Json::Reader().parse(platform.readAssetFile(list), root));
        // Looking up an absent "textures" key gives a null value, which is not an array, so the
        // test stops here and doesn't pass on an empty loop.
        ASSERT_TRUE(root["textures"].isArray());
        for (const Json::Value& entry : root["textures"]) {
            std::string name = entry.asString();
            // Cuts the "|wrap" mark and whatever follows it, so "a.png|wrap" becomes "a.png".
            // Without a mark, rfind gives npos and substr returns the whole name.
            name = name.substr(0, name.rfind("|wrap"));
            EXPECT_GT(image(name).width, 0) << name;
            // Counted even if the image failed to load, so a bad name is reported once above and
            // doesn't upset the total as well.
            ++named;
        }
    }
    // Compares numbers, not names: the total runs over all three lists, so a name listed twice
    // counts twice. A picture added to the table also needs an entry in one of the lists, or this
    // fails.
    EXPECT_EQ(named, std::size(kPictures) - 1)
        << "every picture but the atlas, which the manager loads itself";
}

} // namespace
