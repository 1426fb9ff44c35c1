/*
 * Checks the base tile code: sound types, setters and registration, textures, breaking speed,
 * drops, placement, face culling, ray hits and the item record written to a bit stream. The
 * fixture registers the tiles before each test, which then reads them by id or named pointer, or
 * builds a scratch tile at id 255. The per-id tables and the sound recorder are shared between
 * tests, so a scratch tile puts its table entries back and the recorder is cleared before use.
 * Questions that take a region run on a chunk neighbourhood, and the variants ending in "In" run
 * on a small test world.
 */
#include "world/level/tile/Tile.h"

#include "Core/Resources/TextureAtlas.h"
#include "RakNet/BitStream.h"
#include "RakNet/RakString.h"
#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "support/TestTileWorld.h"
#include "support/TileTestEnvironment.h"
#include "util/Random.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/LeafTile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Tests that use Tile::tiles or pointers such as Tile::stone must be TEST_F on this fixture,
// because SetUp is what fills the registry for them.
class TileTest : public testing::Test {
protected:
    void SetUp() override { TileTestEnvironment::registerTiles(); }
};

// A tile made outside the registry for one test. Construction and init write
// the per-id tables of its id; they are put back afterwards.
class ScratchTile {
public:
    // The registry has a tile of its own at this id, so the saved pointer can still be followed
    // after a scratch tile is gone; SettersAndInit does so.
    static constexpr TileID kId = 255;

    // The arguments after the id go straight to a Tile constructor, so each test picks the
    // overload it wants: a material, a texture name with a material, or a texture set.
    template <class... Args>
    explicit ScratchTile(const Args&... args)
        : savedTile(Tile::tiles[kId]), savedSolid(Tile::solid[kId]), savedLightBlock(Tile::lightBlock[kId]),
          savedLightEmission(Tile::lightEmission[kId]), savedTranslucency(Tile::translucency[kId]),
          savedTick(Tile::shouldTick[kId]), savedPlain(Tile::plain[kId]), tile(kId, args...) {}
    // The body runs before the members are destroyed, so the table already points back at the
    // registry's tile when the scratch tile dies. Nested scratch tiles unwind correctly because
    // the inner one is destroyed first.
    ~ScratchTile() {
        Tile::tiles[kId] = savedTile;
        Tile::solid[kId] = savedSolid;
        Tile::lightBlock[kId] = savedLightBlock;
        Tile::lightEmission[kId] = savedLightEmission;
        Tile::translucency[kId] = savedTranslucency;
        Tile::shouldTick[kId] = savedTick;
        Tile::plain[kId] = savedPlain;
    }

private:
    // Members are initialised in declaration order, so the saved values must stay declared above
    // the tile. With the tile first, its constructor would already have overwritten the tables and
    // the wrong values would be kept.
    Tile* savedTile;
    uint8_t savedSolid;
    Brightness savedLightBlock;
    Brightness savedLightEmission;
    float savedTranslucency;
    uint8_t savedTick;
    uint8_t savedPlain;

public:
    Tile tile;
};

// What getDestroyProgressFor asks of a player.
struct TestPlayer {
    bool suitedTool = false;
    float speed = 1.0f;

    // A material that is always destroyable counts as harvestable by hand; for other materials the
    // flag decides.
    bool canDestroy(const Tile& tile) const { return tile.material->alwaysDestroyable || suitedTool; }
    float getDestroySpeed(const Tile&) const { return speed; }
};

} // namespace

