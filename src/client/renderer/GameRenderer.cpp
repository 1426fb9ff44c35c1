/*
 * Draws a frame: applies look input, renders the world if there is one to show, then lays the GUI,
 * touch controls and the open screen over it. The world pass writes the camera into the global
 * matrix stacks first, and the saved matrices, the frustum and the hand are all derived from those
 * stacks, so the order of steps matters. tick runs at the game's pace and leaves old and new
 * values, turn rates and a tick counter, which the frame code blends with partialTicks. Without a
 * render context the clears are skipped.
 */
#include "client/renderer/GameRenderer.h"

#include "Core/Math/SineTable.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/RenderDevice.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/KubrinUIRenderContext.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/input/KubrinInputHandler.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/EntityShaderManager.h"
#include "client/renderer/entity/ItemInHandRenderer.h"
#include "client/renderer/texture/LightTexture.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

zge::RenderContextGL* _context() {
    zge::RenderDevice* device = zge::RenderDevice::getInstance();
    return device != nullptr ? device->getRenderContext() : nullptr;
}

// Estimates 1 / sqrt(x) from the float's bits, then sharpens the guess with one Newton step. The
// result is approximate, and x must be positive; makeFrustum handles zero before calling.
float _fastInverseSqrt(float x) {
    const uint32_t bits = 1597463007u - (std::bit_cast<uint32_t>(x) >> 1);
    float y = std::bit_cast<float>(bits);
    return y * (1.5f - 0.5f * x * y * y);
}

float _sin(float radians) {
    return SineTable::instance().sin(radians);
}

float _cos(float radians) {
    return SineTable::instance().cos(radians);
}

bool _isPlayer(const Entity& entity) {
    return entity.getEntityTypeId() == kEntityTypePlayer;
}

// The top is written through a reference, which the stack cannot notice, so it has to be marked
// dirty by hand.
void _setTop(zge::MatrixStack& stack, const zge::Matrix& matrix) {
    stack.getTop() = matrix;
    stack.makeDirty();
}

} // namespace

GameRenderer::GameRenderer(KubrinClient& client) : client(client) {
    projection = zge::projectionMatrixStack.getTop();
    modelView = zge::viewMatrixStack.getTop() * zge::worldMatrixStack.getTop();
    // Without textures lightTexture stays null, and updateLightTexture then does nothing.
    if (TextureManager* textures = client.getTextures()) {
        EntityRenderDispatcher::getInstance().textureManager = textures;
        lightTexture = std::make_unique<LightTexture>(textures->getDynamicTexture(0));
        // Entities are lit by the light texture's colours.
        EntityShaderManager::lightTexture = [](int32_t light) {
            return LightTexture::getColor(static_cast<uint32_t>(light));
        };
    }
    zge::DepthStencilStateDescription description;
    description.depthTestEnabled = true;
    description.depthWriteMask = 1;
    description.depthFunc = zge::ComparisonFunc::Less;
    description.stencilTestEnabled = false;
    description.stencilReadMask = 0xFF;
    description.stencilWriteMask = 0xFF;
    if (zge::RenderContextGL* context = _context()) {
        depthStencilState.createDepthStencilState(*context, description);
    }
}

GameRenderer::~GameRenderer() {
    // The hook is static and outlives this renderer, so it goes back to the default colour
    // function before the light texture is freed.
    if (lightTexture != nullptr) {
        EntityShaderManager::lightTexture = &EntityShaderManager::defaultLightColor;
    }
    lightTexture.reset();
    uiContext.reset();
}

// Falls back to the local player when no camera entity is set, so the result is null only when
// both are missing.
Entity* GameRenderer::_camera() const {
    Entity* camera = client.getCameraEntity();
    return camera != nullptr ? camera : client.getLocalPlayer();
}

