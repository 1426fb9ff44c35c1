/*
 * Checks the camera side of GameRenderer in two groups. The matrix tests call its static helpers
 * with matrices whose inverse, planes or depth points are known beforehand, so they need no
 * client. The fixture tests hand the level and the player to the client's renderers, set fields on
 * the player, the options or the renderer, and then read back the field of view, the camera
 * distance or the level's hit result. Where a test world is used, the player and the renderers
 * hold pointers into it that have to be taken back before it is destroyed.
 */
#include "client/renderer/GameRenderer.h"

#include "client/Options.h"
#include "client/renderer/LevelRenderer.h"
#include "support/HudTestEnvironment.h"
#include "support/RenderChunkWorld.h"
#include "support/TestEntity.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A projection times a view with two turns and a shift, so the inverse has to cope with more than
// a diagonal matrix or a pure rotation.
zge::Matrix _sample() {
    zge::Matrix m = zge::Matrix::perspective(70.0f, 1.5f, 0.05f, 96.0f);
    zge::Matrix view;
    view.rotate(30.0f, Vec3(1, 0, 0));
    view.rotate(-120.0f, Vec3(0, 1, 0));
    view.translate(Vec3(-3.0f, -70.0f, 12.0f));
    return m * view;
}

TEST(GameRendererMathTest, TheInverseUndoesTheMatrix) {
    const zge::Matrix m = _sample();
    const zge::Matrix product = m * GameRenderer::inverse(m);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(product[c][r], c == r ? 1.0f : 0.0f, 1e-4f) << c << "," << r;
        }
    }
}

TEST(GameRendererMathTest, FrustumPlanesOfKnownMatrices) {
    // The identity's clip box is the cube -1..1: right x <= 1, left x >= -1
    // and so on, far z <= 1, near z >= -1.
    const Frustum box = GameRenderer::makeFrustum(zge::Matrix());
    // Each row is (a, b, c, d) with a * x + b * y + c * z + d positive on the inside, in the order
    // right, left, bottom, top, far, near. The right plane (-1, 0, 0, 1) gives 1 - x, which turns
    // negative past x = 1.
    const std::array<std::array<float, 4>, 6> expected = {
        {{-1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 1}, {0, 0, 1, 1}}};
    for (size_t p = 0; p < 6; ++p) {
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(box.planes[p][k], expected[p][k], 2e-3f) << p << "," << k;
        }
    }
    // A perspective camera looking down -z: a point ahead is inside every
    // plane, one behind is outside the near plane, one far to the right
    // outside the right plane.
    const Frustum view = GameRenderer::makeFrustum(zge::Matrix::perspective(90.0f, 1.0f, 0.05f, 100.0f));
    const auto side = [](const std::array<float, 4>& plane, const Vec3& p) {
        return plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3];
    };
    for (const auto& plane : view.planes) {
        EXPECT_GT(side(plane, Vec3(0, 0, -10)), 0.0f);
        // Normalised: (a, b, c) of unit length within the fast root's error.
        EXPECT_NEAR(std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]), 1.0f, 2e-3f);
    }
    EXPECT_LT(side(view.planes[5], Vec3(0, 0, 1)), 0.0f);
    // At 90 degrees and aspect 1 the view reaches as far to each side as it is deep, so at depth
    // 10 the right edge is at x 10 and x 20 lies outside.
    EXPECT_LT(side(view.planes[0], Vec3(20, 0, -10)), 0.0f);
    EXPECT_LT(side(view.planes[4], Vec3(0, 0, -200)), 0.0f);
}

TEST(GameRendererMathTest, UnprojectReturnsTheNearAndFarPoints) {
    const zge::Matrix projection = zge::Matrix::perspective(90.0f, 1.0f, 0.05f, 100.0f);
    // Window position (50, 50) of 100 by 100 is the middle of the view; the third coordinate is
    // depth, 1 at the far plane and 0 at the near one. With an identity view the results are
    // points on the camera's own -z axis.
    const Vec3 centreFar = GameRenderer::unproject(Vec3(50, 50, 1), projection, zge::Matrix(), 100, 100);
    const Vec3 centreNear = GameRenderer::unproject(Vec3(50, 50, 0), projection, zge::Matrix(), 100, 100);
    EXPECT_NEAR(centreFar.z, -100.0f, 0.05f);
    EXPECT_NEAR(centreNear.z, -0.05f, 1e-4f);
    EXPECT_NEAR(centreFar.x, 0.0f, 1e-3f);
}

