// The sky plane, the stars, the sun and the moon, and the clouds.

#include "client/renderer/LevelRenderer.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Resources/TextureAtlas.h"
#include "Core/Resources/TextureData.h"
#include "Core/Threading/WorkerPool.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/RenderDevice.h"
#include "client/KubrinClient.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/TextureTessellator.h"
#include "client/renderer/WeatherRenderer.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/LightTexture.h"
#include "client/renderer/texture/TextureManager.h"
#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr const char* kCloudImage = "environment/clouds.png";

// The world pass's depth range, and the full one clouds below the camera use.
void _setDepthRange(float maxDepth) {
    // Without a render device there is no viewport to change. Otherwise the current viewport is
    // read back and just its depth range replaced, so its rectangle is kept.
    if (!zge::RenderDevice::hasInstance()) {
        return;
    }
    zge::RenderContextGL* context = zge::RenderDevice::getInstance()->getRenderContext();
    zge::Viewport viewport = context->getViewport();
    viewport.minDepth = 0.0f;
    viewport.maxDepth = maxDepth;
    context->setViewport(viewport);
}

// A cloud rebuild: its own tessellators, so that a rebuild still out on a
// worker never shares one with a later one.
struct CloudBuild {
    CloudBuild() : textureTessellator(tessellator) {}
    // Must stay declared before textureTessellator: members are initialised in declaration order,
    // and the constructor hands this one to the other.
    Tessellator tessellator;
    TextureTessellator textureTessellator;
};

} // namespace

// Sets up what the sky, shadow and overlay passes draw with: the weather renderer, the materials,
// the fixed meshes and the crack textures. Tile::textureAtlas must be set before this runs for the
// crack stages to load; with an empty list crackTexture returns a default set.
void LevelRenderer::_initSkyAndOverlays() {
    weatherRenderer = std::make_unique<WeatherRenderer>(_getTextureManager());
    if (client != nullptr) {
        weatherRenderer->lightColor = [](int32_t light) {
            return LightTexture::getColor(static_cast<uint32_t>(light));
        };
    }
    RenderMaterialGroup& common = RenderMaterialGroup::common;
    shadowBackMaterial = MaterialPtr(common, "shadow_back");
    shadowFrontMaterial = MaterialPtr(common, "shadow_front");
    shadowOverlayMaterial = MaterialPtr(common, "shadow_overlay");
    starsMaterial = MaterialPtr(common, "stars");
    skyPlaneMaterial = MaterialPtr(common, "skyplane");
    sunMoonMaterial = MaterialPtr(common, "sun_moon");
    selectionOverlayMaterial = MaterialPtr(common, "selection_overlay");
    cracksOverlayMaterial = MaterialPtr(common, "cracks_overlay");
    cloudsMaterial = MaterialPtr(RenderMaterialGroup::graphicsMode, "clouds");
    buildSkyAndShadowMeshes();
    if (Tile::textureAtlas != nullptr) {
        crackTextures = Tile::textureAtlas->getTextureItem("destroy");
        // Each stage's column of the crack strip, pulled in by a 16th texel.
        for (TextureUVSet& set : crackTextures.uvs) {
            // Guards the divisions below. With index 3 and a width of 512, u0 is 48.0625 / 512 and
            // u1 is 63.9375 / 512, just inside the 16-texel column. Index 33 wraps to column 1.
            if (set.texelWidth > 0.0f) {
                const auto k = static_cast<float>(set.index % 32);
                set.u0 = (16.0f * k + 1.0f / 16.0f) / set.texelWidth;
                set.u1 = (16.0f * k + 16.0f - 1.0f / 16.0f) / set.texelWidth;
            }
        }
    }
}

TextureManager* LevelRenderer::_getTextureManager() const {
    return client != nullptr ? client->getTextures() : nullptr;
}

Font* LevelRenderer::_getFont() const {
    return client != nullptr ? client->getFont() : nullptr;
}

float LevelRenderer::_getFieldOfView(float partialTicks) const {
    const GameRenderer* camera = client != nullptr ? client->getGameRenderer() : nullptr;
    return camera != nullptr ? camera->getFov(partialTicks) : 70.0f;
}

// Falls back to 1 without a client or with a height of zero, which would otherwise divide by zero.
float LevelRenderer::_getAspectRatio() const {
    if (client == nullptr || client->getHeight() <= 0) {
        return 1.0f;
    }
    return static_cast<float>(client->getWidth()) / static_cast<float>(client->getHeight());
}