TEST_F(TileTest, SoundTypes) {
    struct Case {
        const Tile::SoundType* type;
        float volume;
        float pitch;
        const char* breakSound;
        const char* stepSound;
    };
    const Case cases[] = {
        {&Tile::soundTypeDefault, 1.0f, 1.0f, "step.stone", "step.stone"},
        {&Tile::soundTypeWood, 1.0f, 1.0f, "step.wood", "step.wood"},
        {&Tile::soundTypeGravel, 1.0f, 1.0f, "step.gravel", "step.gravel"},
        {&Tile::soundTypeGrass, 0.5f, 1.0f, "step.grass", "step.grass"},
        {&Tile::soundTypeStone, 1.0f, 1.0f, "step.stone", "step.stone"},
        {&Tile::soundTypeMetal, 1.0f, 1.5f, "step.stone", "step.stone"},
        {&Tile::soundTypeGlass, 1.0f, 1.0f, "random.glass", "step.stone"},
        {&Tile::soundTypeCloth, 1.0f, 1.0f, "step.cloth", "step.cloth"},
        {&Tile::soundTypeSand, 1.0f, 1.0f, "step.gravel", "step.sand"},
        {&Tile::soundTypeLadder, 1.0f, 1.0f, "step.ladder", "step.ladder"},
        {&Tile::soundTypeSilent, 0.0f, 0.0f, "step.", "step."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepSound);
        EXPECT_EQ(c.type->volume, c.volume);
        EXPECT_EQ(c.type->pitch, c.pitch);
        EXPECT_EQ(c.type->breakSound, c.breakSound);
        EXPECT_EQ(c.type->stepSound, c.stepSound);
    }
    // Default and stone hold equal values in the table above but are separate objects. A tile's
    // sound type is compared by address elsewhere, so merging them would blur which one was set.
    EXPECT_NE(&Tile::soundTypeDefault, &Tile::soundTypeStone);
}

TEST_F(TileTest, BreakSoundsOfTheSoundTypes) {
    ChunkNeighborhood world;
    ScratchTile silent(*Material::stone);
    // init puts the tile into Tile::tiles, which is needed before the world can find it by id 255.
    silent.tile.setSoundType(Tile::soundTypeSilent).init();
    struct Case {
        TileID id;
        const char* name;
        float volume;
        float pitch;
    };
    // The expected figures fit (volume + 1) / 2 and pitch * 0.8. Grass with volume 0.5 gives 0.75,
    // and the silent type with volume 0 still gives 0.5, but at pitch 0.
    const Case cases[] = {
        {20, "random.glass", 1.0f, 0.8f},
        {12, "step.gravel", 1.0f, 0.8f},
        {2, "step.grass", 0.75f, 0.8f},
        {ScratchTile::kId, "step.", 0.5f, 0.0f},
    };
    RecordingSoundPlayer& sounds = RecordingSoundPlayer::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        // The recorder outlives each round, so without this the count of one below would include
        // earlier sounds.
        sounds.sounds.clear();
        const TilePos pos(3, 64, 3);
        world.fill(pos, pos, {c.id, 0});
        world.level.addDestroyEffects(*world.region, pos.x, pos.y, pos.z);
        // ASSERT rather than EXPECT, since the lines after it index the first sound.
        ASSERT_EQ(sounds.sounds.size(), 1u);
        EXPECT_EQ(sounds.sounds[0].name, c.name);
        EXPECT_FLOAT_EQ(sounds.sounds[0].volume, c.volume);
        EXPECT_FLOAT_EQ(sounds.sounds[0].pitch, c.pitch);
    }
    EXPECT_EQ(Tile::tiles[20]->soundType->stepSound, "step.stone") << "glass is walked on as stone";
    EXPECT_EQ(Tile::tiles[12]->soundType->stepSound, "step.sand");
}

TEST_F(TileTest, OperationDefaults) {
    ChunkNeighborhood world;
    ScratchTile s(*Material::stone);
    s.tile.init();
    Tile& tile = s.tile;
    TileSource& region = *world.region;
    world.fill({0, 64, 0}, {0, 64, 0}, {1, 0});
    world.fill({1, 64, 0}, {1, 64, 0}, {Tile::tallGrass->id, 1});
    // The four places are stone, tall grass, an unfilled spot and a spot at y 128, one above the
    // highest row that can be built on. The overload with a face must agree with the one without
    // at each of them.
    for (const TilePos& pos : {TilePos(0, 64, 0), TilePos(1, 64, 0), TilePos(2, 64, 0), TilePos(2, 128, 0)}) {
        for (int8_t face = 0; face < 6; ++face) {
            SCOPED_TRACE(testing::Message() << pos.x << "," << pos.y << " face " << int(face));
            EXPECT_EQ(tile.mayPlace(region, pos.x, pos.y, pos.z, face),
                      tile.mayPlace(region, pos.x, pos.y, pos.z));
        }
    }
    EXPECT_FALSE(tile.mayPlace(region, 0, 64, 0, 1)) << "stone is not replaceable";
    EXPECT_TRUE(tile.mayPlace(region, 1, 64, 0, 1));

    TestEntity placer(region);
    // The last argument is the item's data value, and the default hands it back unchanged.
    EXPECT_EQ(tile.getPlacementDataValue(placer, 0, 64, 0, 3, 0.5f, 0.5f, 0.5f, 5), 5);

    // Distinct values are set first so that the checks below would notice if the graphics switch
    // reset the layer or the shape.
    tile.renderLayer = 3;
    tile.renderShape = 31;
    tile.onGraphicsModeChanged(true, false);
    EXPECT_TRUE(tile.fancy);
    tile.onGraphicsModeChanged(false, true);
    EXPECT_FALSE(tile.fancy) << "the second flag is ignored";
    EXPECT_EQ(tile.getRenderLayer(), 3);
    EXPECT_EQ(tile.renderShape, 31);
    EXPECT_EQ(tile.getThickness(), 0.0f);
    EXPECT_TRUE(tile.isSolid());
    // Changing the table directly, without touching the tile, shows where isSolid looks. The
    // scratch tile's destructor undoes the write.
    Tile::solid[ScratchTile::kId] = 0;
    EXPECT_FALSE(tile.isSolid()) << "read from the per-id table";
}

