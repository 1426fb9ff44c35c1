/*
 * Adapts the common mob drawing to each creature by overriding its hooks for rotation, scale, bob,
 * extra layers and attached tiles. The creature's state comes from its synchronised data or from
 * its concrete class, reached by a checked cast with a neutral fallback. Data ids are reused
 * between creatures, so each constant has meaning only for its own kind. One renderer and its
 * models serve many entities, so whatever depends on the entity has to be set again on each draw.
 * Matrix changes for attached tiles sit in a pushed reference that restores the stack at the end
 * of its scope.
 */
#include "client/renderer/entity/CreatureRenderers.h"

#include "Core/Math/Mth.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/model/BatModel.h"
#include "client/renderer/model/ChickenModel.h"
#include "client/renderer/model/CreeperModel.h"
#include "client/renderer/model/EnderManModel.h"
#include "client/renderer/model/GhastModel.h"
#include "client/renderer/model/IronGolemModel.h"
#include "client/renderer/model/LavaSlimeModel.h"
#include "client/renderer/model/QuadrupedModel.h"
#include "client/renderer/model/SilverfishModel.h"
#include "client/renderer/model/SlimeModel.h"
#include "client/renderer/model/SnowGolemModel.h"
#include "client/renderer/model/SpiderModel.h"
#include "client/renderer/model/SquidModel.h"
#include "client/renderer/model/VillagerModel.h"
#include "client/renderer/model/WolfModel.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/tile/TileTessellator.h"
#include "world/entity/ai/goal/Goal.h"
#include "world/entity/animal/Chicken.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/animal/SnowGolem.h"
#include "world/entity/animal/Squid.h"
#include "world/entity/animal/TamableAnimal.h"
#include "world/entity/monster/Slime.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

// Synchronised data the renderers read.
constexpr uint8_t kBatFlags = 16;  // bit 0: resting
constexpr uint8_t kSheepWool = 16; // colour in the low 4 bits, 16: sheared
constexpr uint8_t kWolfFlags = 14; // 4: angry
constexpr uint8_t kWolfHealth = 18;
constexpr uint8_t kWolfCollar = 20;
constexpr uint8_t kCreeperSwellDir = 16;
constexpr uint8_t kCreeperSwell = 17;
constexpr uint8_t kCreeperOldSwell = 18;
constexpr uint8_t kCreeperPowered = 19;
constexpr uint8_t kSlimeSize = 16;
constexpr uint8_t kEnderManTile = 16;
constexpr uint8_t kEnderManTileData = 17;
constexpr uint8_t kEnderManScreaming = 18;

constexpr EntityType kCaveSpider = 0xB28;
constexpr float kRadiansToDegrees = 57.295776f;

const Vec3 kX(1.0f, 0.0f, 0.0f);
const Vec3 kY(0.0f, 1.0f, 0.0f);
const Vec3 kZ(0.0f, 0.0f, 1.0f);

float _lerp(float from, float to, float a) {
    return from + (to - from) * a;
}

// Null when the renderer has no dispatcher; _drawTile then draws nothing.
TileTessellator* _tessellator(EntityRenderer& renderer) {
    EntityRenderDispatcher* dispatcher = renderer.entityRenderDispatcher;
    return dispatcher != nullptr ? dispatcher->tileTessellator.get() : nullptr;
}

// The GUI mesh of a tile, drawn with `material` at the top of the world stack.
void _drawTile(EntityRenderer& renderer, const Tile* tile, uint8_t data, const MaterialPtr& material) {
    TileTessellator* tessellator = _tessellator(renderer);
    // Also covers empty entries of the tile table, so callers may pass a looked-up tile unchecked.
    // They have to bind the terrain atlas themselves beforehand.
    if (tile == nullptr || tessellator == nullptr) {
        return;
    }
    tessellator->getGuiTileMesh(tile->id, data).render(material.get());
}

} // namespace