void GameRenderer::_clearFrame(float r, float g, float b, float a) {
    zge::RenderContextGL* context = _context();
    if (context == nullptr) {
        return;
    }
    context->bindFramebuffer();
    zge::Viewport viewport;
    viewport.width = static_cast<float>(client.getWidth());
    viewport.height = static_cast<float>(client.getHeight());
    viewport.minDepth = 0.0f;
    viewport.maxDepth = 0.7f;
    context->setViewport(viewport);
    context->setStencilRef(0);
    // The state is bound before the clear because GL applies the depth write mask to clears as
    // well. Depth is cleared to 1, beyond the viewport's maximum of 0.7, so the first thing drawn
    // at a pixel passes the Less test.
    depthStencilState.bindDepthStencilState(*context);
    context->clearFrame(true, {r, g, b, a}, true, 1.0f, true, 0);
}

// Resets the matrices too, so nothing of an earlier world frame is left in them. _setup2D replaces
// projection and view afterwards, but the world matrix relies on the reset here.
void GameRenderer::_noWorldClear() {
    _clearFrame(0.0f, 0.3f, 0.2f, 0.0f);
    _setTop(zge::projectionMatrixStack, zge::identityMatrix);
    _setTop(zge::viewMatrixStack, zge::identityMatrix);
    _setTop(zge::worldMatrixStack, zge::identityMatrix);
}

// Sizes are cut to whole GUI units: 1919 pixels at an inverse scale of 0.5 give 959. Passing
// height as the bottom and 0 as the top makes y grow downwards, and the shift by -2000 brings z =
// 0 to the near distance.
void GameRenderer::_setup2D() {
    const auto width =
        static_cast<float>(static_cast<int32_t>(static_cast<float>(client.getWidth()) * invGuiScale));
    const auto height =
        static_cast<float>(static_cast<int32_t>(static_cast<float>(client.getHeight()) * invGuiScale));
    _setTop(zge::projectionMatrixStack, zge::Matrix::ortho(0.0f, width, height, 0.0f, 2000.0f, 3000.0f));
    zge::Matrix view;
    view.translate(Vec3(0.0f, 0.0f, -2000.0f));
    _setTop(zge::viewMatrixStack, view);
}

void GameRenderer::render(float partialTicks) {
    KubrinInputHandler* input = client.getInputHandler();
    int32_t guiX = 0;
    int32_t guiY = 0;
    if (input != nullptr) {
        guiX = static_cast<int32_t>(static_cast<float>(pointerX) * invGuiScale);
        guiY = static_cast<int32_t>(static_cast<float>(pointerY) * invGuiScale);
    }
    Player* local = client.getLocalPlayer();
    AbstractScreen* screen = client.getScreen();
    if (local != nullptr && client.isMouseGrabbed()) {
        // The cube makes low settings finer: a sensitivity of 0.5 gives s = 0.5 and f = 0.125 *
        // 9600 = 1200, while 1 gives s = 0.8 and f = 4915.2.
        const float s = client.getOptions().derivedSensitivity * 0.6f + 0.2f;
        const float f = s * s * s * 9600.0f;
        lookAccumulatorX += f * lookDeltaX;
        lookAccumulatorY += f * lookDeltaY;
        // Movement made while a screen is open still reaches the accumulators but does not turn
        // the player directly.
        if (screen == nullptr) {
            // Touch turns at the rates worked out in tick, scaled by the ticks passed since the
            // last frame: from 10.25 to 10.75 is half a tick's turn. The cap of 3 keeps a long
            // pause from causing one big jump.
            if (client.getInputMode() == InputMode::Touch) {
                const float now = static_cast<float>(tickCount) + partialTicks;
                const float elapsed = std::min(now - lastFrameTime, 3.0f);
                lastFrameTime = now;
                local->turn(elapsed * turnRateX, elapsed * turnRateY);
            } else {
                // This frame's movement only: the accumulator holds until the
                // next tick, and turning by it on every frame would turn
                // faster the more frames a tick has.
                local->turn(f * lookDeltaX, f * lookDeltaY);
            }
        }
        // Cleared once used, so the next frame does not apply the same movement again.
        lookDeltaX = 0.0f;
        lookDeltaY = 0.0f;
    }
    const bool hideGui = client.getOptions().hideGui;
    if (level == nullptr) {
        _noWorldClear();
        _setup2D();
    } else if (screen == nullptr || screen->renderGameBehind()) {
        renderLevel(partialTicks);
        _setup2D();
        if (!hideGui) {
            if (zge::RenderContextGL* context = _context()) {
                // Clears the stencil alone; the world's colour and depth stay.
                context->clearFrame(false, {}, false, 1.0f, true, 0);
            }
            if (Gui* gui = client.getGui()) {
                gui->render(partialTicks);
            }
        }
    } else {
        _noWorldClear();
        _setup2D();
    }
    // Read again because the drawing above may have changed the open screen, and the earlier
    // pointer would then be out of date.
    screen = client.getScreen();
    if (local != nullptr && screen == nullptr && !hideGui && input != nullptr) {
        input->renderTouchControls();
    }
    // The screens' drawing context needs the client's font and textures,
    // which the client makes after this renderer.
    if (uiContext == nullptr && client.getFont() != nullptr && client.getTextures() != nullptr) {
        uiContext = std::make_unique<KubrinUIRenderContext>(client);
    }
    if (screen != nullptr && uiContext != nullptr) {
        screen->render(*uiContext, guiX, guiY, partialTicks);
    }
    // Ends the frame even when no screen was drawn, as long as the context exists.
    if (uiContext != nullptr) {
        uiContext->endFrame();
    }
}