TEST_F(TileTest, SettersAndInit) {
    {
        ScratchTile s(*Material::stone);
        EXPECT_EQ(s.tile.soundType, &Tile::soundTypeDefault);
        // -1 marks a translucency that is not settled yet; init replaces it.
        EXPECT_EQ(Tile::translucency[ScratchTile::kId], -1.0f);
        EXPECT_EQ(Tile::lightBlock[ScratchTile::kId], 15);
        EXPECT_EQ(Tile::solid[ScratchTile::kId], 1);
        // Explodeable 10 is stored as 30. The destroy time asks for a minimum of five times
        // itself, here 7.5, which is below 30 and changes nothing.
        s.tile.setDestroyTime(1.5f).setExplodeable(10.0f);
        EXPECT_EQ(s.tile.explosionResistance, 30.0f);
        // Now the minimum is 10 * 5 = 50, which lifts the 30 just set. The getter scales the
        // stored value down again, 50 / 5 = 10.
        s.tile.setExplodeable(10.0f).setDestroyTime(10.0f);
        EXPECT_EQ(s.tile.explosionResistance, 50.0f);
        EXPECT_EQ(s.tile.getExplosionResistance(nullptr), 10.0f);
        // The level is the fraction times 15: 0.9375 * 15 = 14.0625, stored as 14.
        s.tile.setLightEmission(0.9375f);
        EXPECT_EQ(Tile::lightEmission[ScratchTile::kId], 14);
        s.tile.setLightEmission(1.0f);
        EXPECT_EQ(Tile::lightEmission[ScratchTile::kId], 15);
        // A shape other than the cube-like ones raises the material's
        // translucency to 0.8.
        s.tile.renderShape = 1;
        s.tile.init();
        EXPECT_EQ(Tile::tiles[ScratchTile::kId], &s.tile);
        EXPECT_EQ(Tile::translucency[ScratchTile::kId], 0.8f);
        EXPECT_EQ(Tile::plain[ScratchTile::kId], 0) << "a tile that emits light is not plain";
    }
    {
        ScratchTile s(*Material::stone);
        s.tile.init();
        EXPECT_EQ(Tile::translucency[ScratchTile::kId], 0.0f);
        EXPECT_EQ(Tile::plain[ScratchTile::kId], 1);
        s.tile.setLightEmission(0.5f);
        EXPECT_EQ(Tile::plain[ScratchTile::kId], 0) << "set after registration, too";
        // A value already settled stays.
        s.tile.renderShape = 1;
        // A second init would give 0.8 for this shape if it started afresh, but it replaces only
        // the -1 mark, and the first init already settled 0.
        s.tile.init();
        EXPECT_EQ(Tile::translucency[ScratchTile::kId], 0.0f);
    }
    EXPECT_EQ(Tile::tiles[ScratchTile::kId]->descriptionId, "") << "the registry's tile 255 is back";
}