// Callers mask their index with 15, which keeps it inside the table. Entry 0 is white and leaves
// the texture's own colours.
const std::array<Color, 16>& creatureColors() {
    static const std::array<Color, 16> colors = {{
        {1.0f, 1.0f, 1.0f, 1.0f},
        {0.85f, 0.5f, 0.2f, 1.0f},
        {0.7f, 0.3f, 0.85f, 1.0f},
        {0.4f, 0.6f, 0.85f, 1.0f},
        {0.9f, 0.9f, 0.2f, 1.0f},
        {0.5f, 0.8f, 0.1f, 1.0f},
        {0.95f, 0.5f, 0.65f, 1.0f},
        {0.3f, 0.3f, 0.3f, 1.0f},
        {0.6f, 0.6f, 0.6f, 1.0f},
        {0.3f, 0.5f, 0.6f, 1.0f},
        {0.5f, 0.25f, 0.7f, 1.0f},
        {0.2f, 0.3f, 0.7f, 1.0f},
        {0.4f, 0.3f, 0.2f, 1.0f},
        {0.4f, 0.5f, 0.2f, 1.0f},
        {0.6f, 0.2f, 0.2f, 1.0f},
        {0.1f, 0.1f, 0.1f, 1.0f},
    }};
    return colors;
}

BatRenderer::BatRenderer() : MobRenderer(std::make_unique<BatModel>()) {}

void BatRenderer::setupRotations(Mob& mob, float bob, float bodyYaw, zge::Matrix& matrix,
                                 float partialTicks) {
    // A resting bat sits at a fixed 0.1 below its position, while a flying one moves up and down
    // by at most 0.1.
    if ((mob.entityData.getByte(kBatFlags) & 1) != 0) {
        matrix.translate(Vec3(0.0f, -0.1f, 0.0f));
    } else {
        matrix.translate(Vec3(0.0f, std::cos(bob * 0.3f) * 0.1f, 0.0f));
    }
    // The bob has been used up by the offset above, so the base gets 0.
    MobRenderer::setupRotations(mob, 0.0f, bodyYaw, matrix, partialTicks);
}

void BatRenderer::scale(Mob&, zge::Matrix& matrix, float) {
    matrix.scale(Vec3(0.35f, 0.35f, 0.35f));
}

ChickenRenderer::ChickenRenderer() : MobRenderer(std::make_unique<ChickenModel>()) {}

float ChickenRenderer::getBob(Mob& mob, float partialTicks) {
    const auto* chicken = dynamic_cast<const Chicken*>(&mob);
    if (chicken == nullptr) {
        return 0.0f;
    }
    const float flap = _lerp(chicken->oFlap, chicken->flap, partialTicks);
    const float speed = _lerp(chicken->oFlapSpeed, chicken->flapSpeed, partialTicks);
    // Adding 1 keeps the result from going negative: it runs from 0 to twice the flap speed.
    return (std::sin(flap) + 1.0f) * speed;
}

MushroomCowRenderer::MushroomCowRenderer() : MobRenderer(std::make_unique<CowModel>()) {}