// Needs a level, which render checks before the call. With no camera it returns before clearing
// anything.
void GameRenderer::renderLevel(float partialTicks) {
    Entity* camera = _camera();
    if (camera == nullptr) {
        return;
    }
    pick(partialTicks);
    zge::RenderContextGL* context = _context();
    Color fog;
    LevelRenderer* levelRenderer = client.getLevelRenderer();
    if (levelRenderer != nullptr) {
        fog = levelRenderer->fogColor;
    }
    _clearFrame(fog.r, fog.g, fog.b, fog.a);
    setupCamera(partialTicks);
    // Must follow setupCamera, which fills the stacks for this frame. The view holds no world
    // position, so the frustum works on camera-relative points and carries the position separately
    // in origin.
    projection = zge::projectionMatrixStack.getTop();
    modelView = zge::viewMatrixStack.getTop() * zge::worldMatrixStack.getTop();
    frustum = makeFrustum(projection * modelView);
    frustum.origin = camera->getInterpolatedPos(partialTicks);
    auto* mob = dynamic_cast<Mob*>(camera);
    if (levelRenderer != nullptr && mob != nullptr) {
        levelRenderer->render(*mob, frustum, partialTicks);
    }
    (void)context;
    // The selection, the cracks and the hand belong to a player's own view, so another camera
    // entity or an open screen ends the pass here.
    if (!_isPlayer(*camera) || client.getScreen() != nullptr) {
        return;
    }
    if (level->hitResult.isHit() && !camera->isUnderLiquid(Material::water)) {
        KubrinInputHandler* input = client.getInputHandler();
        const bool touch = client.getInputMode() == InputMode::Touch;
        if (levelRenderer != nullptr && camera->region != nullptr) {
            // On touch the outline shows only while the pointer is held; the cracks below are
            // drawn in either case.
            if (!touch || (input != nullptr && input->isPointerHeld())) {
                levelRenderer->renderHitSelect(*camera->region, level->hitResult.tile, partialTicks, true);
            }
            levelRenderer->renderHitCracks(*camera->region, level->hitResult, partialTicks);
        }
    }
    // The hand is in view whatever the player aims at, and under water too.
    _renderHand(partialTicks);
}

