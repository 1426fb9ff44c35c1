/*
 * Checks the renderers for boats, minecarts, paintings, orbs, TNT, lightning, thrown potions,
 * arrows, fish hooks and item sprites. Pure helpers such as jitter, onRail, cells and buildStrips
 * are compared with formulas worked out by hand. The drawing paths run against the world, texture
 * manager and dispatcher of the shared fixture. Where the transform matters, a recording model is
 * put into the renderer and keeps the top of the global world matrix stack at each draw. Mesh
 * tests draw, suspend and draw again, because the meshes are built on demand and dropped on
 * suspension. Several tests end by checking that the matrix stack is back to one entry.
 */
#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/ArrowRenderer.h"
#include "client/renderer/entity/BoatRenderer.h"
#include "client/renderer/entity/ExperienceOrbRenderer.h"
#include "client/renderer/entity/FallingTileRenderer.h"
#include "client/renderer/entity/FireballRenderer.h"
#include "client/renderer/entity/FishHookRenderer.h"
#include "client/renderer/entity/HumanoidMobRenderer.h"
#include "client/renderer/entity/ItemSpriteRenderer.h"
#include "client/renderer/entity/LightningBoltRenderer.h"
#include "client/renderer/entity/MinecartRenderer.h"
#include "client/renderer/entity/PaintingRenderer.h"
#include "client/renderer/entity/TntRenderer.h"
#include "client/renderer/entity/VehiclePose.h"
#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/texture/TextureResource.h"
#include "support/EntityRenderEnvironment.h"
#include "support/ScopedItem.h"
#include "world/effect/MobEffect.h"
#include "world/entity/LightningBolt.h"
#include "world/entity/item/Boat.h"
#include "world/entity/item/Minecart.h"
#include "world/entity/item/MinecartRideable.h"
#include "world/entity/item/Painting.h"
#include "world/entity/item/PaintingMotive.h"
#include "world/entity/projectile/Arrow.h"
#include "world/entity/projectile/ThrownPotion.h"
#include "world/item/alchemy/Potion.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;

// A boat model that records each draw instead of drawing.
class RecordingBoatModel : public BoatModel {
public:
    // One draw call as the model saw it. The matrix is held by value, so it stays readable after
    // the renderer has popped its stack entry. The texture is the one bound to unit 0 at that
    // moment.
    struct Draw {
        float time, speed, bob, scale;
        zge::Matrix world;
        const TextureResource* texture;
    };
    void render(Entity&, float time, float speed, float bob, float, float, float scale) override {
        draws.push_back(
            {time, speed, bob, scale, zge::worldMatrixStack.getTop(), TextureResource::getBoundTexture(0)});
    }
    std::vector<Draw> draws;
};

// Keeps just the world matrix of each draw, which is enough to check the turn and position of a
// cart and to count the draws.
class RecordingMinecartModel : public MinecartModel {
public:
    void render(Entity&, float, float, float, float, float, float) override {
        worlds.push_back(zge::worldMatrixStack.getTop());
    }
    std::vector<zge::Matrix> worlds;
};

// glm matrices are column major, so column 3 holds the translation, the place where the model's
// own origin lands.
glm::vec3 originOf(const zge::Matrix& m) {
    return glm::vec3(m[3]);
}

class OtherEntityRenderersTest : public EntityRenderEnvironment {
protected:
    // Hands out the address of the manager's texture, so that a test can compare it with the bound
    // texture by pointer.
    const TextureResource* texture(const std::string& name) { return &textures->getTexture(name); }
};

