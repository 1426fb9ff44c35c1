/*
 * Runs the particle engine through a subclass that records draw batches and level requests in
 * place of drawing. The fixture builds a test world, a renderer and that engine; a test adds
 * particles by id, advances them with tick or draws them with render, then reads counts, pools,
 * layers and the recorded lists. What crack and the tracking emitters ask for comes back through
 * the level hook, is noted there and goes into the same engine. Particle pointers are borrowed
 * from the engine: a dead particle moves to a pool, so a test can still read it until it is reused
 * or cleared. Tiles and items are global, so tests that alter a tile put it back.
 */
#include "client/particle/ParticleEngine.h"

#include "client/particle/BoundParticles.h"
#include "client/particle/Particles.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/texture/ColourMap.h"
#include "client/renderer/texture/TextureResource.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingSoundListener.h"
#include "support/RenderChunkWorld.h"
#include "support/ScopedTile.h"
#include "support/TestEntity.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

// Accepts ids that name no type as well, such as 0, 32 or -1, so that tests can check how the
// engine refuses them.
ParticleType type(int32_t id) {
    return static_cast<ParticleType>(id);
}

// An engine over a test world: particles are made in the world's region,
// the level's answer to an added particle is this engine, and batches are
// written down instead of drawn.
class TestEngine : public ParticleEngine {
public:
    // What one draw would have received. The tests count four vertices to a particle, so 4 means a
    // single particle was drawn.
    struct Batch {
        std::string texture;
        std::string material;
        uint32_t vertices;
    };
    // One particle asked for through the level. The direction is not kept, as no test compares it.
    struct Request {
        ParticleType type;
        Vec3 position;
        int32_t data;
    };

    TestEngine(RenderChunkWorld& world, TestLevelRenderer& renderer)
        : ParticleEngine(renderer.options, &world.world.level, nullptr, renderer), world(world) {}

    // Follows the engine's level rather than the test world: after setLevel(nullptr) there is no
    // region, although the world still has one.
    TileSource* _getRegion() const override { return level != nullptr ? world.region.get() : nullptr; }
    // The request is noted before the particle is made, so one that the engine refuses still
    // appears in requests, with lastMade null.
    Particle* _addThroughLevel(ParticleType t, const Vec3& position, const Vec3& direction,
                               int32_t data) override {
        requests.push_back({t, position, data});
        lastMade = addParticle(t, position, direction, data);
        return lastMade;
    }
    // The vertex count must be read before resetBatch, which empties the tessellator for the next
    // group.
    void _drawBatch(Tessellator& t, const std::string& texture, const MaterialPtr& material) override {
        batches.push_back({texture, material.getName(), t.getVertexCount()});
        t.resetBatch();
    }

    // Adds up the groups of one layer: 0 is drawn opaque, 1 with alpha. Pooled particles are not
    // in the layers and so do not count.
    size_t live(int32_t layer) const {
        size_t n = 0;
        for (const auto& [group, particles] : layers[static_cast<size_t>(layer)]) {
            n += particles.size();
        }
        return n;
    }

    RenderChunkWorld& world;
    std::vector<Batch> batches;
    std::vector<Request> requests;
    // Borrowed from the engine, and null when the last request was refused.
    Particle* lastMade = nullptr;
};

class ParticleEngineTest : public ::testing::Test {
protected:
    // The seed is set again for each test, so that random lifetimes and offsets do not depend on
    // which tests ran before.
    ParticleEngineTest() {
        ItemTestEnvironment::registerItems();
        world.placePlayer(Vec3(8.5f, 80.0f, 8.5f));
        Particle::random().setSeed(7);
    }

    // The id table the level's entity lookups read.
    std::unordered_map<EntityUniqueID, Entity*>& entitiesById() {
        // Despite its name the call must hand back the same dimension each time: tests insert
        // through one call and erase through another. The table holds plain pointers, so a test
        // erases its entry before its entity goes out of scope.
        return world.world.level.createDimension(0)->entitiesById;
    }