// A point is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus or
// minus another row. With x = 2 and w = 3, r3 - r0 gives 1, inside; x = 4 gives -1, outside. The
// order is right, left, bottom, top, far, near; the near plane must stay last because box tests
// use the first five.
Frustum GameRenderer::makeFrustum(const zge::Matrix& clip) {
    const auto row = [&clip](int i) {
        return std::array<float, 4>{clip[0][i], clip[1][i], clip[2][i], clip[3][i]};
    };
    const std::array<float, 4> r0 = row(0);
    const std::array<float, 4> r1 = row(1);
    const std::array<float, 4> r2 = row(2);
    const std::array<float, 4> r3 = row(3);
    const auto combine = [&r3](const std::array<float, 4>& r, float sign) {
        std::array<float, 4> plane{};
        for (int k = 0; k < 4; ++k) {
            plane[static_cast<size_t>(k)] = r3[static_cast<size_t>(k)] + sign * r[static_cast<size_t>(k)];
        }
        // Scaling by the length of the normal alone turns the plane's value into a distance. A
        // zero normal gives an all-zero plane instead of a division by zero.
        const float lengthSq = plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2];
        const float scale = lengthSq > 0.0f ? _fastInverseSqrt(lengthSq) : 0.0f;
        for (float& value : plane) {
            value *= scale;
        }
        return plane;
    };
    Frustum out;
    out.planes[0] = combine(r0, -1.0f);
    out.planes[1] = combine(r0, 1.0f);
    out.planes[2] = combine(r1, 1.0f);
    out.planes[3] = combine(r1, -1.0f);
    out.planes[4] = combine(r2, -1.0f);
    out.planes[5] = combine(r2, 1.0f);
    return out;
}

// Inverts by cofactors: the adjugate divided by the determinant, which is expanded along the first
// row. The matrix must be invertible, as the determinant is divided by without a test.
zge::Matrix GameRenderer::inverse(const zge::Matrix& m) {
    // a[r][c] in mathematical rows and columns.
    float a[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c][r];
        }
    }
    // Determinant of the 3 by 3 matrix left without one row and one column; i and j advance only
    // for the kept ones, which closes the gap.
    const auto minor = [&a](int skipRow, int skipColumn) {
        float s[3][3];
        for (int r = 0, i = 0; r < 4; ++r) {
            if (r == skipRow) {
                continue;
            }
            for (int c = 0, j = 0; c < 4; ++c) {
                if (c == skipColumn) {
                    continue;
                }
                s[i][j++] = a[r][c];
            }
            ++i;
        }
        return s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) -
               s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
               s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
    };
    float cofactor[4][4];
    float determinant = 0.0f;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            cofactor[r][c] = ((r + c) % 2 == 0 ? 1.0f : -1.0f) * minor(r, c);
        }
    }
    for (int c = 0; c < 4; ++c) {
        determinant += a[0][c] * cofactor[0][c];
    }
    float reciprocal = 1.0f / determinant;
    // One Newton step, r * (2 - r * d), which reduces the rounding error of the division.
    reciprocal = 2.0f * reciprocal - reciprocal * reciprocal * determinant;
    zge::Matrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The adjugate is the transposed cofactor matrix.
            out[c][r] = cofactor[c][r] * reciprocal;
        }
    }
    return out;
}

// Maps window coordinates to -1..1 and sends them back through the inverse of the full transform:
// x = 480 at width 640 becomes 0.5. y = 0 maps to -1, so y counts from the bottom, and depth is
// expected in 0..1.
Vec3 GameRenderer::unproject(const Vec3& screen, const zge::Matrix& projection, const zge::Matrix& modelView,
                             float width, float height) {
    const zge::Matrix inv = inverse(projection * modelView);
    const glm::vec4 in(screen.x / width * 2.0f - 1.0f, screen.y / height * 2.0f - 1.0f,
                       screen.z * 2.0f - 1.0f, 1.0f);
    const glm::vec4 out = inv * in;
    // A w of 0 is a point at infinity with no position to return, so a default Vec3 stands for it.
    if (out.w == 0.0f) {
        return Vec3();
    }
    return Vec3(out.x / out.w, out.y / out.w, out.z / out.w);
}