TEST_F(TileTest, TexturesByName) {
    {
        ScratchTile s(std::string("planks"), *Material::wood);
        EXPECT_EQ(s.tile.texture, Tile::textureAtlas->getTextureItem("planks").uvs[0]);
    }
    {
        // A name the atlas lacks gives the empty texture, not a read past the
        // fallback's (empty) list.
        ScratchTile s(std::string("no_such_texture"), *Material::wood);
        EXPECT_EQ(s.tile.texture, TextureUVSet());
    }
    {
        ScratchTile s(*Material::wood);
        // Without a texture argument the index stays at -1.
        EXPECT_EQ(s.tile.texture.index, -1);
        EXPECT_EQ(s.tile.material, Material::wood);
    }
    {
        // A texture set given without a material makes a dirt tile. Variant 2 is used so that
        // falling back to the first variant would show if their indices differ.
        ScratchTile s(Tile::textureAtlas->getTextureItem("dirt").uvs[2]);
        EXPECT_EQ(s.tile.texture.index, Tile::textureAtlas->getTextureItem("dirt").uvs[2].index);
        EXPECT_EQ(s.tile.material, Material::dirt);
    }
}

TEST_F(TileTest, DestroyProgress) {
    // The expected values repeat the order of the float operations, because EXPECT_EQ compares
    // exactly and another order could round differently.
    TestPlayer byHand;
    TestPlayer withTool{true, 4.0f};
    EXPECT_EQ(Tile::bedrock->getDestroyProgressFor(withTool), 0.0f) << "unbreakable";
    // The penalty branch is 0.01 / destroy time, about 0.0067 here. The harvest branch is speed /
    // destroy time / 30, so the tool below reaches about 0.089.
    EXPECT_EQ(Tile::stone->getDestroyProgressFor(byHand), 0.01f / 1.5f) << "not harvestable by hand";
    EXPECT_EQ(Tile::stone->getDestroyProgressFor(withTool), 4.0f / 1.5f * 0.033333335f);
    EXPECT_EQ(Tile::dirt->getDestroyProgressFor(byHand), 1.0f / 0.5f * 0.033333335f);
    // Snow layers are replaceable but need a suited tool to harvest.
    EXPECT_EQ(Tile::topSnow->getDestroyProgressFor(byHand), 0.01f / 0.1f);
    // The torch has a destroy time of 0, so the division gives infinity, which counts as finished
    // at once.
    EXPECT_TRUE(std::isinf(Tile::torch->getDestroyProgressFor(byHand))) << "broken at once";
}

// A drop lies at 0.15 to 0.85 of the tile on each axis: x + (0.7 f + 0.15)
// with the level's next three draws, in x, y, z order, after the draw that
// the chance is held against (a round the chance skips draws nothing more).
TEST_F(TileTest, DropsLieWhereTheLevelsDrawsPutThem) {
    // The negative z is deliberate coverage of rounding down: -5 belongs to chunk -1, not 0, which
    // is why the entities are looked up in chunk (0, -1).
    const TilePos at(3, 64, -5);
    for (const float chance : {1.0f, 0.5f}) {
        for (const uint32_t seed : {1u, 7u, 77u, 2024u, 90210u}) {
            SCOPED_TRACE(testing::Message() << "chance " << chance << ", seed " << seed);
            ChunkNeighborhood world;
            // Seeding comes after the world is built, so draws made while building it cannot shift
            // the sequence.
            world.level.random.setSeed(seed);
            Tile::cobblestone->spawnResources(*world.region, at.x, at.y, at.z, 0, chance, 0);
            // A second generator with the same seed replays the level's draws. The chance draw
            // must be taken even at chance 1, or the three position draws would be off by one.
            Random expected(seed);
            const bool dropped = expected.nextFloat() <= chance;
            const auto& entities = world.chunk(0, -1).entities;
            ASSERT_EQ(entities.size(), dropped ? 1u : 0u);
            if (!dropped) {
                continue;
            }
            // Three statements fix the x, y, z order; as arguments of one call the draws could be
            // evaluated in any order.
            const float fx = expected.nextFloat();
            const float fy = expected.nextFloat();
            const float fz = expected.nextFloat();
            const Vec3 pos = entities[0]->getPos();
            // A draw of 0 puts the drop at 3.15 and one near 1 close to 3.85. The inner sum is
            // grouped so that it rounds the same way as the tile's own.
            EXPECT_EQ(pos.x, static_cast<float>(at.x) + (0.7f * fx + 0.15f));
            EXPECT_EQ(pos.y, static_cast<float>(at.y) + (0.7f * fy + 0.15f));
            EXPECT_EQ(pos.z, static_cast<float>(at.z) + (0.7f * fz + 0.15f));
        }
    }
}

