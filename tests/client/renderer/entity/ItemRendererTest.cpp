/*
 * Tests item drawing in its three settings: stacks sorted into render modes, icons and durability
 * bars in the GUI, and the item held in the hand. The GUI tests draw into the environment's frame
 * and look at single pixels, turning top-down GUI rows into GL's bottom-up rows. The hand tests
 * don't look at pixels; they follow the equip height from tick to tick and inspect the mesh cache,
 * whose keys combine holder type, aux value and item id.
 */
#include "client/renderer/entity/ItemRenderer.h"

#include "client/renderer/entity/ItemInHandRenderer.h"
#include "client/renderer/tile/TileTessellator.h"
#include "support/EntityRenderEnvironment.h"
#include "support/ScopedItem.h"
#include "support/TestPlayer.h"
#include "world/entity/monster/Zombie.h"
#include "world/item/BowItem.h"
#include "world/item/ItemInstance.h"
#include "world/item/WeaponItem.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// An item that reports the glint for every stack, so mode 3 has something to accept.
class Shiny : public Item {
public:
    explicit Shiny(int n) : Item(n) {}
    bool isGlint(const ItemInstance*) const override { return true; }
};

// Its limit of 250 makes damage 125 exactly half worn, where rounding matters.
class Durable : public Item {
public:
    explicit Durable(int n) : Item(n) {}
    int getMaxDamage() const override { return 250; }
};

// Marks its aux value as a variant, which makes that value part of the mesh key.
class Variants : public Item {
public:
    explicit Variants(int n) : Item(n) { stackedByData = true; }
};

TEST(ItemRendererModesTest, CopiesByCountAndModeFilters) {
    // The steps lie above 1, 5 and 20, so each pair here stands on one side of a limit. A count of
    // 0 still gives one copy.
    for (const auto& [count, copies] :
         std::vector<std::pair<int, int>>{{21, 4}, {20, 3}, {6, 3}, {5, 2}, {2, 2}, {1, 1}, {0, 1}}) {
        EXPECT_EQ(ItemRenderer::copiesFor(count), copies) << count;
    }
    // No environment fixture is used here, so this has to run before the tile stacks are tested
    // for their shape.
    ChunkNeighborhood::registerAll();
    ScopedItem<Item> plain(300);
    ScopedItem<Shiny> shiny(301);
    const ItemInstance block(*Tile::stone), flat(*Tile::torch), item(plain.item), glinting(shiny.item);
    ASSERT_TRUE(ItemRenderer::isBlockShaped(block));
    ASSERT_FALSE(ItemRenderer::isBlockShaped(flat));
    // Per mode 0..4: block, flat tile, item, glinting item.
    const std::array<std::array<bool, 4>, 5> drawn = {{
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, true},
        {false, false, false, true},
        {true, true, true, true},
    }};
    // Same order as the columns of the table above; the two must be changed together.
    const std::array<const ItemInstance*, 4> stacks = {&block, &flat, &item, &glinting};
    // The glinting item passes modes 2 and 3, so a caller drawing both passes draws it twice, once
    // plain and once with its glint. Mode 4 accepts everything.
    for (int mode = 0; mode < 5; ++mode) {
        for (size_t s = 0; s < stacks.size(); ++s) {
            EXPECT_EQ(ItemRenderer::drawsInMode(mode, *stacks[s]), drawn[static_cast<size_t>(mode)][s])
                << "mode " << mode << " stack " << s;
        }
    }
    EXPECT_EQ(ItemRenderer::drawModeOf(block), ItemRenderer::kBlockTiles);
    EXPECT_EQ(ItemRenderer::drawModeOf(flat), ItemRenderer::kFlatTiles);
    EXPECT_EQ(ItemRenderer::drawModeOf(item), ItemRenderer::kItems);
}

class ItemRendererDrawTest : public EntityRenderEnvironment {};