    // Adds at the player's position with no motion unless told otherwise. The result is null when
    // the engine makes nothing: an unknown id, a full cap, an unusable item or no level.
    Particle* add(int32_t id, int32_t data = 0, const Vec3& at = Vec3(8.5f, 80.0f, 8.5f)) {
        return engine.addParticle(type(id), at, Vec3(0.0f, 0.0f, 0.0f), data);
    }

    // The order of these members matters: the renderer is built from the world and the engine from
    // both, and they are destroyed in reverse.
    RenderChunkWorld world;
    TestLevelRenderer renderer{world};
    TestEngine engine{world, renderer};
};

TEST_F(ParticleEngineTest, EveryIdMakesItsClassInItsGroupAndLayer) {
    const std::string* const particles = &Particle::kParticlesTexture;
    const std::string* const items = &Particle::kItemsTexture;
    struct Case {
        int32_t id;
        int32_t data;
        const std::type_info& kind;
        // Groups are compared by the address of the texture name, not by its text, because that
        // address is the key in the engine's layers.
        const std::string* group;
        // -1 skips the check: a terrain particle takes its layer from its tile, which has a test
        // of its own.
        int32_t layer;
    };
    // Item particles read the item id from the upper 16 bits of the data; an id of 5 would be
    // passed as 5 << 16 = 327680.
    const int32_t snowballData = Item::snowball->id << 16;
    const Case cases[] = {
        {1, 0, typeid(BubbleParticle), particles, 1},
        {2, 0, typeid(CritParticle), particles, 1},
        {3, 0, typeid(SmokeParticle), particles, 1},
        {4, 0, typeid(ExplodeParticle), particles, 1},
        {5, 0, typeid(FlameParticle), particles, 1},
        {6, 0, typeid(LavaParticle), particles, 1},
        {7, 0, typeid(SmokeParticle), particles, 1},
        {8, 0, typeid(RedDustParticle), particles, 1},
        {9, snowballData, typeid(BreakingItemParticle), items, 1},
        {10, 0, typeid(BreakingItemParticle), items, 1},
        {11, 0, typeid(HugeExplosionParticle), particles, 1},
        {12, 0, typeid(HugeExplosionSeedParticle), particles, 1},
        {13, 0, typeid(MobFlameParticle), &Particle::kFireTexture, 1},
        {14, 0, typeid(HeartParticle), particles, 1},
        {15, Tile::stone->id, typeid(TerrainParticle), &Particle::kTerrainTexture, -1},
        {16, 0, typeid(SuspendedTownParticle), particles, 1},
        {17, 0, typeid(PortalParticle), particles, 1},
        {18, 0, typeid(SplashParticle), particles, 1},
        {19, 0, typeid(WaterWakeParticle), particles, 1},
        {20, 0, typeid(DripParticle), particles, 0},
        {21, 0, typeid(DripParticle), particles, 0},
        {22, 0, typeid(FallingDustParticle), particles, 1},
        {23, 0, typeid(SpellParticle), particles, 1},
        {24, 0, typeid(SpellParticle), particles, 1},
        {25, 0, typeid(SpellParticle), particles, 1},
        {26, 0, typeid(InkParticle), particles, 1},
        {27, 0, typeid(BreakingItemParticle), items, 1},
        {28, 0, typeid(RainSplashParticle), particles, 1},
        {29, 0, typeid(AngryVillagerParticle), particles, 1},
        {30, 0, typeid(HappyVillagerParticle), particles, 1},
        {31, 0, typeid(EnchantingTableParticle), particles, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Particle* p = add(c.id, c.data);
        ASSERT_NE(p, nullptr);
        // Particle is polymorphic, so typeid of the dereferenced pointer gives the class actually
        // made, not the base.
        EXPECT_EQ(typeid(*p), c.kind);
        EXPECT_EQ(p->type, type(c.id));
        EXPECT_EQ(&p->getTextureGroup(), c.group);
        if (c.layer >= 0) {
            EXPECT_EQ(p->layerFlag, c.layer);
        }
        EXPECT_EQ(p->getEntityTypeId(), 91);
    }
    // Types 23 to 25 share one class, as do 10 and 27, so the class alone does not show that the
    // per-type setup ran. These two values do.
    EXPECT_EQ(static_cast<const SpellParticle*>(add(25))->baseCell, 144);
    EXPECT_EQ(static_cast<const BreakingItemParticle*>(add(27))->item, Item::slimeball);
    // Ids outside 1..31 make nothing and read no per-type entry.
    for (const int32_t id : {0, 32, -1, 1000}) {
        EXPECT_EQ(add(id), nullptr) << id;
        EXPECT_EQ(engine.createParticle(type(id)), nullptr) << id;
    }
}

TEST_F(ParticleEngineTest, ItemBreakWithoutAValidItemMakesNothing) {
    // The case below needs an empty slot; if an item were ever registered at 511, this stops the
    // test before it misleads.
    ASSERT_EQ(Item::items[511], nullptr);
    EXPECT_EQ(add(9, 0), nullptr);
    EXPECT_EQ(add(9, 511 << 16), nullptr);
    // The upper half is 0xFFFF, which reads as -1 when shifted as signed and as 65535 when
    // unsigned. Neither may be taken for an item.
    EXPECT_EQ(add(9, static_cast<int32_t>(0xFFFF0000u)), nullptr);
    // A refused particle must not raise the count, or failed requests would use up a type's cap.
    EXPECT_EQ(engine.getCount(type(9)), 0);
    // A type with its own item shows another item named by the data.
    auto* p = static_cast<BreakingItemParticle*>(add(10, Item::slimeball->id << 16));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->item, Item::slimeball);
    // Data 3 has nothing in its upper 16 bits, so it names no item and type 10 falls back to its
    // own, the snowball.
    EXPECT_EQ(static_cast<BreakingItemParticle*>(add(10, 3))->item, Item::snowball);
}