// Overwrites the top projection and view matrices when there is no game renderer, so a caller that
// needs the old ones pushes first, as _renderShadowOverlay does. The fallback's far plane is twice
// the render distance, counted as at least 16, so a distance of 8 still gives 32.
void LevelRenderer::_setupCamera(float partialTicks) {
    if (GameRenderer* camera = client != nullptr ? client->getGameRenderer() : nullptr) {
        camera->setupCamera(partialTicks);
        return;
    }
    // Without a client (tests): the local player's eyes' rotation and the
    // field of view.
    zge::projectionMatrixStack.getTop() =
        zge::Matrix::perspective(_getFieldOfView(partialTicks), _getAspectRatio(), 0.05f,
                                 static_cast<float>(std::max(renderDistance, 16)) * 2.0f);
    // Writing through getTop() needs makeDirty() after it, here and for the view below.
    zge::projectionMatrixStack.makeDirty();
    zge::Matrix view;
    if (const Player* player = _getLocalPlayer()) {
        view.rotate(player->xRot, Vec3(1.0f, 0.0f, 0.0f));
        view.rotate(player->yRot + 180.0f, Vec3(0.0f, 1.0f, 0.0f));
    }
    zge::viewMatrixStack.getTop() = view;
    zge::viewMatrixStack.makeDirty();
}

void LevelRenderer::buildSkyAndShadowMeshes() {
    _buildSkyPlane();
    _buildStars();
    _buildSunAndMoon();
    _buildShadowCone();
    _buildShadowOverlayBox();
}

// Also drops the cloud mesh, which buildSkyAndShadowMeshes doesn't rebuild; renderClouds queues a
// new one when it finds the mesh empty.
void LevelRenderer::releaseSkyAndShadowMeshes() {
    for (zge::Mesh* mesh :
         {&skyPlaneMesh, &starsMesh, &sunMesh, &cloudMesh, &shadowConeMesh, &shadowOverlayMesh}) {
        mesh->reset();
    }
    for (zge::Mesh& moon : moonMeshes) {
        moon.reset();
    }
}

// A flat ten-sided fan at height 128: black at the centre, white on a rim of radius 2000, so the
// vertex colour fades outwards.
void LevelRenderer::_buildSkyPlane() {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::TriangleList, 12);
    t.color(0.0f, 0.0f, 0.0f, 1.0f);
    t.vertex(0.0f, 128.0f, 0.0f);
    t.color(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i <= 10; ++i) {
        const float a = -(0.1f * static_cast<float>(i % 10) * kTwoPi);
        t.vertex(2000.0f * std::cos(a), 128.0f, -2000.0f * std::sin(a));
    }
    t.beginIndices(30);
    for (uint32_t k = 1; k <= 10; ++k) {
        // Vertex 0 is the centre and the rim starts at 1, so k % 10 + 1 closes the circle: k = 10
        // joins vertex 10 back to vertex 1.
        t.triangle(0, k, k % 10 + 1);
    }
    skyPlaneMesh = t.end();
}

void LevelRenderer::_buildStars() {
    const SineTable& table = SineTable::instance();
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 6000);
    // The fixed seed gives the same stars on each build. The order of the draws matters: position
    // and size are taken for every try, the roll just for accepted ones, so adding or moving a
    // draw changes the stars after it.
    Random random(kStarSeed);
    for (int32_t attempt = 0; attempt < kStarTries; ++attempt) {
        float x = 2.0f * random.nextFloat() - 1.0f;
        float y = 2.0f * random.nextFloat() - 1.0f;
        float z = 2.0f * random.nextFloat() - 1.0f;
        const float size = 0.15f + 0.1f * random.nextFloat();
        const float d2 = x * x + y * y + z * z;
        // Keeps points inside the unit ball, so that the cube's corners don't gather extra stars,
        // and drops those near the centre, where the direction is poorly defined and the division
        // below would be by almost nothing.
        if (!(d2 > 0.01f && d2 < 1.0f)) {
            continue;
        }
        const float d = std::sqrt(d2);
        x /= d;
        y /= d;
        z /= d;
        const Vec3 centre(100.0f * x, 100.0f * y, 100.0f * z);
        // Yaw is the direction around the y axis and pitch the angle down from straight up.
        // Together they turn the quad to lie at right angles to the line from the centre of the
        // sky.
        const float yaw = std::atan2(x, z);
        const float pitch = std::atan2(std::sqrt(x * x + z * z), y);
        const float roll = kTwoPi * random.nextFloat();
        const float sq = table.sin(yaw);
        const float cq = table.cos(yaw);
        const float sp = table.sin(pitch);
        const float cp = table.cos(pitch);
        const float sr = table.sin(roll);
        const float cr = table.cos(roll);
        for (int j = 0; j < 4; ++j) {
            // The bit tests walk round the square: j from 0 to 3 gives the signs (-,-), (-,+),
            // (+,+), (+,-), the order a quad needs. As size is half an edge, stars are 0.3 to 0.5
            // wide at distance 100.
            const float a = static_cast<float>((j & 2) - 1) * size;
            const float b = static_cast<float>(((j + 1) & 2) - 1) * size;
            // Rolls the corner within the quad's plane; the lines below then tilt it by the pitch
            // and turn it by the yaw.
            const float s = a * cr - b * sr;
            const float u = b * cr + a * sr;
            const float w = -s * cp;
            t.vertex(centre.x + w * sq - u * cq, centre.y + s * sp, centre.z + w * cq + u * sq);
        }
    }
    starsMesh = t.end();
}