TEST(VehiclePoseTest, JitterFollowsTheIdAndTheWobbleFadesWithTheHurtTime) {
    for (const int64_t id : {int64_t{1}, int64_t{5}, int64_t{123456789}, int64_t{-1}}) {
        // The product is formed in unsigned arithmetic because it may overflow: unsigned wraps,
        // while signed overflow is undefined. Only the result goes back to signed, ahead of the
        // shifts.
        const auto u = static_cast<uint64_t>(id);
        const auto s = static_cast<int64_t>(u * (u * 4392167121ull + 98761ull));
        const Vec3 j = VehiclePose::jitter(id);
        // Three bits of the seed pick one of eight steps from -0.00175 to 0.00175. For id 1 the
        // seed is 4392265882; shifted by 16 it ends in 4, so x is 0.002 - 0.00175 = 0.00025.
        // Shifted by 24 it ends in 5, which makes z 0.00075.
        EXPECT_FLOAT_EQ(j.x, ((s >> 16) & 7) * 0.125f * 0.004f + (0.0625f - 0.5f) * 0.004f) << id;
        EXPECT_FLOAT_EQ(j.z, ((s >> 24) & 7) * 0.125f * 0.004f + (0.0625f - 0.5f) * 0.004f) << id;
        EXPECT_LE(std::fabs(j.y), 0.002f);
    }
    // Each axis takes one of few values, so two ids can agree on one of them. The weights 1, 3 and
    // 9 fold all three axes into one number for the comparison.
    EXPECT_NE(VehiclePose::jitter(7).x + VehiclePose::jitter(7).y * 3 + VehiclePose::jitter(7).z * 9,
              VehiclePose::jitter(8).x + VehiclePose::jitter(8).y * 3 + VehiclePose::jitter(8).z * 9);
    // sin(h) h max(damage - a, 0) / 10 direction, 0 once over.
    EXPECT_NEAR(VehiclePose::hurtWobble(5, 10.0f, -1, 0.5f), -std::sin(4.5f) * 4.5f * 9.5f / 10.0f, 2e-3f);
    // Here the hurt time is still running, 5 - 0.5 = 4.5, but the damage 0.2 - 0.5 is negative and
    // counts as zero.
    EXPECT_FLOAT_EQ(VehiclePose::hurtWobble(5, 0.2f, 1, 0.5f), 0.0f);
    // With no hurt time left, h is 0 - 0.5 and already below zero, so the large damage has no
    // effect.
    EXPECT_FLOAT_EQ(VehiclePose::hurtWobble(0, 10.0f, 1, 0.5f), 0.0f);
    // The boundary case: 1 - 1.0 gives h exactly 0.
    EXPECT_FLOAT_EQ(VehiclePose::hurtWobble(1, 10.0f, 1, 1.0f), 0.0f);
}

TEST_F(OtherEntityRenderersTest, BoatsTakeAnIdJitterApartAndWearTheirWood) {
    BoatRenderer renderer;
    auto recording = std::make_unique<RecordingBoatModel>();
    // The renderer takes ownership of the model in the next step, so a plain pointer is kept to
    // read the records later. It is valid as long as the renderer holds that model.
    RecordingBoatModel* model = recording.get();
    renderer.model = std::move(recording);
    Boat first(*world->region);
    Boat second(*world->region);
    // A new boat has the id -1, meaning none was given yet. Rendering hands one out, because the
    // jitter is computed from the id.
    ASSERT_EQ(first.uniqueId, -1);
    // This call uses up an id itself, which is why the boats are expected to get the next two,
    // before + 1 and before + 2, in the order they are drawn.
    const int64_t before = world->level.getNewUniqueID();
    first.setWoodType(2);
    // A wood a peer may send that names no texture.
    second.setWoodType(9);
    renderer.render(first, Vec3(0, 0, 0), 0.0f, 0.25f);
    renderer.render(second, Vec3(0, 0, 0), 0.0f, 0.25f);
    EXPECT_EQ(first.uniqueId, before + 1);
    EXPECT_EQ(second.uniqueId, before + 2);
    ASSERT_EQ(model->draws.size(), 2u);
    // Both boats are drawn at the same position with the same yaw, so a difference between the
    // origins has to come from the jitter of their ids.
    EXPECT_NE(originOf(model->draws[0].world), originOf(model->draws[1].world));
    EXPECT_EQ(model->draws[0].texture, texture("entity/boat/boat_birch.png"));
    EXPECT_EQ(model->draws[1].texture, texture("entity/boat/boat_oak.png"));
    // The time passed to the model is the 0.25 given to render as its last argument.
    EXPECT_FLOAT_EQ(model->draws[0].time, 0.25f);
    EXPECT_FLOAT_EQ(model->draws[0].speed, 0.0f);
    EXPECT_FLOAT_EQ(model->draws[0].bob, -0.1f);
    EXPECT_FLOAT_EQ(model->draws[0].scale, 0.0625f);
    EXPECT_EQ(BoatRenderer::woodTexture(5), "entity/boat/boat_darkoak.png");
    // Wood types run from 0 to 5. The values just outside, -1 and 6, fall back to oak, as 9 did
    // above.
    EXPECT_EQ(BoatRenderer::woodTexture(-1), "entity/boat/boat_oak.png");
    EXPECT_EQ(BoatRenderer::woodTexture(6), "entity/boat/boat_oak.png");
    // Whatever render pushed has been popped. A leftover entry would shift whatever is drawn next,
    // since the stack is global.
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
    EXPECT_EQ(renderer.rendersWaterHole, 1);
}