TEST_F(ParticleEngineTest, DeadParticlesArePooledAndReusedLastInFirstOut) {
    Particle* first = add(3);
    Particle* second = add(3);
    // With the lifetime equal to the age, the next tick takes the age past it and the particle
    // dies.
    first->lifetime = first->age;
    second->lifetime = second->age;
    engine.tick();
    EXPECT_EQ(engine.getCount(type(3)), 0);
    EXPECT_EQ(engine.getPoolSize(type(3)), 2u);
    EXPECT_EQ(engine.live(1), 0u);
    // Both died in one tick and were pooled in the order first, second, so second is on top and
    // comes back first.
    EXPECT_EQ(add(3), second);
    EXPECT_EQ(add(3), first);
    EXPECT_EQ(engine.getPoolSize(type(3)), 0u);
    // A reused particle starts afresh.
    EXPECT_FALSE(first->removed);
    // The age is 1 and not 0 although the engine has not ticked since: adding a particle already
    // gives it its first tick.
    EXPECT_EQ(first->age, 1);
    EXPECT_EQ(engine.getCount(type(3)), 2);
    // Pools are per type: a flame does not take a smoke's object.
    second->lifetime = second->age;
    engine.tick();
    // The pooled smoke still occupies its memory, so a different address here really means a
    // different object.
    EXPECT_NE(add(5), second);
}

TEST_F(ParticleEngineTest, CappedTypesStopOnePastTheirCapAndKeepItAfterAClear) {
    struct Case {
        int32_t id;
        int32_t data;
        int32_t cap;
    };
    for (const Case c :
         {Case{3, 0, 24}, Case{4, 0, 24}, Case{7, 0, 24}, Case{15, Tile::stone->id, 128}, Case{26, 0, 40}}) {
        SCOPED_TRACE(c.id);
        // The second round shows that clear brings the count back to zero but leaves the cap in
        // force.
        for (int round = 0; round < 2; ++round) {
            // The limit is checked as count > cap, so one more than the cap gets in. With cap 24,
            // i runs from 0 to 24 and 25 adds succeed; the 26th returns null.
            for (int i = 0; i <= c.cap; ++i) {
                ASSERT_NE(add(c.id, c.data), nullptr) << i;
            }
            EXPECT_EQ(add(c.id, c.data), nullptr);
            EXPECT_EQ(engine.getCount(type(c.id)), c.cap + 1);
            engine.clear();
        }
    }
    // Flames are not in the table above: 300 of them fit, more than twice the highest cap tested.
    for (int i = 0; i < 300; ++i) {
        ASSERT_NE(add(5), nullptr);
    }
}