// Builds a flat quad at height 0; renderSunAndMoon lifts it into the sky. The sun uses its whole
// texture, the moon one cell of a sheet of four columns and two rows: phase 6 gives u from 0.5 to
// 0.75 and v from 0.5 to 1. The phase is ignored for the sun.
zge::Mesh LevelRenderer::_buildSunMoonQuad(bool sun, int32_t phase) {
    const float h = sun ? 30.0f : 20.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    if (!sun) {
        u0 = static_cast<float>(phase % 4) / 4.0f;
        u1 = u0 + 0.25f;
        v0 = static_cast<float>((phase / 4) % 2) / 2.0f;
        v1 = v0 + 0.5f;
    }
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.vertexUV(-h, 0.0f, -h, u1, v0);
    t.vertexUV(h, 0.0f, -h, u0, v0);
    t.vertexUV(h, 0.0f, h, u0, v1);
    t.vertexUV(-h, 0.0f, h, u1, v1);
    return t.end();
}

void LevelRenderer::_buildSunAndMoon() {
    sunMesh = _buildSunMoonQuad(true, 0);
    for (int32_t phase = 0; phase < 8; ++phase) {
        moonMeshes[static_cast<size_t>(phase)] = _buildSunMoonQuad(false, phase);
    }
}

namespace {

// The sky's clock: the day-cycle stop time when the cycle is stopped.
int32_t _skyTime(const Level& level) {
    // A stop time of 0 still counts as stopped; a negative one lets the level's time through.
    const int32_t stop = level.getLevelData().dayCycleStopTime;
    return stop >= 0 ? stop : level.getTime();
}

} // namespace

// Draws the sky plane, then the sun, the moon and the stars, all under the projection and scaled
// view pushed here. The render distance is clamped first, so a negative one counts as 0.
void LevelRenderer::renderSky(Mob& camera, float partialTicks) {
    if (!drawSky || dimension == nullptr) {
        return;
    }
    const auto distance = static_cast<float>(std::clamp(renderDistance, 0, kMaxRenderDistance));
    // The sky needs a far plane well beyond the level's: 51200 at distance 10. The floor of 4
    // keeps it past the near plane of 2 when the distance is 0.
    zge::MatrixStack::Ref projection = zge::projectionMatrixStack.push();
    *projection = zge::Matrix::perspective(_getFieldOfView(partialTicks), _getAspectRatio(), 2.0f,
                                           std::max(distance * 5120.0f, 4.0f));
    zge::MatrixStack::Ref view = zge::viewMatrixStack.push();
    // Grows in step with the far plane. At distance 10 the scale is 12.8, which puts the sky
    // plane's rim at 25600, half way to the far plane. The floor keeps the view from collapsing to
    // a point at distance 0.
    const float scale = std::max(distance * 0.01f * 128.0f, 0.01f);
    view->scale(Vec3(scale, scale, scale));

    const Color sky = dimension->getSkyColor(camera, partialTicks);
    const float brightness = getSkyBrightnessFactor();
    // Sun glare takes up to this much off each channel, so the sky darkens as the glare grows;
    // renderClouds does the same to the clouds.
    const float glare = 0.2f * sunGlare;
    zge::currentShaderColor = {sky.r * brightness - glare, sky.g * brightness - glare,
                               sky.b * brightness - glare, 1.0f};
    skyPlaneMesh.render(skyPlaneMaterial.get());

    renderSunAndMoon(partialTicks, true);
    renderSunAndMoon(partialTicks, false);
    renderStars(partialTicks);
}

