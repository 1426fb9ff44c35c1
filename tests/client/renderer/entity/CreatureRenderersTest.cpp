/*
 * Checks what the creature renderers decide, such as overlay colours, layers, tints, tail angles
 * and scales, by reading results instead of pictures. Tests write an entity's synchronised slots
 * directly with put(), call the renderer, then look at its return value, at its models or at the
 * tint left on the entity. Where a whole render() runs, counting models take the place of the real
 * ones, so the sheep test can tell which was drawn. Many checks build on state left by the steps
 * above them, so their order matters.
 */
#include "client/renderer/entity/CreatureRenderers.h"

#include "client/renderer/model/CreeperModel.h"
#include "client/renderer/model/SlimeModel.h"
#include "support/EntityRenderEnvironment.h"
#include "world/entity/animal/Sheep.h"
#include "world/entity/animal/Wolf.h"
#include "world/entity/monster/CaveSpider.h"
#include "world/entity/monster/Creeper.h"
#include "world/entity/monster/Slime.h"
#include "world/entity/monster/Spider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr float kPi = 3.1415927f;

// Writes a synchronised value whether or not the kind defines it.
template <typename T>
void put(Entity& entity, uint8_t id, T value) {
    // Defining covers a kind without the slot; setting afterwards makes the value hold where the
    // constructor had already defined it. Callers spell out T because a bare literal would
    // otherwise make the slot an int.
    entity.entityData.define<T>(id, value);
    entity.entityData.set<T>(id, value);
}

// A model that counts its draws instead of drawing.
class CountingModel : public Model {
public:
    void render(Entity&, float, float, float, float, float, float) override { ++draws; }
    int draws = 0;
};

void expectColor(const Color& c, float r, float g, float b) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
}

class CreatureRenderersTest : public EntityRenderEnvironment {};

TEST_F(CreatureRenderersTest, ACreeperFlashesOnOddTenthsOfItsSwellAndShowsItsCharge) {
    CreeperRenderer renderer;
    Creeper creeper(*world->region);
    put<int8_t>(creeper, 16, 1);
    // Swell 0.15 (n = 1) flashes; 0.25 (n = 2) does not.
    put<int8_t>(creeper, 17, 4);
    put<int8_t>(creeper, 18, 4);
    // The cast drops the fraction, so a swell from 0.1 up to just under 0.2 gives 1, an odd tenth,
    // and flashes.
    EXPECT_EQ(static_cast<int>(CreeperRenderer::swelling(creeper, 0.0f) * 10.0f), 1);
    expectColor(renderer.getOverlayColor(creeper, 0.0f), 1.0f, 1.0f, 1.0f);
    put<int8_t>(creeper, 17, 7);
    put<int8_t>(creeper, 18, 7);
    EXPECT_FLOAT_EQ(renderer.getOverlayColor(creeper, 0.0f).a, 0.0f) << "the plain overlay";
    // Shrinking back it does not flash.
    put<int8_t>(creeper, 16, -1);
    put<int8_t>(creeper, 17, 4);
    put<int8_t>(creeper, 18, 4);
    EXPECT_FLOAT_EQ(renderer.getOverlayColor(creeper, 0.0f).a, 0.0f);

    EXPECT_EQ(renderer.prepareArmor(creeper, 1, 0.0f), -1) << "not powered";
    put<int8_t>(creeper, 19, 1);
    // -1 means no layer to draw. Even a charged creeper has none at index 0; its charge is layer
    // 1.
    EXPECT_EQ(renderer.prepareArmor(creeper, 0, 0.0f), -1);
    EXPECT_EQ(renderer.prepareArmor(creeper, 1, 0.0f), 1);
    EXPECT_EQ(renderer.layerModel, static_cast<Model*>(renderer.chargeModel.get()));
    EXPECT_FALSE(EntityShaderManager::ignoresLighting(creeper)) << "the mark is restored";
}

TEST_F(CreatureRenderersTest, ASheepWearsItsFleeceColourOrShowsItsShearedBody) {
    SheepRenderer renderer;
    auto body = std::make_unique<CountingModel>();
    auto fleece = std::make_unique<CountingModel>();
    // Ownership moves into the renderer below, so plain pointers are kept to read the counts. They
    // stay valid while the renderer holds the models.
    CountingModel* bodyDraws = body.get();
    CountingModel* fleeceDraws = fleece.get();
    renderer.bodyModel = std::move(body);
    renderer.fleeceModel = std::move(fleece);
    Sheep sheep(*world->region);
    sheep.setPos(Vec3(8.0f, 65.0f, 8.0f));

    put<int8_t>(sheep, 16, 16); // sheared, white
    renderer.render(sheep, Vec3(0.0f, 0.0f, -3.0f), 0.0f, 0.0f);
    EXPECT_EQ(bodyDraws->draws, 1);
    EXPECT_EQ(fleeceDraws->draws, 0);
    expectColor(sheep.tint, 1.0f, 1.0f, 1.0f);

    // 16 was the sheared mark with colour 0; 14 lacks that mark and is colour alone, so the fleece
    // is drawn and the tint is that of colour 14.
    put<int8_t>(sheep, 16, 14);
    renderer.render(sheep, Vec3(0.0f, 0.0f, -3.0f), 0.0f, 0.0f);
    EXPECT_EQ(fleeceDraws->draws, 1);
    expectColor(sheep.tint, 0.6f, 0.2f, 0.2f);
    EXPECT_EQ(renderer.model, nullptr) << "both models back in their places";
}