TEST_F(ParticleEngineTest, ClearEmptiesLayersPoolsEmittersAndCustomParticles) {
    Particle* smoke = add(3);
    add(20);
    // Ends the smoke so that the pool is not empty when clear runs; the drip from type 20 fills
    // the other layer.
    smoke->lifetime = smoke->age;
    engine.tick();
    auto entity = TestEntity::at(*world.region, 0x10D, Vec3(8.5f, 80.0f, 8.5f));
    entity->uniqueId = 500;
    entitiesById()[500] = entity.get();
    engine.addTrackingEmitter(*entity);
    ItemEntity item(*world.region, 8.5f, 80.0f, 8.5f, ItemInstance(*Item::snowball, 1, 0));
    engine.addCustomParticle(
        std::make_unique<TakeAnimationParticle>(world.world.level, item, *entity, Vec3(0.0f, -0.6f, 0.0f)));
    ASSERT_EQ(engine.emitters.size(), 1u);
    ASSERT_EQ(engine.customParticles.size(), 1u);
    engine.clear();
    EXPECT_EQ(engine.live(0) + engine.live(1), 0u);
    EXPECT_EQ(engine.getPoolSize(type(3)), 0u);
    EXPECT_TRUE(engine.emitters.empty());
    EXPECT_TRUE(engine.customParticles.empty());
    for (int32_t id = 1; id < ParticleEngine::kTypeCount; ++id) {
        EXPECT_EQ(engine.getCount(type(id)), 0);
    }
    // The groups stay, emptied.
    EXPECT_EQ(engine.layers[0].count(&Particle::kParticlesTexture), 1u);
    // setLevel clears too.
    add(3);
    // Without a level the engine can still be called, but it makes nothing.
    engine.setLevel(nullptr);
    EXPECT_EQ(engine.live(1), 0u);
    EXPECT_EQ(add(3), nullptr);
    entitiesById().erase(500);
}

TEST_F(ParticleEngineTest, TicksEveryParticleOnceAndPoolsTheDeadInOrder) {
    Particle* a = add(3);
    Particle* b = add(3);
    Particle* c = add(3);
    Particle* d = add(3);
    for (Particle* p : {a, b, c, d}) {
        // Long enough that no random lifetime ends c or d during the test.
        p->lifetime = 100;
    }
    // The two dead ones are neighbours at the front. Removing a must not make the loop skip b, nor
    // tick c or d twice or not at all.
    a->lifetime = a->age;
    b->lifetime = b->age;
    const int32_t ageOfC = c->age;
    engine.tick();
    EXPECT_EQ(c->age, ageOfC + 1);
    EXPECT_EQ(d->age, ageOfC + 1);
    const ParticleEngine::Group& group = engine.layers[1][&Particle::kParticlesTexture];
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].get(), c);
    EXPECT_EQ(group[1].get(), d);
    // A particle of lifetime 5 still lives at age 5 and goes on the tick to 6.
    c->age = 4;
    c->lifetime = 5;
    engine.tick();
    EXPECT_FALSE(c->removed);
    engine.tick();
    EXPECT_EQ(engine.getCount(type(3)), 1);
    // a, b and c are in the pool; d is the one still counted.
    EXPECT_EQ(engine.getPoolSize(type(3)), 3u);
}

TEST_F(ParticleEngineTest, ParticlesAddedByTicksJoinTheEngine) {
    // A water drip that lands becomes one splash; a seed sows huge explosions.
    world.fill(TilePos(0, 60, 0), TilePos(15, 60, 15), Tile::stone);
    // The floor tiles end at height 61, so the drip has only 0.2 to fall.
    Particle* drip = add(20, 0, Vec3(8.5f, 61.2f, 8.5f));
    ASSERT_NE(drip, nullptr);
    // Reading the drip after it dies is sound because the engine pools it and nothing here takes
    // it out again.
    for (int i = 0; i < 60 && !drip->removed; ++i) {
        engine.tick();
    }
    EXPECT_EQ(engine.getCount(type(20)), 0);
    // The splash may itself have died within these ticks, so the live and the pooled ones are
    // added together.
    EXPECT_EQ(engine.getCount(type(18)) + static_cast<int32_t>(engine.getPoolSize(type(18))), 1);
    add(12);
    // No engine tick runs in between: the seed sows its six explosions in the first tick, which
    // adding it brings.
    EXPECT_EQ(engine.getCount(type(11)), 6);
}