// Blends the modifier between the last two ticks around a base of 70 degrees. Being under water
// replaces that value outright, while death narrows whichever value is in force.
float GameRenderer::getFov(float partialTicks) const {
    float value = 70.0f * (fovModifierOld + (fovModifier - fovModifierOld) * partialTicks);
    Entity* camera = _camera();
    if (camera != nullptr) {
        if (camera->isUnderLiquid(Material::water)) {
            value = 60.0f;
        }
        if (const auto* mob = dynamic_cast<const Mob*>(camera)) {
            // Truncation makes a health of 0.5 count as dead. The divisor starts at 1 and grows
            // towards 3: with deathTime 20 and no partial tick it is (1 - 500 / 520) * 2 + 1 =
            // 1.077, so 70 degrees become 65.
            if (static_cast<int32_t>(mob->getHealth()) <= 0) {
                value /=
                    (1.0f - 500.0f / (static_cast<float>(mob->deathTime) + partialTicks + 500.0f)) * 2.0f +
                    1.0f;
            }
        }
    }
    // Written as a negated test so that a NaN also ends up at 30.
    if (!(value > 30.0f)) {
        return 30.0f;
    }
    return std::min(value, 110.0f);
}

void GameRenderer::setupCamera(float partialTicks) {
    renderDistance = static_cast<float>(client.getOptions().renderDistance);
    fov = getFov(partialTicks);
    // The lower bound of 1 avoids a division by zero when the window has no height.
    const float aspect =
        static_cast<float>(client.getWidth()) / static_cast<float>(std::max(client.getHeight(), 1));
    _setTop(zge::projectionMatrixStack, zge::Matrix::perspective(fov, aspect, kNear, renderDistance * 1.2f));
    zge::Matrix view;
    Entity* camera = _camera();
    if (camera != nullptr) {
        // Shake, bob and nausea go in ahead of the orientation, so they act along the viewer's own
        // axes and not the world's.
        _hurtShake(view, *camera, partialTicks);
        if (client.getOptions().viewBobbing) {
            _bobView(view, *camera, partialTicks);
        }
        _nausea(view, partialTicks);
        _orientCamera(view, *camera, partialTicks);
    }
    _setTop(zge::viewMatrixStack, view);
}

void GameRenderer::_hurtShake(zge::Matrix& m, Entity& camera, float partialTicks) {
    auto* mob = dynamic_cast<Mob*>(&camera);
    if (mob == nullptr) {
        return;
    }
    // The death roll starts at 40 - 8000 / 200 = 0 degrees and creeps towards 40; after 20 ticks
    // it is about 3.6.
    if (mob->getHealth() < 1.0f) {
        m.rotate(40.0f - 8000.0f / (static_cast<float>(mob->deathTime) + partialTicks + 200.0f),
                 Vec3(0, 0, 1));
    }
    if (mob->hurtTime >= 1 && mob->hurtDuration > 0) {
        const float r = mob->hurtDir;
        // t falls from 1 to 0 over the hurt time, and its fourth power makes the tilt rise quickly
        // and fade slowly: 8 of 10 ticks left gives about -13.4 degrees, 5 of 10 about -2.7. The
        // turns by -r and r around the roll aim it along hurtDir.
        float t = (static_cast<float>(mob->hurtTime) - partialTicks) / static_cast<float>(mob->hurtDuration);
        t = t * t * t * t;
        m.rotate(-r, Vec3(0, 1, 0));
        m.rotate(std::sin(t * kPi) * -14.0f, Vec3(0, 0, 1));
        m.rotate(r, Vec3(0, 1, 0));
    }
}