class GameRendererTest : public HudTestEnvironment {
protected:
    GameRenderer& renderer() { return *client->getGameRenderer(); }
};

TEST_F(GameRendererTest, TheFieldOfViewClampsAndFollowsTheCamera) {
    client->_setLevelOnRenderers(client->getLevel(), nullptr, player.get());
    EXPECT_FLOAT_EQ(renderer().getFov(1.0f), 70.0f);
    // Current and old modifier are set together so that interpolating between them cannot change
    // the result. On the base of 70 a factor of 3 would give 210, which is held at 110; the factor
    // 0.1 below would give 7, held at 30.
    renderer().fovModifier = 3.0f;
    renderer().fovModifierOld = 3.0f;
    EXPECT_FLOAT_EQ(renderer().getFov(1.0f), 110.0f);
    renderer().fovModifier = 0.1f;
    renderer().fovModifierOld = 0.1f;
    EXPECT_FLOAT_EQ(renderer().getFov(1.0f), 30.0f);
    renderer().fovModifier = 1.0f;
    renderer().fovModifierOld = 1.0f;
    player->underWater = true;
    EXPECT_FLOAT_EQ(renderer().getFov(0.5f), 60.0f);
    player->underWater = false;
    // Dying narrows the view towards a third.
    player->setAttribute(SharedAttributes::health, 0.0f);
    player->deathTime = 0;
    const float early = renderer().getFov(0.0f);
    player->deathTime = 10000;
    const float late = renderer().getFov(0.0f);
    EXPECT_FLOAT_EQ(early, 70.0f);
    // Towards 70 / 3, held at the lower clamp.
    EXPECT_FLOAT_EQ(late, 30.0f);
    // A death time between the two extremes has to land strictly between them, which shows that
    // the view narrows gradually instead of jumping to the clamp.
    player->deathTime = 100;
    const float midway = renderer().getFov(0.0f);
    EXPECT_LT(midway, 70.0f);
    EXPECT_GT(midway, 30.0f);
}

TEST_F(GameRendererTest, ThirdPersonDistanceShortensAtAWall) {
    RenderChunkWorld world(1);
    world.fill(TilePos(-16, 0, -16), TilePos(31, 9, 31), Tile::stone);
    player->region = world.region.get();
    // The stone's top is at y 10 and the eyes are 1.62 above the feet, so the player stands
    // exactly on it. Position and old position are equal, which keeps the camera still for any
    // partial tick.
    player->pos = player->posOld = Vec3(8.5f, 11.62f, 8.5f);
    player->heightOffset = 1.62f;
    player->xRot = player->xRotO = 0.0f;
    player->yRot = player->yRotO = 0.0f;
    client->_setLevelOnRenderers(client->getLevel(), nullptr, player.get());
    client->getOptions().cameraMode = 0;
    renderer().setupCamera(1.0f);
    EXPECT_FLOAT_EQ(renderer().cameraDistance, 0.0f);
    client->getOptions().cameraMode = 1;
    renderer().setupCamera(1.0f);
    EXPECT_NEAR(renderer().cameraDistance, 4.0f, 1e-4f);
    // A wall two blocks behind (yaw 0 looks to +z; behind is -z).
    world.fill(TilePos(0, 10, 5), TilePos(16, 14, 6), Tile::stone);
    renderer().setupCamera(1.0f);
    // The wall fills z 5 to 7, so its near face is 1.5 blocks behind the player at z 8.5. The
    // bounds leave room for the exact stopping point but exclude the full distance of 4.
    EXPECT_LT(renderer().cameraDistance, 3.0f);
    EXPECT_GT(renderer().cameraDistance, 1.0f);
    // The renderers let go of the world's chunks before it goes.
    client->_setLevelOnRenderers(nullptr, nullptr, nullptr);
    // The player outlives the local world, so its raw region pointer must be cleared before the
    // world goes out of scope.
    player->region = nullptr;
    client->getOptions().cameraMode = 0;
}

// A unit box the pick ray can hit.
class Target : public TestEntity {
public:
    using TestEntity::TestEntity;
    bool isPickable() const override { return true; }
};

