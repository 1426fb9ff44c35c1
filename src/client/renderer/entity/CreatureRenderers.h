#pragma once

#include "client/renderer/entity/MobRenderer.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <array>
#include <memory>

class CreeperModel;
class SheepModel;
class SlimeModel;
namespace zge {
class Mesh;
}

// The renderers of the creatures: each draws its kind's model and changes a
// few steps of the mob sequence. Frame thread only.

// The fleece and collar colours by colour number.
const std::array<Color, 16>& creatureColors();

class BatRenderer : public MobRenderer {
public:
    BatRenderer();
    // Hangs lower while resting, else bobs as it flies.
    void setupRotations(Mob& mob, float bob, float bodyYaw, zge::Matrix& matrix, float partialTicks) override;
    void scale(Mob& mob, zge::Matrix& matrix, float partialTicks) override;
};

class ChickenRenderer : public MobRenderer {
public:
    ChickenRenderer();
    // The wing beat.
    float getBob(Mob& mob, float partialTicks) override;
};

class MushroomCowRenderer : public MobRenderer {
public:
    MushroomCowRenderer();
    // An adult's three red mushrooms, two on the back and one on the head.
    void additionalRendering(Mob& mob, float partialTicks) override;
};

// The sheared body or the fleece, tinted with the wool colour.
class SheepRenderer : public MobRenderer {
public:
    SheepRenderer();
    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;

    std::unique_ptr<Model> bodyModel;
    std::unique_ptr<Model> fleeceModel;
};

class WolfRenderer : public MobRenderer {
public:
    WolfRenderer();
    // A tame wolf wears its collar colour.
    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;
    // The tail angle.
    float getBob(Mob& mob, float partialTicks) override;
    // Raised when angry, lowered as a tame wolf's health falls.
    static float tailAngle(const Mob& wolf);
};

class VillagerRenderer : public MobRenderer {
public:
    VillagerRenderer();
    void scale(Mob& mob, zge::Matrix& matrix, float partialTicks) override;
};

class SquidRenderer : public MobRenderer {
public:
    SquidRenderer();
    // Turned by its body pitch and roll.
    void setupRotations(Mob& mob, float bob, float bodyYaw, zge::Matrix& matrix, float partialTicks) override;
    // The tentacle spread.
    float getBob(Mob& mob, float partialTicks) override;
};

class GhastRenderer : public MobRenderer {
public:
    GhastRenderer();
    void scale(Mob& mob, zge::Matrix& matrix, float partialTicks) override;
};

class CreeperRenderer : public MobRenderer {
public:
    CreeperRenderer();
    ~CreeperRenderer() override;
    // Flashes white while it swells.
    Color getOverlayColor(Entity& entity, float partialTicks) override;
    // Grows and trembles with the swell.
    void scale(Mob& mob, zge::Matrix& matrix, float partialTicks) override;
    // A powered creeper's charge as layer 1.
    int32_t prepareArmor(Mob& mob, int32_t layer, float partialTicks) override;
    // The swell at the partial tick: 0 idle, 1 just before it explodes.
    static float swelling(const Mob& creeper, float partialTicks);

    std::unique_ptr<CreeperModel> chargeModel;
};

// Spiders and cave spiders (0.7 of the size).
class SpiderRenderer : public MobRenderer {
public:
    SpiderRenderer();
    float getFlipDegrees(Mob&) override { return 180.0f; }
    void scale(Mob& mob, zge::Matrix& matrix, float partialTicks) override;
};

class SilverfishRenderer : public MobRenderer {
public:
    SilverfishRenderer();
    float getFlipDegrees(Mob&) override { return 180.0f; }
};

// The inner slime, then the blended outer jelly as layer 0.
class SlimeRenderer : public MobRenderer {
public:
    SlimeRenderer();
    ~SlimeRenderer() override;
    void scale(Mob& mob, zge::Matrix& matrix, float partialTicks) override;
    int32_t prepareArmor(Mob& mob, int32_t layer, float partialTicks) override;
    // The squashed size: (k * size, size / k, k * size).
    static Vec3 slimeScale(const Mob& slime, float partialTicks);

    MaterialPtr slimeOuterMaterial;
    std::unique_ptr<SlimeModel> outerModel;
};

class LavaSlimeRenderer : public MobRenderer {
public:
    LavaSlimeRenderer();
    void scale(Mob& mob, zge::Matrix& matrix, float partialTicks) override;
};

class EnderManRenderer : public MobRenderer {
public:
    EnderManRenderer();
    // Carrying and creepy poses; a creepy one trembles.
    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;
    // The carried tile in its hands.
    void additionalRendering(Mob& mob, float partialTicks) override;
};

class IronGolemRenderer : public MobRenderer {
public:
    IronGolemRenderer();
    // Rocks from side to side as it walks.
    void setupRotations(Mob& mob, float bob, float bodyYaw, zge::Matrix& matrix, float partialTicks) override;
    // The rose it offers.
    void additionalRendering(Mob& mob, float partialTicks) override;
};

class SnowGolemRenderer : public MobRenderer {
public:
    SnowGolemRenderer();
    // The pumpkin head, lit while it throws.
    void additionalRendering(Mob& mob, float partialTicks) override;
};