void MushroomCowRenderer::additionalRendering(Mob& mob, float) {
    if (mob.isBaby()) {
        return;
    }
    // Resets the shared shader colour, so that a tint left by an earlier draw does not reach the
    // mushrooms.
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    _bindTexture("terrain-atlas.tga", 0);
    const MaterialPtr& material = model->entityAlphatestMaterial;
    {
        // The inner scope drops this matrix before the head mushroom starts from the body's frame
        // again.
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        // With y turned over, the upward offsets below run against the model's y axis.
        world->scale(Vec3(1.0f, -1.0f, 1.0f));
        world->translate(Vec3(0.2f, 0.4f, 0.5f));
        world->rotate(42.0f, kY);
        _drawTile(*this, Tile::redMushroom, 0, material);
        // Continues from the first mushroom's matrix: the offset is measured in its turned frame,
        // and the yaw adds up to 84 degrees.
        world->translate(Vec3(0.1f, 0.0f, -0.6f));
        world->rotate(42.0f, kY);
        _drawTile(*this, Tile::redMushroom, 0, material);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // Enters the head's frame so that this mushroom follows the head. The cast relies on the
    // constructor having installed a CowModel.
    static_cast<QuadrupedModel&>(*model).head.translateTo(*world);
    world->scale(Vec3(1.0f, -1.0f, 1.0f));
    world->translate(Vec3(0.0f, 0.75f, -0.2f));
    world->rotate(12.0f, kY);
    _drawTile(*this, Tile::redMushroom, 0, material);
}

// The base starts without a model; render lends it one of the two for the length of a draw.
SheepRenderer::SheepRenderer()
    : MobRenderer(nullptr), bodyModel(std::make_unique<SheepModel>(true)),
      fleeceModel(std::make_unique<SheepModel>(false)) {}

void SheepRenderer::render(Entity& entity, const Vec3& position, float yaw, float partialTicks) {
    // Wool 21 is 16 + 5: sheared, with colour 5.
    const int32_t wool = entity.entityData.getByte(kSheepWool);
    std::unique_ptr<Model>& chosen = (wool & 16) != 0 ? bodyModel : fleeceModel;
    entity.tint = creatureColors()[static_cast<size_t>(wool & 15)];
    // Swapped in before the base draws and swapped back through the same reference afterwards, so
    // each model returns to its owner. An early return between the two swaps would leave them
    // mixed up.
    model.swap(chosen);
    MobRenderer::render(entity, position, yaw, partialTicks);
    model.swap(chosen);
}

WolfRenderer::WolfRenderer() : MobRenderer(std::make_unique<WolfModel>()) {}

void WolfRenderer::render(Entity& entity, const Vec3& position, float yaw, float partialTicks) {
    const auto* tamable = dynamic_cast<const TamableAnimal*>(&entity);
    const bool tame = tamable != nullptr && tamable->isTame();
    // A wolf that is not tame uses entry 0, so a collar value in its data has no effect.
    const int32_t collar = tame ? entity.entityData.getByte(kWolfCollar) & 15 : 0;
    entity.tint = creatureColors()[static_cast<size_t>(collar)];
    MobRenderer::render(entity, position, yaw, partialTicks);
}

// Angry wins over everything, then wild, and only a tame wolf shows its health. In radians, health
// 20 gives 0.55 pi, about 99 degrees, and health 10 gives 0.35 pi, or 63 degrees.
float WolfRenderer::tailAngle(const Mob& wolf) {
    if ((wolf.entityData.getByte(kWolfFlags) & 4) != 0) {
        return 1.5393804f;
    }
    const auto* tamable = dynamic_cast<const TamableAnimal*>(&wolf);
    if (tamable == nullptr || !tamable->isTame()) {
        return 0.62831855f;
    }
    const auto health = static_cast<float>(wolf.entityData.getInt(kWolfHealth));
    return (0.55f - (20.0f - health) * 0.02f) * 3.1415927f;
}

// The bob value carries the tail angle for this creature.
float WolfRenderer::getBob(Mob& mob, float) {
    return tailAngle(mob);
}

VillagerRenderer::VillagerRenderer() : MobRenderer(std::make_unique<VillagerModel>()) {}

void VillagerRenderer::scale(Mob& mob, zge::Matrix& matrix, float) {
    // A baby is drawn at half the adult scale.
    const float s = mob.isBaby() ? 0.46875f : 0.9375f;
    matrix.scale(Vec3(s, s, s));
}

SquidRenderer::SquidRenderer() : MobRenderer(std::make_unique<SquidModel>()) {}

void SquidRenderer::setupRotations(Mob& mob, float bob, float bodyYaw, zge::Matrix& matrix,
                                   float partialTicks) {
    // The body yaw is applied here, ahead of the tilt, and the base gets 0 so that it does not
    // apply the yaw a second time.
    matrix.rotate(180.0f - bodyYaw, kY);
    if (const auto* squid = dynamic_cast<const Squid*>(&mob)) {
        matrix.rotate(_lerp(squid->xBodyRotO, squid->xBodyRot, partialTicks), kX);
        matrix.rotate(_lerp(squid->zBodyRotO, squid->zBodyRot, partialTicks), kY);
    }
    MobRenderer::setupRotations(mob, bob, 0.0f, matrix, partialTicks);
}

float SquidRenderer::getBob(Mob& mob, float partialTicks) {
    const auto* squid = dynamic_cast<const Squid*>(&mob);
    return squid != nullptr ? _lerp(squid->oldTentacleAngle, squid->tentacleAngle, partialTicks) : 0.0f;
}

GhastRenderer::GhastRenderer() : MobRenderer(std::make_unique<GhastModel>()) {}

void GhastRenderer::scale(Mob&, zge::Matrix& matrix, float) {
    matrix.scale(Vec3(4.5f, 4.5f, 4.5f));
}

CreeperRenderer::CreeperRenderer()
    : MobRenderer(std::make_unique<CreeperModel>(0.0f, false)),
      chargeModel(std::make_unique<CreeperModel>(2.0f, true)) {}

CreeperRenderer::~CreeperRenderer() = default;

// Blends the last two swell values and divides by 28, so a swell of 28 means 1. Old 14 and new 15
// at half a tick give 14.5 / 28, about 0.52.
float CreeperRenderer::swelling(const Mob& creeper, float partialTicks) {
    const auto swell = static_cast<float>(creeper.entityData.getByte(kCreeperSwell));
    const auto old = static_cast<float>(creeper.entityData.getByte(kCreeperOldSwell));
    return ((swell - old) * partialTicks + old) / 28.0f;
}

Color CreeperRenderer::getOverlayColor(Entity& entity, float partialTicks) {
    if (entity.isMob()) {
        // Flashes white in every other tenth of the swelling: 0.52 gives 5, which is odd, and 0.62
        // gives 6, which falls through to the base colour.
        const auto n = static_cast<int32_t>(swelling(static_cast<Mob&>(entity), partialTicks) * 10.0f);
        if (n % 2 == 1 && entity.entityData.getByte(kCreeperSwellDir) >= 0) {
            return {1.0f, 1.0f, 1.0f, 1.0f};
        }
    }
    return MobRenderer::getOverlayColor(entity, partialTicks);
}

void CreeperRenderer::scale(Mob& mob, zge::Matrix& matrix, float partialTicks) {
    const float s = swelling(mob, partialTicks);
    // A fast shiver of at most 1% at full swelling. Width is multiplied by it and height divided,
    // so one grows as the other shrinks.
    const float w = 1.0f + std::sin(s * 100.0f) * s * 0.01f;
    float g = std::clamp(s, 0.0f, 1.0f);
    // The fourth power holds the growth back until the end: at 0.5 the width gains only 2.5%, at 1
    // it gains 40% and the height 10%.
    g = g * g * g * g;
    matrix.scale(Vec3((1.0f + g * 0.4f) * w, (1.0f + g * 0.1f) / w, (1.0f + g * 0.4f) * w));
}

// Only layer 1 of a powered creeper is drawn; -1 reports that there is nothing to draw for the
// layer.
int32_t CreeperRenderer::prepareArmor(Mob& mob, int32_t layer, float) {
    if (layer != 1 || mob.entityData.getByte(kCreeperPowered) == 0) {
        return -1;
    }
    // Grows with age by 0.01 per tick, so 100 ticks add 1.
    const float t = static_cast<float>(mob.tickCount) * 0.01f;
    // The flag is remembered and put back, so that ignoring the light applies only while the
    // parameters of this layer are set.
    const bool ignoring = ignoresLighting(mob);
    setIgnoreLighting(mob, true);
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    setupShaderParameters(mob, white, white, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(t, t),
                          0.5f);
    setIgnoreLighting(mob, ignoring);
    _bindTexture("mob/creeper_armor.png", 0);
    // A plain pointer to the model this renderer owns; it has to be set before returning 1.
    layerModel = chargeModel.get();
    return 1;
}

SpiderRenderer::SpiderRenderer() : MobRenderer(std::make_unique<SpiderModel>()) {}

void SpiderRenderer::scale(Mob& mob, zge::Matrix& matrix, float) {
    const float s = mob.getEntityTypeId() == kCaveSpider ? 0.7f : 1.0f;
    matrix.scale(Vec3(s, s, s));
}

SilverfishRenderer::SilverfishRenderer() : MobRenderer(std::make_unique<SilverfishModel>()) {}

SlimeRenderer::SlimeRenderer()
    : MobRenderer(std::make_unique<SlimeModel>(16)),
      slimeOuterMaterial(RenderMaterialGroup::graphicsMode, "slime_outer"),
      outerModel(std::make_unique<SlimeModel>(0)) {
    // The model keeps a pointer to this renderer's own material, which therefore has to stay at
    // the same address while the model is in use.
    outerModel->activeMaterial = &slimeOuterMaterial;
}

SlimeRenderer::~SlimeRenderer() = default;

// Shared with the lava slime. Size 2 with squish 1 gives k = 1 / (1 / 2 + 1), about 0.67, so the
// body is 1.33 wide and 3 high. Negative squish makes k larger than 1 and flattens it.
Vec3 SlimeRenderer::slimeScale(const Mob& slime, float partialTicks) {
    const auto size = static_cast<float>(slime.entityData.getByte(kSlimeSize));
    float squish = 0.0f;
    if (const auto* kind = dynamic_cast<const Slime*>(&slime)) {
        squish = _lerp(kind->oSquish, kind->squish, partialTicks);
    }
    // Dividing by half the size plus 1 lets a bigger slime deform less for the same squish. With
    // squish 0, also the fallback for other classes, k is 1 and the scale is even.
    const float k = 1.0f / (squish / (size * 0.5f + 1.0f) + 1.0f);
    return {k * size, size / k, k * size};
}

void SlimeRenderer::scale(Mob& mob, zge::Matrix& matrix, float partialTicks) {
    matrix.scale(slimeScale(mob, partialTicks));
}

// Layer 0 draws the outer shell with its own material. Layer 1 draws nothing but puts the shader
// colour back to white after the shell.
int32_t SlimeRenderer::prepareArmor(Mob&, int32_t layer, float) {
    if (layer == 0) {
        layerModel = outerModel.get();
        return 1;
    }
    if (layer == 1) {
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return -1;
}

LavaSlimeRenderer::LavaSlimeRenderer() : MobRenderer(std::make_unique<LavaSlimeModel>()) {}

void LavaSlimeRenderer::scale(Mob& mob, zge::Matrix& matrix, float partialTicks) {
    matrix.scale(SlimeRenderer::slimeScale(mob, partialTicks));
}

EnderManRenderer::EnderManRenderer() : MobRenderer(std::make_unique<EnderManModel>()) {}

void EnderManRenderer::render(Entity& entity, const Vec3& position, float yaw, float partialTicks) {
    auto& enderman = static_cast<EnderManModel&>(*model);
    // Both flags are written on every draw, because the model is shared and would otherwise keep
    // the pose of the last enderman.
    enderman.carrying = (entity.entityData.getShort(kEnderManTile) & 0xFF) != 0;
    enderman.creepy = entity.entityData.getByte(kEnderManScreaming) > 0;
    Vec3 at = position;
    // Shakes a copy of the position, sideways only, so the entity itself does not move. The
    // numbers come from the mob's own random and advance its sequence with each frame drawn.
    if (enderman.creepy && entity.isMob()) {
        Random& random = static_cast<Mob&>(entity).random;
        at.x += random.nextGaussian() * 0.02f;
        at.z += random.nextGaussian() * 0.02f;
    }
    MobRenderer::render(entity, at, yaw, partialTicks);
}

void EnderManRenderer::additionalRendering(Mob& mob, float) {
    // The mask limits the id to 0 to 255 before it indexes the tile table; 0 means empty hands.
    const auto id = static_cast<TileID>(mob.entityData.getShort(kEnderManTile) & 0xFF);
    if (id == 0) {
        return;
    }
    const auto data = static_cast<uint8_t>(mob.entityData.getShort(kEnderManTileData) & 0xFF);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(Vec3(0.0f, 0.6875f, -0.75f));
    world->rotate(20.0f, kX);
    world->rotate(45.0f, kY);
    // Draws the tile at half size with x and y turned over.
    world->scale(Vec3(-0.5f, -0.5f, 0.5f));
    _bindTexture("terrain-atlas.tga", 0);
    _drawTile(*this, Tile::tiles[id], data, entityStaticMaterial);
}

IronGolemRenderer::IronGolemRenderer() : MobRenderer(std::make_unique<IronGolemModel>()) {}

void IronGolemRenderer::setupRotations(Mob& mob, float bob, float bodyYaw, zge::Matrix& matrix,
                                       float partialTicks) {
    // The base goes first, so the sway below tilts the golem about its own axis after it has been
    // turned.
    MobRenderer::setupRotations(mob, bob, bodyYaw, matrix, partialTicks);
    const float speed = mob.walkAnimSpeed;
    // A golem that is standing still gets no sway.
    if (speed < 0.01f) {
        return;
    }
    // Steps back by the part of the tick not yet reached, which makes the walk position continuous
    // between ticks.
    const float p = mob.walkAnimPos - (1.0f - partialTicks) * speed + 6.0f;
    // A triangle wave with period 13: for p = 0 it is 1, at 3.25 it is 0, at 6.5 it is -1, and it
    // is back at 1 by 13. The next line turns that into a sway of up to 6.5 degrees either way.
    const float wave = (std::fabs(p - std::trunc(p / 13.0f) * 13.0f - 6.5f) - 3.25f) / 3.25f;
    matrix.rotate(wave * 6.5f, kZ);
}

void IronGolemRenderer::additionalRendering(Mob& mob, float) {
    const auto* golem = dynamic_cast<const IronGolem*>(&mob);
    if (golem == nullptr || golem->flowerOfferTicks <= 0) {
        return;
    }
    const auto& golemModel = static_cast<const IronGolemModel&>(*model);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // Takes the arm angle from the shared model, converts it from radians to degrees and adds 5,
    // so the flower moves with the arm.
    world->rotate(golemModel.rightArm.xRot * 180.0f / 3.1415927f + 5.0f, kX);
    world->translate(Vec3(-0.6875f, 1.25f, -0.9375f));
    world->rotate(90.0f, kX);
    world->scale(Vec3(0.8f, -0.8f, 0.8f));
    _bindTexture("terrain-atlas.tga", 0);
    _drawTile(*this, Tile::flower2, 0, entityAlphatestMaterial);
}

SnowGolemRenderer::SnowGolemRenderer() : MobRenderer(std::make_unique<SnowGolemModel>()) {}

void SnowGolemRenderer::additionalRendering(Mob& mob, float) {
    const auto& golemModel = static_cast<const SnowGolemModel&>(*model);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(Vec3(0.0f, 0.25f, 0.0f));
    world->rotate(180.0f, kX);
    world->scale(Vec3(0.625f, 0.625f, 0.625f));
    _bindTexture("terrain-atlas.tga", 0);
    // The head's angles are in radians and the matrix takes degrees. All three turns come before
    // the last offset, so the pumpkin swings around the head's pivot.
    world->rotate(golemModel.head.zRot * kRadiansToDegrees, kZ);
    world->rotate(-golemModel.head.yRot * kRadiansToDegrees, kY);
    world->rotate(golemModel.head.xRot * kRadiansToDegrees, kX);
    // Measured in the scaled frame: 0.54375 * 0.625 is about 0.34 outside it.
    world->translate(Vec3(0.0f, 0.54375f, 0.0f));
    const auto* golem = dynamic_cast<SnowGolem*>(&mob);
    // The lit pumpkin shows only while the ranged attack goal reports that it can go on. Both
    // pointers are tested first, so a golem without the goal wears the plain one.
    const bool throwing =
        golem != nullptr && golem->rangedAttackGoal != nullptr && golem->rangedAttackGoal->canContinueToUse();
    _drawTile(*this, throwing ? Tile::litPumpkin : Tile::pumpkin, 0, model->entityMaterial);
}