TEST_F(TileTest, MayPlace) {
    TestTileWorld world;
    world.set({0, 64, 0}, {1, 0});
    world.set({1, 64, 0}, {9, 0});
    world.set({2, 64, 0}, {78, 0});
    EXPECT_TRUE(Tile::stone->mayPlaceIn(world, {5, 64, 5})) << "air";
    // Row 127 is the last one allowed; 128 is refused although nothing was set there.
    EXPECT_TRUE(Tile::stone->mayPlaceIn(world, {5, 127, 5}));
    EXPECT_FALSE(Tile::stone->mayPlaceIn(world, {5, 128, 5}));
    EXPECT_FALSE(Tile::stone->mayPlaceIn(world, {0, 64, 0})) << "stone is not replaceable";
    EXPECT_TRUE(Tile::stone->mayPlaceIn(world, {1, 64, 0})) << "water is";
    EXPECT_TRUE(Tile::stone->mayPlaceIn(world, {2, 64, 0})) << "a snow layer is";
}

TEST_F(TileTest, ShouldRenderFace) {
    const AABB cube(0, 0, 0, 1, 1, 1);
    const AABB slab(0, 0, 0, 1, 0.5f, 1);
    // A ring of leaves whose neighbours are all leaves or opaque.
    TestTileWorld world;
    const TilePos deep(10, 64, 10);
    world.set(deep, {18, 0});
    // Even faces get leaves and odd faces get stone, so both kinds of covering neighbour count
    // towards a deep leaf.
    for (int8_t f = 0; f < 6; ++f) {
        world.set(deep.relative(f), {f % 2 == 0 ? TileID{18} : TileID{1}, 0});
    }
    world.set({20, 64, 20}, {18, 0});

    struct Case {
        FullTile neighbour;
        int8_t face;
        const AABB* shape;
        bool drawn;
    };
    const Case cases[] = {
        {{0, 0}, 2, &cube, true},   // air
        {{1, 0}, 2, &cube, false},  // stone
        {{20, 0}, 2, &cube, true},  // glass is not solid
        {{102, 0}, 2, &cube, true}, // nor is a pane
        {{95, 0}, 2, &cube, false}, // the invisible tile hides every face
        {{78, 0}, 1, &cube, false}, // the top face under a snow layer
        {{78, 0}, 2, &cube, true},  // but not its sides
        {{171, 0}, 1, &cube, false}, {{171, 0}, 0, &cube, true},
        {{1, 0}, 1, &slab, true}, // a half-high shape always draws its top
        {{1, 0}, 0, &slab, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.neighbour.id) << " face " << int(c.face));
        TestTileWorld single;
        // The position passed is the neighbour's, not that of the stone being drawn; the face is
        // the side of the stone that looks at it.
        const TilePos at(0, 64, 0);
        single.set(at, c.neighbour);
        EXPECT_EQ(Tile::stone->shouldRenderFaceIn(single, at, c.face, *c.shape), c.drawn);
    }
    EXPECT_TRUE(LeafTile::isDeepLeafTile(world, deep));
    EXPECT_FALSE(Tile::stone->shouldRenderFaceIn(world, deep, 2, cube)) << "deep leaves";
    EXPECT_FALSE(LeafTile::isDeepLeafTile(world, {20, 64, 20}));
    EXPECT_TRUE(Tile::stone->shouldRenderFaceIn(world, {20, 64, 20}, 2, cube)) << "leaves open to the air";
}

TEST_F(TileTest, ClipBox) {
    const TilePos pos(4, 10, -3);
    // The box spans x 4 to 5, y 10 to 11 and z -3 to -2. The first ray runs along x and meets the
    // plane x = 4, which is face 4.
    const AABB box = AABB(0, 0, 0, 1, 1, 1).move(pos.toVec3());
    const HitResult fromWest = Tile::clipBox(box, pos, {2.0f, 10.5f, -2.5f}, {6.0f, 10.5f, -2.5f});
    ASSERT_TRUE(fromWest.isTile());
    EXPECT_EQ(fromWest.face, 4);
    EXPECT_EQ(fromWest.tile, pos);
    EXPECT_EQ(fromWest.pos, Vec3(4.0f, 10.5f, -2.5f));

    const HitResult fromAbove = Tile::clipBox(box, pos, {4.5f, 13.0f, -2.5f}, {4.5f, 9.0f, -2.5f});
    ASSERT_TRUE(fromAbove.isTile());
    EXPECT_EQ(fromAbove.face, 1);

    // Through the edge where the -x and -y faces meet: both crossings are
    // equally near, and the x plane comes first.
    const HitResult edge = Tile::clipBox(box, pos, {3.0f, 9.0f, -2.5f}, {5.0f, 11.0f, -2.5f});
    ASSERT_TRUE(edge.isTile());
    EXPECT_EQ(edge.face, 4);

    EXPECT_FALSE(Tile::clipBox(box, pos, {2.0f, 12.0f, -2.5f}, {6.0f, 12.0f, -2.5f}).isHit())
        << "passes above";
    // The ray is the one that hit from the west, but a default box gives no hit.
    EXPECT_FALSE(Tile::clipBox(AABB(), pos, {2.0f, 10.5f, -2.5f}, {6.0f, 10.5f, -2.5f}).isHit()) << "no box";
}