void LevelRenderer::renderSunAndMoon(float partialTicks, bool sun) {
    if (level == nullptr || dimension == nullptr) {
        return;
    }
    const float t = dimension->getTimeOfDay(_skyTime(*level), partialTicks);
    // An angle of 0 is straight overhead, with the moon half a turn from the sun. At t = 0.5 the
    // sun is at 180 and skipped, while the moon's 360 wraps to 0. The cut-offs lie 15 degrees
    // below the horizon on either side.
    const float angle = std::fmod((sun ? 0.0f : 180.0f) + 360.0f * t, 360.0f);
    if (angle > 105.0f && angle < 255.0f) {
        return;
    }
    if (TextureManager* textures = _getTextureManager()) {
        textures->bindTexture(sun ? "environment/sun.png" : "environment/moon_phases.png", 0);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // Rotating before the lift swings the quad round the viewer on an arc of radius 120. The other
    // way round it would just tilt in place overhead.
    world->rotate(angle, Vec3(1.0f, 0.0f, 0.0f));
    world->translate(Vec3(0.0f, 120.0f, 0.0f));
    // Precipitation fades both out: 0.25 gives half alpha, and 0.5 or more gives 0.
    const float alpha = std::clamp(1.0f - 2.0f * dimension->getWeather().viewerPrecipitation, 0.0f, 1.0f);
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, alpha};
    if (sun) {
        const float scale = 1.0f + 0.35f * sunGlare;
        world->scale(Vec3(scale, scale, scale));
        sunMesh.render(sunMoonMaterial.get());
        // Strong glare draws the sun twice more, tinted by the glare itself, on top of the
        // enlarged first pass.
        if (sunGlare > 0.2f) {
            zge::currentShaderColor = {sunGlare, sunGlare, sunGlare, alpha};
            sunMesh.render(sunMoonMaterial.get());
            sunMesh.render(sunMoonMaterial.get());
        }
    } else {
        // A level time below zero still names one of the eight phases.
        const int32_t phase = ((level->getTime() / kDayLength) % 8 + 8) % 8;
        // The phase follows the level's own time, not _skyTime, so a stopped day cycle holds the
        // moon's angle but not its phase.
        moonMeshes[static_cast<size_t>(phase)].render(sunMoonMaterial.get());
    }
}

void LevelRenderer::renderStars(float partialTicks) {
    if (level == nullptr || dimension == nullptr) {
        return;
    }
    const float b = dimension->getStarBrightness(partialTicks);
    if (b <= 0.0f) {
        return;
    }
    zge::currentShaderColor = {b, b, b, 1.0f};
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // Turns the stars about the same axis and by the same sky clock as the sun, so a stopped day
    // cycle holds them too.
    world->rotate(360.0f * dimension->getTimeOfDay(_skyTime(*level), 1.0f), Vec3(1.0f, 0.0f, 0.0f));
    starsMesh.render(starsMaterial.get());
}

// Leaves cloudRebuildPending alone: a build still out clears it when it completes, and until then
// renderClouds queues no other.
void LevelRenderer::resetClouds() {
    // A build still out keeps its own tessellators; its completion sees
    // the new generation and drops its mesh.
    ++cloudGeneration;
    cloudMesh.reset();
    cloudCenter = Vec3();
    cloudsAbove = false;
}

// Rebuilds the cloud mesh on a streaming worker. The early returns come before cloudRebuildPending
// is set, so renderClouds simply asks again on a later frame if there is no worker or no texture
// manager yet.
void LevelRenderer::_queueCloudBuild(const Vec3& origin, bool above) {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr || pool->getWorkers(WorkerRole::Streaming).empty()) {
        return;
    }
    if (cloudPixels == nullptr) {
        TextureManager* textures = _getTextureManager();
        if (textures == nullptr) {
            return;
        }
        // The image data is copied once and then shared by later builds, so the worker reads this
        // copy and not the texture manager's entry.
        auto copy = std::make_shared<TextureData>();
        const TextureData& image = textures->getTextureData(kCloudImage);
        copy->width = image.width;
        copy->height = image.height;
        copy->format = image.format;
        copy->pixels = image.pixels;
        cloudPixels = std::move(copy);
    }
    cloudRebuildPending = true;
    auto build = std::make_shared<CloudBuild>();
    std::shared_ptr<const TextureData> pixels = cloudPixels;
    // The renderer may be gone by the time the build completes, so the completion holds a weak
    // reference and looks the owner up again instead of capturing this.
    std::weak_ptr<BuildTracker> weak = tracker;
    const uint32_t generation = cloudGeneration;
    const int32_t priority = cloudMesh.getVertexCount() > 0 ? 900 : 0;
    pool->pickWorker(WorkerRole::Streaming)
        .queue(
            [build, pixels, origin, above] {
                // One image pixel covers a cell of 16 units, and 32 cells are built either way: x
                // = 100 is cell 6, so the range runs from -26 to 38. Flooring before the shift
                // keeps negative positions in the right cell.
                const int32_t bx = Mth::floorToInt(origin.x) >> 4;
                const int32_t bz = Mth::floorToInt(origin.z) >> 4;
                build->textureTessellator.lightDirection = glm::normalize(glm::vec3(0.8f, 1.0f, 0.0f));
                build->textureTessellator.tessellate(*pixels, bx - 32, bz - 32, bx + 32, bz + 32, !above,
                                                     above);
                return true;
            },
            [weak, build, origin, above, generation] {
                const std::shared_ptr<BuildTracker> held = weak.lock();
                if (!held || held->owner == nullptr) {
                    return;
                }
                LevelRenderer& self = *held->owner;
                // Cleared before the generation test; otherwise a build made stale by resetClouds
                // would leave the flag set and no further build would be queued.
                self.cloudRebuildPending = false;
                if (generation != self.cloudGeneration) {
                    return;
                }
                // The origin and side are stored together with the mesh they belong to. Until then
                // renderClouds goes on placing the old mesh by its old centre.
                self.cloudCenter = origin;
                self.cloudsAbove = above;
                self.cloudMesh = build->textureTessellator.end();
            },
            priority);
}