void GameRenderer::_bobView(zge::Matrix& m, Entity& camera, float partialTicks) const {
    auto* player = dynamic_cast<Player*>(&camera);
    if (player == nullptr) {
        return;
    }
    // Runs ahead of walkDist by the last tick's step instead of blending from the old value. The
    // sideways sway repeats every 2 units of distance, the dip, an absolute cosine, every 1.
    const float w = -(player->walkDist + (player->walkDist - player->walkDistO) * partialTicks) * kPi;
    const float b = player->oBob + (player->bob - player->oBob) * partialTicks;
    const float t = player->oTilt + (player->tilt - player->oTilt) * partialTicks;
    m.translate(Vec3(_sin(w) * b * 0.5f, -std::fabs(_cos(w) * b), 0.0f));
    m.rotate(_sin(w) * b * 3.0f, Vec3(0, 0, 1));
    m.rotate(std::fabs(_cos(w - 0.2f) * b) * 5.0f, Vec3(1, 0, 0));
    m.rotate(t, Vec3(1, 0, 0));
}

void GameRenderer::_nausea(zge::Matrix& m, float partialTicks) const {
    auto* local = dynamic_cast<LocalPlayer*>(client.getLocalPlayer());
    if (local == nullptr) {
        return;
    }
    // The portal time alone decides whether there is distortion; the confusion effect just changes
    // how fast it spins.
    const float q = local->oPortalTime + (local->portalTime - local->oPortalTime) * partialTicks;
    if (q <= 0.0f) {
        return;
    }
    float speed = 20.0f;
    if (const ActiveMobEffect* confusion = local->getEffect(MobEffect::kNausea)) {
        speed = 7.0f * static_cast<float>(confusion->amplifier + 1);
    }
    const float angle = (static_cast<float>(tickCount) + partialTicks) * speed;
    // The stretch grows with q: at q = 1, s is 5 / 6 - 0.04 = 0.793 and the scale about 1.59.
    // Rotating before and back after the scale turns the stretched axis while the picture itself
    // keeps its heading.
    const float s = 5.0f / (q * q + 5.0f) - q * 0.04f;
    m.rotate(angle, Vec3(0, 1, 1));
    m.scale(Vec3(1.0f / (s * s), 1.0f, 1.0f));
    m.rotate(-angle, Vec3(0, 1, 1));
}