// Draws the bar at three stages of wear and checks one pixel row across it, then checks the cases
// that must draw nothing.
TEST_F(ItemRendererDrawTest, DurabilityBarsRunFromGreenToRed) {
    ScopedItem<Durable> tool(302);
    ItemRenderer renderer;
    struct Case {
        int damage;
        int width;
        uint8_t green;
    };
    // The figures match 13 and 255 scaled by the share of life left, rounded. At damage 125 half
    // of 13 is 6.5, giving 7, and half of 255 is 127.5, giving 128. At damage 1 the width 12.95
    // becomes 13.
    for (const Case& c : {Case{1, 13, 254}, Case{125, 7, 128}, Case{250, 0, 0}}) {
        // White behind the bar makes its black end and its left edge visible.
        clear(1.0f, 1.0f, 1.0f, 1.0f);
        const ItemInstance stack(tool.item, 1, c.damage);
        renderer.renderDurabilityBar(&stack, 10.0f, 10.0f);
        const std::vector<uint8_t> frame = readFrame();
        // Row y 23 (GL's rows from the bottom), x from 12 on.
        const int row = kSize - 1 - 23;
        // Drawing at 10, 10 puts the bar's left edge at column 12. From there come the coloured
        // part, the dark part up to column 23 and one black column at 24, which the colour covers
        // as well when the width is 13.
        for (int x = 12; x < 12 + 13; ++x) {
            const std::array<uint8_t, 4> p = pixelAt(frame, x, row);
            if (x < 12 + c.width) {
                EXPECT_EQ(p[1], c.green) << c.damage << " at " << x;
                // Red and green add up to 255, so the colour moves from green to red as the damage
                // grows.
                EXPECT_EQ(p[0], 255 - c.green) << c.damage << " at " << x;
            } else if (x < 12 + 12) {
                EXPECT_EQ(p[1], 63) << c.damage << " at " << x; // the dark bar
            } else {
                EXPECT_EQ(p, (std::array<uint8_t, 4>{0, 0, 0, 255})) << c.damage << " at " << x;
            }
        }
        EXPECT_EQ(pixelAt(frame, 11, row), (std::array<uint8_t, 4>{255, 255, 255, 255}));
    }
    // Nothing for an undamaged tool or an empty stack.
    clear(1.0f, 1.0f, 1.0f, 1.0f);
    // An unchanged draw count proves that no call was issued, which a pixel check couldn't show
    // for something drawn in white.
    const uint64_t draws = context->getDrawCount();
    const ItemInstance fresh(tool.item, 1, 0);
    // It carries damage, so only the count of 0 can keep its bar from being drawn.
    const ItemInstance none(tool.item, 0, 5);
    renderer.renderDurabilityBar(&fresh, 0.0f, 0.0f);
    renderer.renderDurabilityBar(&none, 0.0f, 0.0f);
    renderer.renderDurabilityBar(nullptr, 0.0f, 0.0f);
    EXPECT_EQ(context->getDrawCount(), draws);
}