TEST_F(ParticleEngineTest, LayersDrawOneCappedBatchPerGroupOpaqueFirst) {
    // More flames than one batch takes. Of the 20000, 16383 are drawn, giving 65532 vertices; one
    // more would make 65536. The rest are left out rather than put in a second batch.
    for (int i = 0; i < 20000; ++i) {
        add(5);
    }
    add(20);
    add(13);
    engine.render(*world.player, 0.5f);
    ASSERT_EQ(engine.batches.size(), 3u);
    EXPECT_EQ(engine.batches[0].material, "particles_opaque");
    EXPECT_EQ(engine.batches[0].texture, "particles.png");
    EXPECT_EQ(engine.batches[0].vertices, 4u);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(engine.batches[i].material, "particles_alpha");
    }
    // The two alpha groups may be drawn in either order, so they are searched for and not compared
    // by index.
    std::vector<std::pair<std::string, uint32_t>> alpha;
    for (size_t i = 1; i < 3; ++i) {
        alpha.emplace_back(engine.batches[i].texture, engine.batches[i].vertices);
    }
    EXPECT_NE(std::find(alpha.begin(), alpha.end(), std::make_pair(std::string("particles.png"), 16383u * 4)),
              alpha.end());
    EXPECT_NE(std::find(alpha.begin(), alpha.end(), std::make_pair(std::string("fire_atlas.png"), 4u)),
              alpha.end());
}

// A bubble lives only in water: one started in the air ends in its first
// tick and is never drawn, not even until the next tick pools it.
TEST_F(ParticleEngineTest, ABubbleStartedOutOfWaterIsNeverDrawn) {
    // A cube of 27 water tiles around (8, 70, 8), so the bubble started at its centre has water on
    // every side during its first tick.
    for (int32_t x = 7; x <= 9; ++x) {
        for (int32_t y = 69; y <= 71; ++y) {
            for (int32_t z = 7; z <= 9; ++z) {
                world.region->setTile(x, y, z, Tile::stillWater->id, 3);
            }
        }
    }
    add(1, 0, Vec3(8.5f, 80.5f, 8.5f));
    engine.render(*world.player, 0.5f);
    EXPECT_TRUE(engine.batches.empty()) << "a bubble in the air";
    add(1, 0, Vec3(8.5f, 70.5f, 8.5f));
    // The bubble in the air has not been pooled, since no engine tick has run; render itself must
    // pass over it. Two drawn bubbles would give 8 vertices.
    engine.render(*world.player, 0.5f);
    ASSERT_EQ(engine.batches.size(), 1u);
    EXPECT_EQ(engine.batches[0].vertices, 4u) << "the bubble in water alone";
}

TEST_F(ParticleEngineTest, TerrainParticlesTakeTheirLayerFromTheTile) {
    struct Case {
        int32_t shape;
        int32_t layer;
        uint8_t flag;
    };
    // Shape 0 takes its flag from the render layer: 0 and 1 give flag 1, 2 and 5 give flag 0. The
    // other rows each try one shape with one layer.
    const Case cases[] = {{2, 2, 1}, {7, 5, 1}, {10, 0, 0}, {22, 1, 0}, {32, 1, 0},
                          {0, 2, 0}, {0, 5, 0}, {0, 0, 1},  {0, 1, 1}};
    // This is the global stone tile, so its shape and layer are saved here and restored at the end
    // for later tests.
    Tile& probe = *Tile::stone;
    const int spare = probe.id;
    const int32_t shape = probe.renderShape;
    const int32_t layer = probe.renderLayer;
    for (const Case& c : cases) {
        // Puts both values in one number: shape 7 with layer 5 shows as 705.
        SCOPED_TRACE(c.shape * 100 + c.layer);
        probe.renderShape = c.shape;
        probe.renderLayer = c.layer;
        EXPECT_EQ(TerrainParticle::layerFor(probe), c.flag);
        Particle* p = add(15, spare);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->layerFlag, c.flag);
    }
    // The same texture in two layers is two draws.
    engine.clear();
    probe.renderShape = 0;
    probe.renderLayer = 2;
    add(15, spare);
    // The first particle keeps the layer it was given when made, so changing the tile now puts
    // only the second one in the other layer.
    probe.renderLayer = 0;
    add(15, spare);
    engine.render(*world.player, 0.0f);
    ASSERT_EQ(engine.batches.size(), 2u);
    EXPECT_EQ(engine.batches[0].texture, "terrain-atlas.tga");
    EXPECT_EQ(engine.batches[0].material, "particles_opaque");
    EXPECT_EQ(engine.batches[1].texture, "terrain-atlas.tga");
    EXPECT_EQ(engine.batches[1].material, "particles_alpha");
    probe.renderShape = shape;
    probe.renderLayer = layer;
}