// Builds the view from the eye outwards and leaves the world position out; only the height offset
// is added at the end. Along the way it sets cameraDistance for the modes other than sleeping.
void GameRenderer::_orientCamera(zge::Matrix& m, Entity& camera, float partialTicks) {
    float yOffset = camera.heightOffset - 1.62f;
    const Vec3 pos = camera.getInterpolatedPos(partialTicks);
    const Vec2 rotation = camera.getInterpolatedRotation(partialTicks);
    const float pitch = rotation.x;
    const float yaw = rotation.y;
    auto* player = dynamic_cast<Player*>(&camera);
    const int32_t mode = client.getOptions().cameraMode;
    if (player != nullptr && _isPlayer(camera) && player->isSleeping()) {
        yOffset += 1.0f;
        m.translate(Vec3(0.0f, 0.3f, 0.0f));
        if (camera.region != nullptr && Tile::bed != nullptr) {
            const TilePos at(pos);
            if (camera.region->getTile(at) == Tile::bed->id) {
                // The low two data bits count quarter turns: data 11 gives 3, so 270 degrees.
                m.rotate(static_cast<float>(camera.region->getData(at) & 3) * 90.0f, Vec3(0, 1, 0));
            }
        }
        // These two turns cancel the pitch and yaw applied at the end of the method, so a
        // sleeper's view follows the bed and not the look direction.
        m.rotate(yaw + 180.0f, Vec3(0, -1, 0));
        m.rotate(pitch, Vec3(-1, 0, 0));
    } else if (mode == 0) {
        m.translate(Vec3(0.0f, 0.0f, -0.1f));
        cameraDistance = 0.0f;
    } else {
        const float d = thirdPersonDistance;
        cameraDistance = d;
        // Adding 180 degrees flips the signs of both sine and cosine, so in mode 2 the rays run
        // out in front of the face instead of behind the head.
        const float rayPitch = mode == 2 ? pitch + 180.0f : pitch;
        const float eyeY = pos.y - yOffset;
        const float sy = std::sin(yaw * kPi / 180.0f);
        const float cy = std::cos(yaw * kPi / 180.0f);
        const float sp = std::sin(rayPitch * kPi / 180.0f);
        const float cp = std::cos(rayPitch * kPi / 180.0f);
        const Vec3 eye(pos.x, eyeY, pos.z);
        if (camera.region != nullptr) {
            // Eight rays leave the corners of a 0.2 wide cube around the eye, the bits of i
            // choosing the corner: i = 5 is +x, -y, +z. The nearest hit sets the distance, so the
            // camera stops short of a wall that a single central ray might miss.
            for (int i = 0; i < 8; ++i) {
                const float ox = (i & 1) != 0 ? 0.1f : -0.1f;
                const float oy = (i & 2) != 0 ? 0.1f : -0.1f;
                const float oz = (i & 4) != 0 ? 0.1f : -0.1f;
                const Vec3 from(pos.x + ox, eyeY + oy, pos.z + oz);
                const Vec3 to(pos.x + cp * sy * d + ox + oz, eyeY + sp * d + oy, pos.z - cp * cy * d + oz);
                HitResult hit;
                camera.region->clip(hit, from, to, true, true);
                if (hit.isHit()) {
                    const float distance = hit.pos.distanceTo(eye);
                    if (distance < cameraDistance) {
                        cameraDistance = distance;
                    }
                }
            }
        }
        if (mode == 2) {
            m.rotate(180.0f, Vec3(0, 1, 0));
        }
        // In mode 1 both turns are zero. In mode 2 they are -180 and 180 degrees around the
        // translation, which reverses its direction along z.
        m.rotate(pitch - rayPitch, Vec3(1, 0, 0));
        m.translate(Vec3(0.0f, 0.0f, -cameraDistance));
        m.rotate(rayPitch - pitch, Vec3(1, 0, 0));
    }
    m.rotate(pitch, Vec3(1, 0, 0));
    m.rotate(yaw + 180.0f, Vec3(0, 1, 0));
    m.translate(Vec3(0.0f, yOffset, 0.0f));
}

void GameRenderer::_renderHand(float partialTicks) {
    if (client.getOptions().cameraMode != 0) {
        return;
    }
    Entity* camera = _camera();
    auto* player = dynamic_cast<Player*>(camera);
    if (camera == nullptr) {
        return;
    }
    ItemInHandRenderer* hand = EntityRenderDispatcher::getInstance().itemInHandRenderer.get();
    // The inverse cancels the view matrix, so the hand is placed relative to the eye. That also
    // removes the shake and bob held in the view, which is why both are applied again here.
    auto outer = zge::worldMatrixStack.push();
    *outer = inverse(zge::viewMatrixStack.getTop());
    _hurtShake(*outer, *camera, partialTicks);
    {
        auto inner = zge::worldMatrixStack.push();
        const Vec2 rotation = camera->getInterpolatedRotation(partialTicks);
        if (client.getOptions().viewBobbing) {
            _bobView(*inner, *camera, partialTicks);
            // The hand trails the look direction, closing 40% of the gap per frame: from 0 towards
            // a pitch of 10 it moves to 4 and is drawn turned by the remaining 6 degrees.
            handPitch += (rotation.x - handPitch) * 0.4f;
            handYaw += (rotation.y - handYaw) * 0.4f;
            inner->rotate(rotation.x - handPitch, Vec3(1, 0, 0));
            inner->rotate(rotation.y - handYaw, Vec3(0, 1, 0));
        }
        const bool sleeping = player != nullptr && player->isSleeping();
        if (!sleeping && !client.getOptions().hideGui && hand != nullptr) {
            if (zge::RenderContextGL* context = _context()) {
                // Clears depth and stencil but keeps the colour, so nearby world geometry cannot
                // hide the hand.
                context->clearFrame(false, {}, true, 1.0f, true, 0);
            }
            hand->render(partialTicks);
        }
    }
    const bool sleeping = player != nullptr && player->isSleeping();
    // hideGui is not asked here, so the screen effect is drawn even when the hand is hidden, and
    // outside the inner push, without the bob.
    if (!sleeping && hand != nullptr && player != nullptr) {
        hand->renderScreenEffect(*player, partialTicks);
    }
}