// The lit area runs from 12 to 43, which is 32 pixels. A 16 pixel icon at 20 has its centre at 28,
// and doubling it reaches from 28 - 16 = 12 up to, but not including, 44.
TEST_F(ItemRendererDrawTest, AnIconAtScaleTwoGrowsAboutItsCentre) {
    ScopedItem<Item> plain(300);
    // The icon covers the whole texture, and the texture is entirely white, so each pixel of the
    // quad comes out lit.
    plain->icon = TextureUVSet{0.0f, 0.0f, 1.0f, 1.0f};
    images->images["items-opaque.png"] = blankImage(4, 4);
    for (uint8_t& byte : images->images["items-opaque.png"].pixels) {
        byte = 255;
    }
    clear(0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(textures->bindTexture("items-opaque.png", 0));
    const ItemInstance stack(plain.item);
    ItemRenderer renderer;
    renderer.renderGuiItem(ItemRenderer::kAll, &stack, 20.0f, 20.0f, 1.0f, 2.0f);
    const std::vector<uint8_t> frame = readFrame();
    // Takes GUI coordinates with y downwards and flips the row for the frame.
    const auto lit = [&](int x, int y) { return pixelAt(frame, x, kSize - 1 - y)[0] > 128; };
    EXPECT_TRUE(lit(12, 12));
    EXPECT_TRUE(lit(43, 43));
    // These four points lie one pixel outside each edge. A quad grown from its corner instead of
    // its centre would fail here.
    EXPECT_FALSE(lit(11, 20));
    EXPECT_FALSE(lit(44, 20));
    EXPECT_FALSE(lit(20, 11));
    EXPECT_FALSE(lit(20, 44));
}

// Height moves by at most 0.4 a tick, and the held item changes only once it has come down, so a
// swap is never seen with the hand raised.
TEST_F(ItemRendererDrawTest, EquipLowersInThreeTicksSwapsAndRises) {
    ScopedItem<Item> first(300);
    ScopedItem<Item> second(301);
    ItemInHandRenderer hand(nullptr, *dispatcher->tileTessellator);
    // The first two differ only in count and must be treated as the same item; the third is
    // another item.
    const ItemInstance a(first.item, 1, 0), aOther(first.item, 5, 0), b(second.item, 1, 0);
    std::vector<float> heights;
    const auto tick = [&](const ItemInstance* selected) {
        hand.tick(selected);
        heights.push_back(hand.height);
    };
    tick(&a); // nothing held yet: swapped at once
    EXPECT_EQ(hand.heldItem.item, &first.item);
    for (int i = 0; i < 3; ++i) {
        tick(&a);
    }
    tick(&aOther); // the same item and aux value: no lowering
    tick(&b);
    tick(&b);
    // The old item still shows while it goes down.
    EXPECT_EQ(hand.heldItem.item, &first.item);
    tick(&b);
    EXPECT_EQ(hand.heldItem.item, &second.item);
    tick(&b);
    // Swap at 0, then 0.4, 0.8 and 1.0 on the way up, where the last step is cut short. It holds
    // at 1.0 for the changed count, falls through 0.6 and 0.2 to 0.0 with the swap to the second
    // item, and rises to 0.4 again.
    const std::vector<float> expected = {0.0f, 0.4f, 0.8f, 1.0f, 1.0f, 0.6f, 0.2f, 0.0f, 0.4f};
    ASSERT_EQ(heights.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(heights[i], expected[i], 1e-5f) << i;
    }
    // Nothing selected and nothing held count as the same.
    ItemInHandRenderer empty(nullptr, *dispatcher->tileTessellator);
    empty.tick(nullptr);
    EXPECT_NEAR(empty.height, 0.4f, 1e-6f);
}

// Covers the bow's draw curve, the layout of the mesh key and the life of a cached mesh.
TEST_F(ItemRendererDrawTest, BowDrawAndMeshCacheKeys) {
    EXPECT_FLOAT_EQ(ItemInHandRenderer::bowDrawAmount(20.0f), 1.0f);
    EXPECT_FLOAT_EQ(ItemInHandRenderer::bowDrawAmount(40.0f), 1.0f);
    // The values fit (t * t + 2 * t) / 3 with t = ticks / 20 capped at 1: for 2 ticks, (0.01 +
    // 0.2) / 3 = 0.07.
    EXPECT_NEAR(ItemInHandRenderer::bowDrawAmount(2.0f), 0.07f, 1e-6f);

    ScopedItem<Variants> wool(305);
    ScopedItem<Item> plain(300);
    const ItemInstance red(wool.item, 1, 14), white(wool.item, 1, 0), stick(plain.item, 1, 7);
    // The id fills the low 16 bits and the variant sits above it: 14 * 65536 + 305 = 917809. With
    // no holder the upper half stays 0.
    EXPECT_EQ(ItemInHandRenderer::meshKey(nullptr, red), (14u << 16) | 305u);
    EXPECT_EQ(ItemInHandRenderer::meshKey(nullptr, stick), 300u); // the aux value of a plain item is left out
    EXPECT_NE(ItemInHandRenderer::meshKey(nullptr, red), ItemInHandRenderer::meshKey(nullptr, white));
    Zombie zombie(*world->region);
    auto player = TestPlayer::make(world->level, "holder", 1);
    const uint64_t byZombie = ItemInHandRenderer::meshKey(&zombie, stick);
    const uint64_t byPlayer = ItemInHandRenderer::meshKey(player.get(), stick);
    // The low byte of the holder's type goes above bit 32, so zombies and players get separate
    // meshes for the same stack.
    EXPECT_EQ(byZombie >> 32, static_cast<uint64_t>(Zombie::kType & 0xFF));
    EXPECT_EQ(byPlayer >> 32, static_cast<uint64_t>(kEntityTypePlayer & 0xFF));
    EXPECT_NE(byZombie, byPlayer);
    EXPECT_EQ(byZombie & 0xFFFFFFFFu, 300u);

    // Built meshes are cached under those keys; the suspension empties it.
    ItemInHandRenderer hand(nullptr, *dispatcher->tileTessellator);
    const ItemInstance stone(*Tile::stone);
    ItemMesh* built = hand._buildMesh(&zombie, stone);
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(built->isSprite);
    EXPECT_GT(built->mesh.getVertexCount(), 0u);
    EXPECT_EQ(built->itemId, Tile::stone->id);
    // Building also stores the mesh, and the lookup must return that very object. The next two
    // lookups use other holders and miss, as _getMesh() doesn't build on demand.
    EXPECT_EQ(hand._getMesh(&zombie, stone), built);
    EXPECT_EQ(hand._getMesh(nullptr, stone), nullptr);
    EXPECT_EQ(hand._getMesh(player.get(), stone), nullptr);
    hand.onAppSuspended();
    EXPECT_EQ(hand._getMesh(&zombie, stone), nullptr);
}

TEST_F(ItemRendererDrawTest, TheChestIsNeverACachedMesh) {
    ItemInHandRenderer hand(nullptr, *dispatcher->tileTessellator);
    Zombie zombie(*world->region);
    // Guards the premise: the test means something only while the chest has this render shape.
    ASSERT_EQ(Tile::chest->renderShape, 22);
    hand.renderItem(zombie, ItemInstance(*Tile::chest), 1.0f);
    // The chest was drawn just now, yet nothing may have been stored for it.
    EXPECT_TRUE(hand.meshCache.empty());
}

TEST_F(ItemRendererDrawTest, AnUnknownTileIdFromAPeerDrawsNothing) {
    // A carried tile arrives as synchronised data: an id without a tile
    // gives an empty GUI mesh, never a read of the missing entry.
    TileID unknown = 255;
    // Walks down from 255 to the highest id without a tile. With a full table it would stop at 0,
    // and the assertion below would report that.
    while (unknown > 0 && Tile::tiles[unknown] != nullptr) {
        --unknown;
    }
    ASSERT_EQ(Tile::tiles[unknown], nullptr);
    EXPECT_EQ(dispatcher->tileTessellator->getGuiTileMesh(unknown, 3).getVertexCount(), 0u);
}

} // namespace