void LevelRenderer::renderClouds(float partialTicks) {
    if (level == nullptr || dimension == nullptr) {
        return;
    }
    const Vec3& camera = cameraPosition;
    // The clouds drift by moving the sampling origin 0.02 along x each tick, or 0.4 in 20 ticks,
    // with partialTicks smoothing the steps between.
    const Vec3 origin(camera.x + (static_cast<float>(tickCount) + partialTicks) * 0.6666667f * 0.03f, 0.0f,
                      camera.z);
    const bool above = camera.y >= 129.0f;
    const float h = 128.0f - camera.y + 0.33f;

    const float dx = cloudCenter.x - origin.x;
    const float dz = cloudCenter.z - origin.z;
    const bool empty =
        cloudMesh.getVertexCount() == 0 || cloudMesh.getVertexFormat() == zge::VertexFormat::EMPTY;
    // Rebuilds when the origin has moved too far from the mesh's centre, when there is no mesh, or
    // when the camera has crossed to the other side of the layer. The pending flag limits this to
    // one build at a time.
    const bool wanted = dx * dx + dz * dz > kCloudRebuildDistanceSq || empty || above != cloudsAbove;
    if (wanted && !cloudRebuildPending) {
        _queueCloudBuild(origin, above);
    }
    if (empty) {
        return;
    }
    // Clouds more than 1 above the camera, that is with the camera below about 127.33, are drawn
    // with the full depth range. The same test after the draw puts back 0.7, so the two must stay
    // alike.
    if (h > 1.0f) {
        _setDepthRange(1.0f);
    }
    {
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        // Snaps the centre to the start of its 16-unit cell, the same cell the build was centred
        // on. Without this the mesh would sit up to a cell off.
        const auto cx = static_cast<float>(Mth::floorToInt(cloudCenter.x) & ~15);
        const auto cz = static_cast<float>(Mth::floorToInt(cloudCenter.z) & ~15);
        world->translate(Vec3(cx - origin.x, h, cz - camera.z));
        // The mesh is in cells, so this makes each one 16 by 16 and 4 high, and the -32 below
        // centres it. For a centre of 100, the edge lies at 96 - 512 = -416, which is cell -26.
        world->scale(Vec3(16.0f, 4.0f, 16.0f));
        world->translate(Vec3(-32.0f, 0.0f, -32.0f));
        // The far plane is the distance to the middle of the layer's edge, 512 away (262144 is 512
        // squared) and h up or down: about 516 for h = 64.33.
        zge::MatrixStack::Ref projection = zge::projectionMatrixStack.push();
        *projection = zge::Matrix::perspective(_getFieldOfView(partialTicks), _getAspectRatio(), 2.0f,
                                               std::sqrt(h * h + 262144.0f));
        const Color sunrise = dimension->getSunriseColor(partialTicks);
        // The sunrise tints the clouds by at most 35 percent at full alpha, leaving 65 percent of
        // the cloud colour.
        const float k = 0.35f * sunrise.a;
        const Color cloud = dimension->getCloudColor(partialTicks);
        const float glare = 0.2f * sunGlare;
        zge::currentShaderColor = {(1.0f - k) * cloud.r + k * sunrise.r - glare,
                                   (1.0f - k) * cloud.g + k * sunrise.g - glare,
                                   (1.0f - k) * cloud.b + k * sunrise.b - glare, 0.7f};
        cloudMesh.render(cloudsMaterial.get());
    }
    if (h > 1.0f) {
        _setDepthRange(0.7f);
    }
}