TEST_F(CreatureRenderersTest, AWolfsCollarAndTailFollowItsTamingAngerAndHealth) {
    WolfRenderer renderer;
    auto counting = std::make_unique<CountingModel>();
    // Only keeps the real model from being drawn; its count is not read, as this test looks at the
    // tint and the tail.
    renderer.model = std::move(counting);
    Wolf wolf(*world->region);
    put<int8_t>(wolf, 20, 14);
    put<int32_t>(wolf, 18, 10);
    renderer.render(wolf, Vec3(0.0f, 0.0f, -3.0f), 0.0f, 0.0f);
    // Untamed: colour 0 whatever the collar.
    expectColor(wolf.tint, 1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(WolfRenderer::tailAngle(wolf), 0.62831855f);

    wolf.setOwner(5);
    renderer.render(wolf, Vec3(0.0f, 0.0f, -3.0f), 0.0f, 0.0f);
    expectColor(wolf.tint, 0.6f, 0.2f, 0.2f);
    // With 10 in slot 18 the tail stands at 0.55 - 0.2 = 0.35 of pi, about 1.0996. The untamed
    // wolf above had the same 10 and still got the fixed 0.628.
    EXPECT_FLOAT_EQ(WolfRenderer::tailAngle(wolf), (0.55f - 10.0f * 0.02f) * kPi);
    put<int8_t>(wolf, 14, 4);
    // Anger replaces the angle worked out from slot 18, which has not changed since.
    EXPECT_FLOAT_EQ(WolfRenderer::tailAngle(wolf), 1.5393804f) << "angry";
}

TEST_F(CreatureRenderersTest, SlimesSquashAndCaveSpidersAreSmaller) {
    Slime slime(*world->region);
    put<int8_t>(slime, 16, 4);
    slime.squish = slime.oSquish = 0.0f;
    const Vec3 still = SlimeRenderer::slimeScale(slime, 1.0f);
    EXPECT_FLOAT_EQ(still.x, 4.0f);
    EXPECT_FLOAT_EQ(still.y, 4.0f);
    // A squish of 3 at size 4 halves the width to 2 and doubles the height to 8. Old and new
    // squish are equal, so the partial tick has no effect.
    slime.squish = slime.oSquish = 3.0f;
    const Vec3 squashed = SlimeRenderer::slimeScale(slime, 1.0f);
    EXPECT_FLOAT_EQ(squashed.x, 2.0f);
    EXPECT_FLOAT_EQ(squashed.y, 8.0f);
    EXPECT_FLOAT_EQ(squashed.z, 2.0f);

    SlimeRenderer slimes;
    EXPECT_EQ(slimes.prepareArmor(slime, 0, 0.0f), 1);
    EXPECT_EQ(slimes.layerModel, static_cast<Model*>(slimes.outerModel.get()));
    EXPECT_EQ(slimes.prepareArmor(slime, 1, 0.0f), -1);

    SpiderRenderer spiders;
    Spider spider(*world->region);
    CaveSpider cave(*world->region);
    zge::Matrix big(1.0f);
    zge::Matrix small(1.0f);
    spiders.scale(spider, big, 0.0f);
    spiders.scale(cave, small, 0.0f);
    EXPECT_FLOAT_EQ(big[0][0], 1.0f);
    EXPECT_FLOAT_EQ(small[0][0], 0.7f);
    EXPECT_FLOAT_EQ(spiders.getFlipDegrees(cave), 180.0f);
}

TEST_F(CreatureRenderersTest, EveryCreatureHasItsRenderer) {
    for (const int32_t id : {5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 20, 21, 22, 23, 24, 36, 42, 43, 44}) {
        // The cast gives null both for a missing renderer and for one of another type, so one
        // check covers both.
        EXPECT_NE(dynamic_cast<MobRenderer*>(dispatcher->getRenderer(id)), nullptr) << id;
    }
}

} // namespace