TEST_F(OtherEntityRenderersTest, TheWaterHoleIsDrawnOnlyUnderWater) {
    BoatRenderer renderer;
    Boat boat(*world->region);
    const Vec3 at(8.5f, 64.2f, 8.5f);
    // There is no water tile yet, so the call returns without building the mesh.
    renderer.renderWaterHole(boat, at, Vec2(0.0f, 30.0f), 0.0f);
    EXPECT_TRUE(renderer.waterHoleMesh.isEmpty());
    // The water tile's id is read through this pointer next, so the test has to stop here if the
    // tiles were not set up.
    ASSERT_NE(Tile::stillWater, nullptr);
    FullTile water(Tile::stillWater->id, 0);
    // The boat's position lies in block (8, 64, 8). The water goes into the block above it, at y
    // 65, which is what makes the hole appear.
    world->region->setTileAndData(TilePos(8, 65, 8), water, 0);
    renderer.renderWaterHole(boat, at, Vec2(0.0f, 30.0f), 0.0f);
    EXPECT_FALSE(renderer.waterHoleMesh.isEmpty());
    // Rebuilt after a suspension.
    renderer.onAppSuspended();
    EXPECT_TRUE(renderer.waterHoleMesh.isEmpty());
    renderer.renderWaterHole(boat, at, Vec2(0.0f, 30.0f), 0.0f);
    EXPECT_FALSE(renderer.waterHoleMesh.isEmpty());
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
}

TEST_F(OtherEntityRenderersTest, AMinecartOffTheRailsKeepsItsYawAndOnASlopeItPitches) {
    // 0.3 along a rail rising one in one towards +x.
    const Vec3 p(10.2f, 64.6f, 5.5f);
    // The rail point lies 0.1 above the cart. Only that difference ends up in the offset, as x and
    // z are equal.
    const Vec3 rail(10.2f, 64.7f, 5.5f);
    const Vec3 a(10.5f, 65.0f, 5.5f);
    const Vec3 b(9.9f, 64.4f, 5.5f);
    // The yaw of 12 and pitch of 3 are the values to fall back on. On a slope they are replaced by
    // ones taken from the line between a and b.
    const MinecartRenderer::RailPose pose = MinecartRenderer::onRail(p, rail, a, b, 12.0f, 3.0f);
    EXPECT_NEAR(pose.offset.y, 64.7f - 64.6f, 1e-4f);
    EXPECT_FLOAT_EQ(pose.offset.x, 0.0f);
    EXPECT_NEAR(pose.yaw, 180.0f, 1e-3f);
    // The vertical part of the normalised direction from a to b: -0.6 over 0.8485 is about -0.707.
    // Its arctangent, -0.6155, times 73 gives a pitch near -44.9.
    const float rise = -0.6f / std::sqrt(0.6f * 0.6f * 2.0f);
    EXPECT_NEAR(pose.pitch, std::atan(rise) * 73.0f, 1e-3f);
    // The two points coincide: yaw and pitch stay.
    const MinecartRenderer::RailPose flat = MinecartRenderer::onRail(p, rail, rail, rail, 12.0f, 3.0f);
    EXPECT_FLOAT_EQ(flat.yaw, 12.0f);
    EXPECT_FLOAT_EQ(flat.pitch, 3.0f);

    // Off the rails the given yaw turns the cart: 180 - 90 about y.
    MinecartRenderer renderer;
    auto recording = std::make_unique<RecordingMinecartModel>();
    RecordingMinecartModel* model = recording.get();
    renderer.model = std::move(recording);
    MinecartRideable cart(*world->region);
    // The id is set by hand so that the same jitter can be computed below. Left at -1, it would be
    // unknown to the test.
    cart.uniqueId = 3;
    renderer.render(cart, Vec3(1.0f, 2.0f, 3.0f), 90.0f, 0.0f);
    ASSERT_EQ(model->worlds.size(), 1u);
    // With w at 0 this is a direction, so the translation drops out and just the turn and the
    // scale are seen.
    const glm::vec4 forward = model->worlds[0] * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    // Mirrored by the (-1, -1, 1) scale after the turn.
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    // A quarter turn about y carries the x axis onto the z axis. The sign is left open, so this
    // checks the axis and not which way the cart faces along it.
    EXPECT_NEAR(std::fabs(forward.z), 1.0f, 1e-5f);
    const Vec3 j = VehiclePose::jitter(3);
    // The cart is away from any rail, so its place is the given position plus the jitter, with no
    // rail offset.
    EXPECT_NEAR(originOf(model->worlds[0]).x, 1.0f + j.x, 1e-5f);
    // An invisible cart is not drawn.
    cart.setStatusFlag(Entity::kFlagInvisible, true);
    renderer.render(cart, Vec3(1.0f, 2.0f, 3.0f), 90.0f, 0.0f);
    // The count stays at the one draw from before, so the model was not called.
    EXPECT_EQ(model->worlds.size(), 1u);
}

