#pragma once

#include "Renderer/Matrix.h"
#include "client/renderer/entity/EntityRenderer.h"

#include <memory>

class Mob;
class Model;

// Draws a mob with a box model: posed from its walk, head and body angles,
// tilted over while it dies, then up to four armour or overlay layers
// (shown also when the mob is invisible) and the subclass's extras.
// Subclasses change single steps. Frame thread only.
class MobRenderer : public EntityRenderer {
public:
    explicit MobRenderer(std::unique_ptr<Model> model);

    // Mobs only; the yaw argument is not used.
    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;

    // The layer's model in layerModel and 1 or more, or -1 for no layer.
    virtual int32_t prepareArmor(Mob& mob, int32_t layer, float partialTicks);
    virtual void setupPosition(Mob& mob, const Vec3& position, zge::Matrix& matrix);
    virtual void setupRotations(Mob& mob, float bob, float bodyYaw, zge::Matrix& matrix, float partialTicks);
    virtual float getAttackAnim(Mob& mob, float partialTicks);
    virtual float getBob(Mob& mob, float partialTicks);
    virtual float getFlipDegrees(Mob&) { return 90.0f; }
    virtual void scale(Mob&, zge::Matrix&, float) {}
    virtual void additionalRendering(Mob&, float) {}
    virtual void bindMobTexture(Mob& mob);

    // old + the shortest turn to new, times a.
    static float rotlerp(float from, float to, float a);
    // The body yaw of a rider on a mob: within 85 degrees of the head, and
    // a fifth of the way on toward it beyond 50.
    static float riderBodyYaw(float headYaw, float vehicleBodyYaw);
    // Degrees of the death tilt after deathTime ticks at partial tick a.
    static float deathTilt(int32_t deathTime, float partialTicks, float flipDegrees);

    // Set by the GUI's player figures: fully lit, without overlay.
    bool fixedLighting = false;
    std::unique_ptr<Model> model;
    // Not owned.
    Model* layerModel = nullptr;

    float walkPos = 0.0f;
    float walkSpeed = 0.0f;
    float bob = 0.0f;
    float headYaw = 0.0f;
    float bodyYaw = 0.0f;
    float headPitch = 0.0f;
    float modelScale = 0.0625f;

protected:
    bool _bindTexture(const std::string& name, uint32_t unit);
};
