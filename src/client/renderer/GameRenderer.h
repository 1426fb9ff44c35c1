#pragma once

#include "Core/Math/Vec3.h"
#include "Renderer/HAL/GL/DepthStencilStateGL.h"
#include "Renderer/Matrix.h"
#include "client/renderer/Frustum.h"

#include <cstdint>
#include <memory>

class Dimension;
class Entity;
class KubrinClient;
class KubrinUIRenderContext;
class Level;
class LightTexture;
class Mob;

// The camera and the frame: turns the local player by the look input, sets
// up the projection and the view (hurt shake, bobbing, nausea, third-person
// distance), clears the frame, draws the level, the outline, the cracks and
// the held item, then the HUD, the touch controls and the screen. Each game
// tick it smooths the touch look, steps the field-of-view modifier and
// updates the light texture. Picking (GameRenderer_pick.cpp) fills the
// level's hit result once a drawn frame.
//
// Frame thread only.
class GameRenderer {
public:
    static constexpr float kNear = 0.05f;

    explicit GameRenderer(KubrinClient& client);
    virtual ~GameRenderer();
    GameRenderer(const GameRenderer&) = delete;
    GameRenderer& operator=(const GameRenderer&) = delete;

    virtual void tick(int32_t tickIndex, int32_t lastTickIndex);
    virtual void render(float partialTicks);
    void renderLevel(float partialTicks);

    // The projection and the view of the camera entity.
    void setupCamera(float partialTicks);
    // Degrees, within 30..110.
    float getFov(float partialTicks) const;
    void updateLightTexture(Dimension& dimension);

    // Picking: the level's hit result and the view direction.
    void pick(float partialTicks);

    // Planes of C = projection x view x world: right, left, bottom, top,
    // far, near, each normalised (a fast inverse square root).
    static Frustum makeFrustum(const zge::Matrix& clip);
    // The inverse by cofactors, the reciprocal determinant refined by one
    // Newton step.
    static zge::Matrix inverse(const zge::Matrix& m);
    // A screen point (pixels, bottom-left origin; depth 0..1) through the
    // inverse of projection x model-view.
    static Vec3 unproject(const Vec3& screen, const zge::Matrix& projection, const zge::Matrix& modelView,
                          float width, float height);

    KubrinClient& client;
    Level* level = nullptr;
    std::unique_ptr<KubrinUIRenderContext> uiContext;
    int32_t tickCount = 0;
    Vec3 viewDirection{1.0f, 0.0f, 0.0f};
    // In pixels.
    int16_t pointerX = 0;
    int16_t pointerY = 0;
    float thirdPersonDistance = 4.0f;
    float fovModifier = 1.0f;
    float fovModifierOld = 1.0f;
    float fov = 70.0f;
    float lookAccumulatorX = 0.0f;
    float lookAccumulatorY = 0.0f;
    float turnRateX = 0.0f;
    float turnRateY = 0.0f;
    float lastFrameTime = 0.0f;
    float renderDistance = 0.0f;
    zge::DepthStencilStateGL depthStencilState;
    zge::Matrix projection;
    zge::Matrix modelView;
    float handPitch = 0.0f;
    float handYaw = 0.0f;
    // The look movement gathered since the camera last turned.
    float lookDeltaX = 0.0f;
    float lookDeltaY = 0.0f;
    float cameraDistance = 0.0f;
    std::unique_ptr<LightTexture> lightTexture;
    // The last frustum built.
    Frustum frustum;

protected:
    // The camera entity (the local player when the client has none).
    Entity* _camera() const;
    // A clear of the frame's target and viewport with the 0..0.7 depth range.
    void _clearFrame(float r, float g, float b, float a);
    void _setup2D();
    void _noWorldClear();
    void _renderHand(float partialTicks);
    bool _pickTouch(float partialTicks, Vec3& origin);
    bool _heldItemClipsLiquids() const;

    static void _hurtShake(zge::Matrix& m, Entity& camera, float partialTicks);
    void _bobView(zge::Matrix& m, Entity& camera, float partialTicks) const;
    void _nausea(zge::Matrix& m, float partialTicks) const;
    void _orientCamera(zge::Matrix& m, Entity& camera, float partialTicks);
};