TEST_F(OtherEntityRenderersTest, APaintingIsSplitIntoCellsOfSixteen) {
    // The numbers are width, height and the picture's corner in the texture, all in pixels. 64 by
    // 48 gives 4 columns and 3 rows, which are the 12 cells expected below.
    const PaintingMotive wide{"wide", 64, 48, 192, 64, true};
    const std::vector<PaintingRenderer::Cell> cells = PaintingRenderer::cells(wide);
    ASSERT_EQ(cells.size(), 12u);
    // Column 0, row 0: the bottom right of the picture seen from the front.
    EXPECT_FLOAT_EQ(cells[0].x0, -32.0f);
    // The picture is centred on the origin, so x runs from -32 to 32 and y from -24 to 24.
    EXPECT_FLOAT_EQ(cells[0].y0, -24.0f);
    // The texture runs against the geometry: the lowest x takes the highest u. Cell 0 covers u
    // from 240 to 256 and v from 96 to 112, out of 256, and column 3 ends at u 192.
    EXPECT_FLOAT_EQ(cells[0].u1, (192.0f + 64.0f) / 256.0f);
    EXPECT_FLOAT_EQ(cells[0].u0, (192.0f + 48.0f) / 256.0f);
    EXPECT_FLOAT_EQ(cells[0].v1, (64.0f + 48.0f) / 256.0f);
    EXPECT_FLOAT_EQ(cells[0].v0, (64.0f + 32.0f) / 256.0f);
    // The last: column 3, row 2.
    EXPECT_FLOAT_EQ(cells[11].x1, 32.0f);
    EXPECT_FLOAT_EQ(cells[11].y1, 24.0f);
    EXPECT_FLOAT_EQ(cells[11].u0, 192.0f / 256.0f);
    EXPECT_FLOAT_EQ(cells[11].v0, 64.0f / 256.0f);
    const PaintingMotive small{"small", 16, 16, 0, 0, true};
    EXPECT_EQ(PaintingRenderer::cells(small).size(), 1u);

    PaintingRenderer renderer;
    Painting painting(*world->region);
    // Without a motive nothing is drawn.
    renderer.render(painting, Vec3(0, 0, 0), 0.0f, 0.0f);
    EXPECT_TRUE(renderer.meshes.empty());
    // The painting just points at the motive. That is sound here because wide is declared first
    // and so outlives the painting.
    painting.motive = &wide;
    renderer.render(painting, Vec3(0, 0, 0), 0.0f, 0.0f);
    // The first draw with a motive stores one mesh for later draws.
    ASSERT_EQ(renderer.meshes.size(), 1u);
    EXPECT_FALSE(renderer.meshes.begin()->second.isEmpty());
    renderer.onAppSuspended();
    EXPECT_TRUE(renderer.meshes.empty());
    // Emptying the map on suspension leaves it with at least the reserved number of buckets.
    EXPECT_GE(renderer.meshes.bucket_count(), PaintingRenderer::kBuckets);
}