TEST_F(TileTest, ItemUserDataRecord) {
    // A custom name travels only with a repair cost: alone it is one clear bit.
    {
        ItemInstance named(1, 1, 0);
        named.setCustomName("Rock");
        RakNet::BitStream stream;
        Tile::stone->writeItemUserData(named, stream);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u);
        EXPECT_EQ(stream.GetData()[0], 0);
        ItemInstance read(1, 1, 0);
        Tile::stone->readItemUserData(read, stream);
        EXPECT_FALSE(read.hasUserData());
    }
    // A cost without a name: the bit, the cost big-endian, a clear bit.
    {
        ItemInstance costly(1, 1, 0);
        costly.setRepairCost(7);
        RakNet::BitStream stream;
        Tile::stone->writeItemUserData(costly, stream);
        // One presence bit, 32 bits of cost and one bit for the missing name make 34.
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 34u);
        // The leading bit shifts the cost by one place: the 1 and seven zeros give 0x80, the three
        // set bits of 7 split into 0x03 and the top bit of the last byte, and the clear name bit
        // follows.
        const unsigned char expected[] = {0x80, 0x00, 0x00, 0x03, 0x80};
        EXPECT_EQ(std::memcmp(stream.GetData(), expected, sizeof(expected)), 0);
        ItemInstance read(1, 1, 0);
        Tile::stone->readItemUserData(read, stream);
        EXPECT_EQ(read.getBaseRepairCost(), 7);
        EXPECT_FALSE(read.hasCustomName());
    }
    // Both travel and come back as they were sent.
    {
        ItemInstance both(1, 1, 0);
        // A negative cost shows that the sign survives the 32-bit field.
        both.setRepairCost(-3);
        both.setCustomName("Pick");
        RakNet::BitStream stream;
        Tile::stone->writeItemUserData(both, stream);
        ItemInstance read(1, 1, 0);
        Tile::stone->readItemUserData(read, stream);
        EXPECT_EQ(read.getBaseRepairCost(), -3);
        // The name reads back wrapped in formatting codes, italic before it and reset after it.
        EXPECT_EQ(read.getCustomName(), "\u00a7oPick\u00a7r");
        // The reader must use up exactly what was written, or whatever follows in a longer stream
        // would be read from the wrong bit.
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    }
}

TEST_F(TileTest, ShortItemUserDataStopsWhereItEnds) {
    // The cost bit with only two bytes of the cost: nothing is stored.
    {
        RakNet::BitStream stream;
        stream.Write(true);
        // Only 16 bits follow where the reader wants 32, so the read fails and the item must stay
        // without user data.
        stream.Write(int16_t{5});
        ItemInstance read(1, 1, 0);
        Tile::stone->readItemUserData(read, stream);
        EXPECT_FALSE(read.hasUserData());
    }
    // A name longer than what follows: the cost is kept, the name dropped.
    {
        RakNet::BitStream stream;
        stream.Write(true);
        stream.Write(int32_t{9});
        stream.Write(true);
        // The name's length and characters start on a byte boundary, so the 34 bits written so far
        // are padded to 40.
        stream.AlignWriteToByteBoundary();
        // The length claims 60000 bytes but three follow. The failed name must not undo the cost
        // of 9 that was read before it.
        stream.Write(uint16_t{60000});
        stream.Write("abc", 3);
        ItemInstance read(1, 1, 0);
        Tile::stone->readItemUserData(read, stream);
        EXPECT_EQ(read.getBaseRepairCost(), 9);
        EXPECT_FALSE(read.hasCustomName());
    }
}