// A stone pillar under the player in an empty world, the player looking
// along +z.
class PickTest : public GameRendererTest {
protected:
    void SetUp() override {
        GameRendererTest::SetUp();
        world = std::make_unique<RenderChunkWorld>(1);
        world->fill(TilePos(8, 0, 8), TilePos(8, 9, 8), Tile::stone);
        player->region = world->region.get();
        player->heightOffset = 1.62f;
        look(0.0f);
        client->_setLevelOnRenderers(client->getLevel(), nullptr, player.get());
    }
    // Runs in the reverse sense of SetUp: the player and the renderers drop their pointers first,
    // then the world is freed, and the base fixture, which the player comes from, goes last.
    void TearDown() override {
        player->region = nullptr;
        client->_setLevelOnRenderers(nullptr, nullptr, nullptr);
        world.reset();
        GameRendererTest::TearDown();
    }
    // Puts the player back on top of the pillar with the eyes at y 11.62. Old and current values
    // match, so a pick sees the same ray at any partial tick.
    void look(float pitch) {
        player->setPos(Vec3(8.5f, 11.62f, 8.5f));
        player->posOld = player->pos;
        player->xRot = player->xRotO = pitch;
        player->yRot = player->yRotO = 0.0f;
    }
    // Adds a target straight ahead of the player, with its middle at z. The chunk takes ownership,
    // so the reference holds only until the entity is removed or the world is reset. z has to stay
    // within 0 to 16, since the entity always goes to chunk (0, 0).
    Target& place(float z) {
        auto entity = std::make_unique<Target>(*world->region, 0x10D);
        entity->bbWidth = 0.6f;
        entity->bbHeight = 1.8f;
        entity->setPos(Vec3(8.5f, 10.0f, z));
        Target& placed = *entity;
        world->world.chunk(0, 0).addEntity(std::move(entity));
        return placed;
    }
    HitResult& hit() { return client->getLevel()->hitResult; }

    std::unique_ptr<RenderChunkWorld> world;
};

TEST_F(PickTest, EntitiesWithinReachWinAndFartherOnesDoNot) {
    // The target is 0.6 wide, so its near face is at z 10.5, two blocks from the eyes at z 8.5.
    Target& near = place(10.8f);
    renderer().pick(1.0f);
    ASSERT_EQ(hit().type, HitResultType::ENTITY);
    EXPECT_EQ(hit().entity, &near);
    EXPECT_FALSE(hit().flag);
    // Survival reach is 3: an entity 4 blocks out is not picked.
    world->world.chunk(0, 0).removeEntity(near);
    Target& far = place(12.8f);
    renderer().pick(1.0f);
    EXPECT_EQ(hit().type, HitResultType::NO_HIT);
    // With instant build the reach is 7 (within the range).
    player->abilities.instabuild = true;
    renderer().pick(1.0f);
    EXPECT_EQ(hit().entity, &far);
    player->abilities.instabuild = false;
}

TEST_F(PickTest, ATileNearerThanTheEntityKeepsTheHit) {
    world->fill(TilePos(6, 10, 10), TilePos(10, 12, 10), Tile::stone);
    // The wall's near face is at z 10 and the target's at 11.7, so both lie along the ray and the
    // tile comes first. The eye height of 11.62 puts the hit in the tile at y 11.
    place(12.0f);
    renderer().pick(1.0f);
    ASSERT_EQ(hit().type, HitResultType::TILE);
    EXPECT_EQ(hit().tile, TilePos(8, 11, 10));
}

TEST_F(PickTest, LookingSteeplyDownOverTheEdgeTargetsTheSideBelow) {
    look(50.0f);
    // At 50 degrees down the ray drops the 1.62 blocks to the pillar's top over about 1.36 blocks
    // forward, reaching z 9.86, past the pillar's edge at z 9. It therefore misses the stone, and
    // the hit on the tile underfoot comes from a separate rule, marked by the flag that a plain
    // entity hit leaves false.
    renderer().pick(1.0f);
    ASSERT_EQ(hit().type, HitResultType::TILE);
    EXPECT_EQ(hit().tile, TilePos(8, 9, 8));
    EXPECT_TRUE(hit().flag);
    EXPECT_EQ(hit().face, 3);
    // Looking ahead the ray finds nothing.
    look(0.0f);
    renderer().pick(1.0f);
    EXPECT_EQ(hit().type, HitResultType::NO_HIT);
}

} // namespace