TEST_F(OtherEntityRenderersTest, OrbIconsAndColourTntFlashesAndSwells) {
    // The icons lie in a grid of four by four, each a quarter of the texture wide. Icon 10 is
    // column 10 % 4 = 2 and row 10 / 4 = 2, hence 0.5 to 0.75 on both axes.
    const TextureUVSet last = ExperienceOrbRenderer::iconRect(10);
    EXPECT_FLOAT_EQ(last.u0, 0.5f);
    EXPECT_FLOAT_EQ(last.u1, 0.75f);
    EXPECT_FLOAT_EQ(last.v0, 0.5f);
    EXPECT_FLOAT_EQ(last.v1, 0.75f);
    const TextureUVSet first = ExperienceOrbRenderer::iconRect(0);
    EXPECT_FLOAT_EQ(first.u1, 0.25f);
    EXPECT_FLOAT_EQ(first.v1, 0.25f);
    EXPECT_FLOAT_EQ(ExperienceOrbRenderer::iconRect(5).u0, 0.25f);
    EXPECT_FLOAT_EQ(ExperienceOrbRenderer::iconRect(5).v0, 0.25f);
    const Color at0 = ExperienceOrbRenderer::orbColor(0.0f);
    // Red is (sin(t) + 1) / 2: 0.5 at time 0 and 1 at a quarter period.
    EXPECT_FLOAT_EQ(at0.r, 0.5f);
    EXPECT_FLOAT_EQ(at0.g, 1.0f);
    // Blue follows the same wave with a shifted phase and a tenth of the strength: sin(4.18879) is
    // about -0.866, which gives 0.0134.
    EXPECT_NEAR(at0.b, (std::sin(4.18879f) + 1.0f) * 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(at0.a, 0.5f);
    EXPECT_NEAR(ExperienceOrbRenderer::orbColor(kPi / 2.0f).r, 1.0f, 1e-4f);

    // Two runs of five ticks around the change: 75 to 79 are plain and 80 to 84 flash.
    for (int fuse = 75; fuse <= 84; ++fuse) {
        EXPECT_EQ(TntRenderer::flashes(fuse), fuse >= 80) << fuse;
    }
    EXPECT_FLOAT_EQ(TntRenderer::swell(10.0f), 1.0f);
    EXPECT_FLOAT_EQ(TntRenderer::swell(80.0f), 1.0f);
    // Halfway through the last ten ticks the progress is 0.5. Its fourth power, 0.0625, times 0.3
    // gives 1.01875. Progress is held between 0 and 1, so 80 stays at 1.0 and -3 stays at 1.3.
    EXPECT_FLOAT_EQ(TntRenderer::swell(5.0f), 1.0f + 0.0625f * 0.3f);
    EXPECT_FLOAT_EQ(TntRenderer::swell(0.0f), 1.3f);
    EXPECT_FLOAT_EQ(TntRenderer::swell(-3.0f), 1.3f);
}

TEST_F(OtherEntityRenderersTest, LightningSegmentsFromTheSeed) {
    const Vec3 at(2.0f, 60.0f, -4.0f);
    const std::vector<LightningBoltRenderer::Strip> strips = LightningBoltRenderer::buildStrips(1234, at);
    // Four layers of a trunk of eight segments and two branches of three.
    ASSERT_EQ(strips.size(), 4u * 14u);
    for (size_t layer = 0; layer < 4; ++layer) {
        const size_t base = layer * 14;
        // The trunk runs from height 7 down and ends on the bolt.
        const LightningBoltRenderer::Strip& top = strips[base];
        // In a strip the even points lie on the lower end and the odd points on the upper end.
        // Segments are 16 high, so the one at height 7 spans 112 to 128.
        EXPECT_FLOAT_EQ(top[1].y, at.y + 128.0f);
        EXPECT_FLOAT_EQ(top[0].y, at.y + 112.0f);
        const LightningBoltRenderer::Strip& ground = strips[base + 7];
        EXPECT_FLOAT_EQ(ground[0].y, at.y);
        // Half the width of the trunk at its foot. It grows with the layer, from 0.09 for layer 0
        // to 0.63 for layer 3, and the first corner lies that far from the middle of the block on
        // x and z.
        const float w = (0.1f + static_cast<float>(layer) * 0.2f) * 0.9f;
        EXPECT_NEAR(ground[0].x, at.x + 0.5f - w, 1e-4f) << layer;
        EXPECT_NEAR(ground[0].z, at.z + 0.5f - w, 1e-4f) << layer;
        // Branches: 6 to 4 and 5 to 3, at the thin width.
        EXPECT_FLOAT_EQ(strips[base + 8][1].y, at.y + 112.0f);
        // The first branch covers heights 6, 5 and 4, so it spans from 7 * 16 = 112 down to 4 * 16
        // = 64. The second lies one segment lower, from 96 to 48.
        EXPECT_FLOAT_EQ(strips[base + 10][0].y, at.y + 64.0f);
        EXPECT_FLOAT_EQ(strips[base + 11][1].y, at.y + 96.0f);
        EXPECT_FLOAT_EQ(strips[base + 13][0].y, at.y + 48.0f);
        const float thin = 0.1f + static_cast<float>(layer) * 0.2f;
        // Points 0 and 2 are neighbouring lower corners, so their distance is the full width,
        // twice the half width.
        EXPECT_NEAR(strips[base + 8][2].x - strips[base + 8][0].x, 2.0f * thin, 1e-4f);
        // Every layer follows the same path, only wider.
        for (size_t k = 0; k < 14; ++k) {
            // Points 0 and 4 are opposite lower corners, and their mean is the centre of the tube
            // whatever its width. That makes layers of different width comparable.
            const Vec3 centre = (strips[base + k][0] + strips[base + k][4]) * 0.5f;
            const Vec3 first = (strips[k][0] + strips[k][4]) * 0.5f;
            EXPECT_NEAR(centre.x, first.x, 1e-4f) << layer << " " << k;
            EXPECT_NEAR(centre.z, first.z, 1e-4f) << layer << " " << k;
        }
        // Each segment is a closed tube: the fifth corner repeats the first.
        for (size_t k = base; k < base + 14; ++k) {
            EXPECT_EQ(strips[k][8], strips[k][0]);
            EXPECT_EQ(strips[k][9], strips[k][1]);
        }
    }
    // Another seed, another path.
    const std::vector<LightningBoltRenderer::Strip> other = LightningBoltRenderer::buildStrips(99, at);
    // The top of the trunk is compared because that is the end free to wander. The foot sits on
    // the bolt and would tell nothing about the seed.
    EXPECT_NE(other[0][1].x, strips[0][1].x);
}

TEST_F(OtherEntityRenderersTest, AThrownPotionOutsideTheTableDrawsPlainWithoutGlint) {
    MobEffect::initEffects();
    Potion::initPotions();
    ThrownPotion potion(*world->region);
    // A potion that was given no id yet reports effect 0, the value that stands for no effect.
    EXPECT_EQ(ThrownPotionRenderer::effectIdOf(potion), 0);
    for (const int16_t id : {int16_t{9999}, int16_t{-5}, int16_t{64}}) {
        potion.entityData.set<int16_t>(ThrownPotion::kDataPotion, id);
        EXPECT_EQ(ThrownPotionRenderer::effectIdOf(potion), 0) << id;
    }
    ThrownPotionRenderer renderer(nullptr);
    // The last id from the loop, 64, is still set here, so this asks about the glint of an id
    // outside the table.
    EXPECT_FALSE(renderer.isFoil(potion));
    int16_t healing = -1;
    // Looks the healing potion up in the table instead of fixing its id. There is no early exit,
    // so the last matching entry is used, and -1 is left when none matches.
    for (int16_t id = 0; id < Potion::kTableSize; ++id) {
        if (Potion::potions[static_cast<size_t>(id)] == Potion::heal) {
            healing = id;
        }
    }
    ASSERT_GE(healing, 0);
    potion.entityData.set<int16_t>(ThrownPotion::kDataPotion, healing);
    EXPECT_TRUE(renderer.isFoil(potion));
    EXPECT_EQ(ThrownPotionRenderer::effectIdOf(potion), Potion::heal->getEffectId());
}

TEST_F(OtherEntityRenderersTest, MeshesAreRebuiltAfterASuspension) {
    ArrowRenderer arrows;
    FishHookRenderer hooks;
    Arrow arrow(*world->region);
    // A positive shake takes the arrow through its trembling state as well, with half a tick to
    // interpolate.
    arrow.shake = 7;
    arrows.render(arrow, Vec3(0, 0, 0), 0.0f, 0.5f);
    // The hook renderer gets the arrow too, since this test just needs some entity to trigger the
    // mesh build.
    hooks.render(arrow, Vec3(0, 0, 0), 0.0f, 0.5f);
    EXPECT_FALSE(arrows.mesh.isEmpty());
    EXPECT_FALSE(hooks.mesh.isEmpty());
    arrows.onAppSuspended();
    hooks.onAppSuspended();
    EXPECT_TRUE(arrows.mesh.isEmpty());
    EXPECT_TRUE(hooks.mesh.isEmpty());
    arrows.render(arrow, Vec3(0, 0, 0), 0.0f, 0.5f);
    hooks.render(arrow, Vec3(0, 0, 0), 0.0f, 0.5f);
    EXPECT_FALSE(arrows.mesh.isEmpty());
    EXPECT_FALSE(hooks.mesh.isEmpty());

    ScopedItem<Item> ball(301);
    // The icon has to be set before the first draw, as the sprite mesh is built from it.
    ball->setIcon("snowball", 0);
    // The renderer is given a pointer to the item. The scoped item is declared earlier and so is
    // destroyed after the renderer.
    ItemSpriteRenderer sprites(&ball.item);
    sprites.render(arrow, Vec3(0, 0, 0), 0.0f, 0.5f);
    EXPECT_FALSE(sprites.mesh.isEmpty());
    sprites.onAppSuspended();
    EXPECT_TRUE(sprites.mesh.isEmpty());
    sprites.render(arrow, Vec3(0, 0, 0), 0.0f, 0.5f);
    EXPECT_FALSE(sprites.mesh.isEmpty());
    // Without an item nothing is built.
    ItemSpriteRenderer none(nullptr);
    none.render(arrow, Vec3(0, 0, 0), 0.0f, 0.5f);
    EXPECT_TRUE(none.mesh.isEmpty());
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);
}