void GameRenderer::tick(int32_t tickIndex, int32_t lastTickIndex) {
    auto* local = dynamic_cast<LocalPlayer*>(client.getLocalPlayer());
    if (local == nullptr || local->loadingState != LocalPlayer::kReady) {
        return;
    }
    if (Level* playerLevel = client.getLevel()) {
        if (Dimension* dimension = playerLevel->getDimension(local->getDimensionId())) {
            updateLightTexture(*dimension);
        }
    }
    // When several ticks run in a row, only the last one turns the gathered movement into rates,
    // shared over their number. The sign is handled apart because pow of a negative base with a
    // fractional exponent is NaN. An accumulator of 32 gives 64 * 0.4 = 25.6 for one tick and 12.8
    // for two.
    if (tickIndex == lastTickIndex) {
        const auto smooth = [lastTickIndex](float a) {
            const float sign = a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f);
            return sign * std::pow(std::fabs(a), 1.2f) * 0.4f / static_cast<float>(lastTickIndex + 1);
        };
        turnRateX = smooth(lookAccumulatorX);
        turnRateY = smooth(lookAccumulatorY);
        lookAccumulatorX = 0.0f;
        lookAccumulatorY = 0.0f;
    }
    if (_camera() == local) {
        // The old value is kept for getFov to blend from. Each tick halves the distance to 1: 1.5,
        // 1.25, 1.125.
        fovModifierOld = fovModifier;
        // The local player gives no field-of-view modifier of its own (no
        // speed or bow term): the target is 1.
        fovModifier += (1.0f - fovModifier) * 0.5f;
    }
    ++tickCount;
    if (ItemInHandRenderer* hand = EntityRenderDispatcher::getInstance().itemInHandRenderer.get()) {
        hand->tick();
    }
}

void GameRenderer::updateLightTexture(Dimension& dimension) {
    if (lightTexture == nullptr) {
        return;
    }
    LightTexture::Params params;
    params.sunrise = dimension.getSunriseColor(1.0f);
    params.dimensionId = static_cast<int32_t>(dimension.id);
    params.gamma = client.getOptions().gamma;
    params.skyBrightness = dimension.getSkyBrightness();
    auto* mob = dynamic_cast<Mob*>(client.getLocalPlayer());
    if (const ActiveMobEffect* vision = mob != nullptr ? mob->getEffect(MobEffect::kNightVision) : nullptr) {
        params.nightVision = true;
        // Full strength down to a duration of 201; below that it pulses with a period of 10 ticks,
        // staying between 0.4 and 1. A duration of 200 gives about 0.52.
        params.nightVisionStrength =
            vision->duration < 201
                ? std::sin(static_cast<float>(vision->duration - 1) * kPi * 0.2f) * 0.3f + 0.7f
                : 1.0f;
    }
    params.skyFlash = client.getLocalPlayer() != nullptr ? dimension.getWeather().flash : 0;
    // A pointer into the dimension, so params must not outlive it.
    params.ramp = &dimension.brightnessRamp;
    lightTexture->update(params);
}