TEST_F(ParticleEngineTest, TerrainParticleShowsBedrockForAnIdWithoutTile) {
    const int spare = ScopedTileSlot::spareId();
    ScopedTileSlot slot(spare);
    // An empty entry in the tile table is what an id without a tile looks like to the particle.
    Tile::tiles[static_cast<size_t>(spare)] = nullptr;
    auto* p = static_cast<TerrainParticle*>(add(15, spare));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tile, Tile::bedrock);
    EXPECT_EQ(p->uv, Tile::bedrock->getTexture(0, 0));
}

TEST_F(ParticleEngineTest, TerrainParticleColourGrassWhiteOthersTileColourLeavesThroughTheColourMap) {
    TextureResource map;
    map.image = TextureData(16, 256, false);
    // Every texel gets the same colour, so the result does not depend on where in the map the
    // leaves' lookup lands.
    for (size_t i = 0; i < map.image.pixels.size(); i += 4) {
        map.image.pixels[i] = 100;
        map.image.pixels[i + 1] = 50;
        map.image.pixels[i + 2] = 200;
        map.image.pixels[i + 3] = 255;
    }
    renderer.colourMap.target = &map;

    auto* grass = static_cast<TerrainParticle*>(add(15, Tile::grass->id));
    EXPECT_EQ(Color(grass->r, grass->g, grass->b, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f));

    auto* rock = static_cast<TerrainParticle*>(add(15, Tile::stone->id));
    EXPECT_EQ(Color(rock->r, rock->g, rock->b, rock->a), Color(1.0f, 1.0f, 1.0f, 1.0f));

    const bool wasFancy = Tile::leaves->usesSeasonColorMap();
    // Leaves use the colour map only in one graphics mode. The mode belongs to the global tile, so
    // it is put back as soon as the particle is made.
    Tile::leaves->onGraphicsModeChanged(true, false);
    auto* leaf = static_cast<TerrainParticle*>(add(15, Tile::leaves->id));
    Tile::leaves->onGraphicsModeChanged(wasFancy, false);
    // The map is a local while the renderer lives on in the fixture. Clearing the target before
    // the assertion keeps an early return from leaving a dangling pointer.
    renderer.colourMap.target = nullptr;
    ASSERT_NE(leaf, nullptr);
    // Half-intensity texels doubled, then clamped to 1.
    EXPECT_NEAR(leaf->r, 200.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(leaf->g, 100.0f / 255.0f, 1e-5f);
    // Red 100 becomes 200 and green 50 becomes 100, but blue 200 would become 400, which is over
    // 255 and so ends at 1.
    EXPECT_FLOAT_EQ(leaf->b, 1.0f);
}

TEST_F(ParticleEngineTest, CrackPutsOneTerrainParticleJustOutsideTheHitFace) {
    const TilePos pos(8, 70, 8);
    world.fill(pos, pos, Tile::stone);
    for (int32_t face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        engine.requests.clear();
        engine.crack(*world.player, pos, face);
        ASSERT_EQ(engine.requests.size(), 1u);
        const TestEngine::Request& r = engine.requests[0];
        EXPECT_EQ(r.type, type(15));
        EXPECT_EQ(r.data, Tile::stone->id);
        const float axis[3] = {r.position.x - 8.0f, r.position.y - 70.0f, r.position.z - 8.0f};
        // Faces 0 and 1 lie on y, 2 and 3 on z, 4 and 5 on x. Even faces are the low side, odd
        // ones the high side: face 5 puts x at 8 + 1.1 = 9.1, and y and z stay within the tile.
        const int32_t moved = face < 2 ? 1 : face < 4 ? 2 : 0;
        for (int i = 0; i < 3; ++i) {
            if (i == moved) {
                EXPECT_NEAR(axis[i], face % 2 == 0 ? -0.1f : 1.1f, 1e-4f);
            } else {
                EXPECT_GE(axis[i], 0.1f);
                EXPECT_LE(axis[i], 0.9f);
            }
        }
    }
    ASSERT_NE(engine.lastMade, nullptr);
    // lastMade comes from the final turn of the loop, face 5.
    EXPECT_FLOAT_EQ(engine.lastMade->bbWidth, 0.12f);
    engine.requests.clear();
    // Nothing was placed at height 90, so there is no tile to take fragments from.
    engine.crack(*world.player, TilePos(8, 90, 8), 1);
    EXPECT_TRUE(engine.requests.empty());
}

TEST_F(ParticleEngineTest, TrackingEmitterEmitsForThreeTicksAndEndsWithoutItsEntity) {
    auto entity = TestEntity::at(*world.region, 0x10D, Vec3(8.5f, 80.0f, 8.5f));
    entity->uniqueId = 501;
    entitiesById()[501] = entity.get();
    engine.addTrackingEmitter(*entity);
    // Adding the emitter already emits once, the first of its three ticks; the two engine ticks
    // below are the others.
    size_t emitted = engine.requests.size();
    EXPECT_GT(emitted, 0u);
    for (int tick = 0; tick < 2; ++tick) {
        ASSERT_EQ(engine.emitters.size(), 1u);
        engine.tick();
        EXPECT_GT(engine.requests.size(), emitted);
        emitted = engine.requests.size();
    }
    EXPECT_TRUE(engine.emitters.empty());
    for (const TestEngine::Request& r : engine.requests) {
        EXPECT_EQ(r.type, type(2));
    }

    engine.addTrackingEmitter(*entity);
    // The entity is still in the id table, so the emitter must look at the removed flag as well as
    // at the lookup.
    entity->removed = true;
    emitted = engine.requests.size();
    engine.tick();
    EXPECT_EQ(engine.requests.size(), emitted);
    EXPECT_TRUE(engine.emitters.empty());
    entitiesById().erase(501);
}

TEST_F(ParticleEngineTest, MobFlameFollowsItsBurningEntityAndEndsWhenItStopsBurning) {
    auto entity = TestEntity::at(*world.region, 0x10D, Vec3(8.5f, 80.0f, 8.5f));
    entity->uniqueId = 502;
    entity->fireTicks = 100;
    entitiesById()[502] = entity.get();
    auto* flame = static_cast<MobFlameParticle*>(add(13));
    flame->setEntity(*entity);
    EXPECT_EQ(flame->entityId, 502);
    entity->setPos(Vec3(10.5f, 80.0f, 8.5f));
    engine.tick();
    // The flame goes to the entity's new position plus its own offset, not to the position alone.
    EXPECT_NEAR(flame->pos.x, 10.5f + flame->offset.x, 1e-4f);
    entity->fireTicks = 0;
    engine.tick();
    EXPECT_EQ(engine.getCount(type(13)), 0);
    // A flame whose entity is gone stays until its 25 ticks are over.
    auto* lost = static_cast<MobFlameParticle*>(add(13));
    // No entity has this id, so the lookup finds nothing, unlike the entity above, which was found
    // but no longer burned.
    lost->entityId = 9999;
    const Vec3 at = lost->pos;
    // Twenty ticks stay within the 25 and ten more go past them, so the check does not hang on the
    // exact last tick.
    for (int i = 0; i < 20; ++i) {
        engine.tick();
    }
    EXPECT_EQ(lost->pos, at);
    EXPECT_EQ(engine.getCount(type(13)), 1);
    for (int i = 0; i < 10; ++i) {
        engine.tick();
    }
    EXPECT_EQ(engine.getCount(type(13)), 0);
    entitiesById().erase(502);
}

TEST_F(ParticleEngineTest, PickUpAnimationReachesThePlayerQuadraticallyInThreeTicks) {
    auto player = TestEntity::at(*world.region, 0x10D, Vec3(12.0f, 81.0f, 8.0f));
    // With the old position equal to the current one, interpolation between ticks cannot move the
    // target.
    player->posOld = player->pos;
    player->uniqueId = 503;
    entitiesById()[503] = player.get();
    ItemEntity taken(*world.region, 8.0f, 80.0f, 8.0f, ItemInstance(*Item::snowball, 1, 0));
    taken.setPos(Vec3(8.0f, 80.0f, 8.0f));
    TakeAnimationParticle animation(world.world.level, taken, *player, Vec3(0.0f, -0.6f, 0.0f));
    const Vec3 camera(1.0f, 2.0f, 3.0f);
    Vec3 at;
    ASSERT_TRUE(animation.drawPosition(camera, 0.0f, at));
    EXPECT_EQ(at, Vec3(8.0f, 80.0f, 8.0f) - camera);
    animation.tick();
    ASSERT_TRUE(animation.drawPosition(camera, 0.0f, at));
    // Progress is the square of ticks over 3: after one tick (1/3)² = 1/9 of the 4 blocks, so x is
    // 8 + 4/9, less the camera's 1.
    EXPECT_NEAR(at.x, 8.0f + 4.0f / 9.0f - 1.0f, 1e-4f);
    animation.tick();
    animation.tick();
    EXPECT_TRUE(animation.isDone());
    // A finished animation can still be drawn, now at the target: y is 81 - 0.6 - 2 = 78.4
    // relative to the camera.
    ASSERT_TRUE(animation.drawPosition(camera, 0.0f, at));
    EXPECT_NEAR(at.x, 12.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, 81.0f - 0.6f - 2.0f, 1e-4f);
    player->removed = true;
    // Returns false once the target is gone, so a caller must not use the position without
    // checking the result.
    EXPECT_FALSE(animation.drawPosition(camera, 0.0f, at));
    entitiesById().erase(503);
}

TEST_F(ParticleEngineTest, ParticlesMakeNoStepSounds) {
    // Rain splashes and tile fragments land on the ground, and pooled ones
    // start again at another height: none of that is a step.
    world.fill(TilePos(0, 60, 0), TilePos(15, 60, 15), Tile::stone);
    RecordingSoundListener heard;
    world.world.level.addListener(heard);
    for (int i = 0; i < 100; ++i) {
        // The heights alternate by 3 blocks between rounds, so a reused particle often starts far
        // from where it last was. That jump must not count as walked distance.
        const float y = i % 2 == 0 ? 61.1f : 64.1f;
        for (int j = 0; j < 10; ++j) {
            const Vec3 at(2.5f + static_cast<float>(j), y, 2.5f + static_cast<float>(i % 10));
            add(28, 0, at);
            // Type 15 is capped, so some of these adds may return null; the results are
            // deliberately not checked.
            add(15, Tile::stone->id, at);
        }
        engine.tick();
    }
    // The listener is a local, so it is taken off the level before it goes out of scope.
    world.world.level.removeListener(heard);
    // Without this the test could pass with no particle ever having been pooled, and restarts
    // would go untested.
    ASSERT_GT(engine.getPoolSize(type(28)), 0u) << "restarted splashes were seen";
    std::vector<std::string> steps;
    for (const RecordingSoundListener::Sound& sound : heard.sounds) {
        // rfind with start position 0 can only match at the beginning, so this tests for the
        // prefix.
        if (sound.name.rfind("step.", 0) == 0) {
            steps.push_back(sound.name);
        }
    }
    EXPECT_TRUE(steps.empty()) << steps.size() << " step sounds, the first " << (steps.empty() ? "" : steps.front());
}

} // namespace