TEST_F(OtherEntityRenderersTest, TheDispatcherHoldsEachRendererByItsId) {
    struct Row {
        int32_t id;
        // Held by reference because std::type_info cannot be copied. The objects typeid refers to
        // live until the program ends.
        const std::type_info& type;
    };
    const Row rows[] = {
        {2, typeid(TntRenderer)},
        {6, typeid(MobRenderer)},
        {14, typeid(HumanoidMobRenderer)},
        {15, typeid(HumanoidMobRenderer)},
        {19, typeid(HumanoidMobRenderer)},
        {25, typeid(ArrowRenderer)},
        {26, typeid(FishHookRenderer)},
        {29, typeid(ItemSpriteRenderer)},
        {30, typeid(ItemSpriteRenderer)},
        {31, typeid(ThrownPotionRenderer)},
        {32, typeid(PaintingRenderer)},
        {33, typeid(FallingTileRenderer)},
        {34, typeid(MinecartRenderer)},
        {35, typeid(BoatRenderer)},
        {37, typeid(FireballRenderer)},
        {38, typeid(FireballRenderer)},
        {40, typeid(ExperienceOrbRenderer)},
        {41, typeid(LightningBoltRenderer)},
        {45, typeid(FoilItemSpriteRenderer)},
    };
    for (const Row& row : rows) {
        EntityRenderer* renderer = dispatcher->getRenderer(row.id);
        ASSERT_NE(renderer, nullptr) << row.id;
        // typeid on the dereferenced pointer gives the exact dynamic type, so a renderer of a base
        // or derived class in this slot would fail.
        EXPECT_EQ(typeid(*renderer), row.type) << row.id;
    }
    // Ids 37 and 38 share one renderer class and differ in the scale, so the type check above
    // cannot tell them apart.
    EXPECT_FLOAT_EQ(static_cast<FireballRenderer*>(dispatcher->getRenderer(37))->scale, 2.0f);
    EXPECT_FLOAT_EQ(static_cast<FireballRenderer*>(dispatcher->getRenderer(38))->scale, 0.5f);
    // Only the pigman draws the hat.
    auto* pigman = static_cast<HumanoidMobRenderer*>(dispatcher->getRenderer(15));
    auto* zombie = static_cast<HumanoidMobRenderer*>(dispatcher->getRenderer(14));
    // The static casts here rely on the types checked in the loop, where ids 14 and 15 are both
    // HumanoidMobRenderer.
    EXPECT_FALSE(static_cast<HumanoidModel&>(*pigman->model).hat.neverRender);
    EXPECT_TRUE(static_cast<HumanoidModel&>(*zombie->model).hat.neverRender);
}

} // namespace
