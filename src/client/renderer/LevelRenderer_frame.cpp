// The level renderer's frame: the set-up, the fog, the terrain layers and the
// steps of the sky, the entities and the weather in their order.

#include "client/renderer/LevelRenderer.h"

#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/Mesh.h"
#include "Renderer/RenderDevice.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/particle/ParticleEngine.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kRespirationId = 6;
constexpr int32_t kRespirationMaxLevel = 3;
constexpr float kTwoPi = 6.2831855f;

// Null when there is no device, so callers test the result before clearing or syncing.
zge::RenderContextGL* _context() {
    zge::RenderDevice* device = zge::RenderDevice::getInstance();
    return device != nullptr ? device->getRenderContext() : nullptr;
}

zge::GlobalConstantBuffers* _constants() {
    return zge::GlobalConstantBuffers::getInstance();
}

// Stores a shader constant only if it exists and differs from its present value. The result tells
// the caller whether the buffer needs a sync.
template <typename Constant, typename Value>
bool _write(Constant* constant, const Value& value) {
    if (constant == nullptr || constant->getData() == value) {
        return false;
    }
    constant->setData(value);
    return true;
}

} // namespace

// A dimension set on the renderer wins over the player's. The result may be null, and callers then
// treat the frame as having no sky or leave the fog alone.
Dimension* LevelRenderer::_frameDimension() const {
    if (dimension != nullptr) {
        return dimension;
    }
    // Else the local player's: its region's, or its level's of its id.
    Player* player = _getLocalPlayer();
    if (level == nullptr || player == nullptr) {
        return nullptr;
    }
    if (player->region != nullptr && player->region->dimension != nullptr) {
        return player->region->dimension;
    }
    return level->getDimension(player->getDimensionId());
}

// Draws one frame, and the order carries meaning. Solid layers come first and the sky follows,
// then the alpha layers, the entities and what depends on them, and the Blend layer near the end.
// renderTileEntities has to precede the shadows, the Blend layer and the name tags, since it fills
// the lists they read.
void LevelRenderer::render(Mob& camera, Frustum& frustum, float partialTicks) {
    if (level == nullptr) {
        return;
    }
    _step("checkResort");
    checkResort(camera.getInterpolatedPos(partialTicks));
    _step("setupFrame");
    // Must come before the first layer, because it computes and uploads the fog the layers are
    // drawn with.
    _setupFrame(frustum, partialTicks);
    Dimension* frameDimension = _frameDimension();
    const bool showsSky = frameDimension != nullptr && !frameDimension->noSky;
    const float rain =
        frameDimension != nullptr ? frameDimension->getWeather().getRainLevel(partialTicks) : 0.0f;
    // The flag goes on to the choice of each chunk's material. A frame without a dimension has
    // showsSky false and therefore uses fog.
    const bool fog =
        !showsSky || rain > 0.05f || camera.isUnderLiquid(nullptr) || camera.hasEffect(MobEffect::kBlindness);
    for (const TerrainLayer layer :
         {TerrainLayer::OpaqueSeasons, TerrainLayer::Opaque, TerrainLayer::DoubleSide,
          TerrainLayer::SeasonsFar, TerrainLayer::SeasonsFarAlpha, TerrainLayer::Far}) {
        renderLayer(layer, partialTicks, fog);
    }
    const Options* options = _getOptions();
    const bool fancySkies = options == nullptr || options->fancySkies;
    if (fancySkies && showsSky) {
        _step("sky");
        // The pushed matrix lasts until the end of this block, so the sky's transforms don't carry
        // over into the alpha layers.
        auto pushed = zge::worldMatrixStack.push();
        if (client != nullptr && client->getGameRenderer() != nullptr) {
            client->getGameRenderer()->setupCamera(partialTicks);
        }
        renderSky(camera, partialTicks);
    }
    for (const TerrainLayer layer :
         {TerrainLayer::Alpha, TerrainLayer::AlphaSingleSide, TerrainLayer::AlphaSeasons}) {
        renderLayer(layer, partialTicks, fog);
    }
    _step("tileEntities");
    renderTileEntities(frustum, partialTicks);
    if (fancySkies && drawSky) {
        _step("clouds");
        renderClouds(partialTicks);
    }
    if (_fancy()) {
        _step("shadows");
        renderShadows(frameEntities, shadowTileEntities, partialTicks);
    }
    _step("particles");
    if (ParticleEngine* particles = _getParticleEngine()) {
        particles->render(camera, partialTicks);
    }
    // Under water the weather is drawn before the Blend layer, which then covers it; otherwise it
    // comes last. The two tests are opposites, so it is drawn once in a frame.
    if (cameraUnderWater) {
        _step("weather");
        _renderWeather(partialTicks);
    }
    RenderChunk::setUnderWater(cameraUnderWater);
    if (client != nullptr && client->getTextures() != nullptr) {
        client->getTextures()->bindTexture(TextureManager::kTerrainAtlas, 0);
    }
    renderLayer(TerrainLayer::Blend, partialTicks, fog);
    _step("nameTags");
    renderNameTags(partialTicks);
    if (!cameraUnderWater) {
        _step("weather");
        _renderWeather(partialTicks);
    }
}

// The constants go last because they upload the colour and fractions that _setupFog has just
// stored. sunGlare is refreshed after the fog, so the fog colour uses the value left from before.
void LevelRenderer::_setupFrame(const Frustum& frustum, float partialTicks) {
    setupFrame(frustum, partialTicks);
    Player* player = _getLocalPlayer();
    if (player != nullptr) {
        _setupFog(*player, partialTicks);
        if (Dimension* frameDimension = _frameDimension()) {
            sunGlare = frameDimension->getSunIntensity(partialTicks, *player, 0.9f);
        }
    }
    _writePerFrameConstants(partialTicks);
}

// Collects whether a constant changed and syncs the buffer once at the end, or not at all for an
// unchanged frame. Without a player the view direction keeps its old value.
void LevelRenderer::_writePerFrameConstants(float partialTicks) {
    zge::GlobalConstantBuffers* constants = _constants();
    if (constants == nullptr) {
        return;
    }
    zge::PerFrameConstants& frame = constants->perFrameConstants;
    Player* player = _getLocalPlayer();
    bool changed = false;
    if (player != nullptr) {
        const Vec3 view = player->getViewVector(partialTicks);
        // The |= evaluates its right side each time; a short-circuiting || would skip the
        // remaining writes after the first change.
        changed |= _write(frame.VIEW_DIRECTION, glm::vec3(view.x, view.y, view.z));
    }
    // Subtracting in double before narrowing keeps the number small, so the float still resolves
    // fractions of a second.
    changed |= _write(frame.TIME, static_cast<float>(Timing::getTimeS() - creationTime));
    changed |= _write(frame.VIEW_POS, glm::vec3(cameraPosition.x, cameraPosition.y, cameraPosition.z));
    changed |= _write(frame.FAR_CHUNKS_DISTANCE, fogStart - 7.0f);
    changed |= _write(frame.FOG_COLOR, glm::vec4(fogColor.r, fogColor.g, fogColor.b, fogColor.a));
    changed |= _write(frame.FOG_CONTROL, glm::vec2(fogStartFraction, fogEndFraction));
    changed |= _write(frame.RENDER_DISTANCE, static_cast<float>(_renderDistanceOption()));
    zge::RenderContextGL* context = _context();
    if (changed && frame.container != nullptr && context != nullptr) {
        frame.container->sync(*context);
    }
}

// Builds the fog in stages that work on the same colour and distances: first the medium around the
// camera, then brightness, sunrise, darkness near the void, blindness and night vision. Later
// stages override or scale the earlier ones, so their order matters. Without a level or dimension
// the previous fog stays.
void LevelRenderer::_setupFog(Entity& camera, float partialTicks) {
    Dimension* frameDimension = _frameDimension();
    if (frameDimension == nullptr || level == nullptr) {
        return;
    }
    const int32_t stopTime = level->getLevelData().dayCycleStopTime;
    // A stop time of zero or more pins the time of day; a negative one lets the level's clock run.
    const int32_t time = stopTime >= 0 ? stopTime : level->getTime();
    const float t = frameDimension->getTimeOfDay(time, partialTicks);
    // The clamp flattens day and night and leaves a ramp between them: t = 0 gives 2.5 and so 1, t
    // = 0.25 gives 0.5, and t = 0.5 gives -1.5 and so 0.
    const float daylight = std::clamp(2.0f * std::cos(kTwoPi * t) + 0.5f, 0.0f, 1.0f);
    // Null for a camera that isn't a mob; enchantments, the void and effects are then skipped.
    auto* mob = dynamic_cast<Mob*>(&camera);
    const auto distance = static_cast<float>(std::clamp(renderDistance, 0, kMaxRenderDistance));
    float nearFog = 0.0f;
    float farFog = 0.0f;
    Color color;
    if (cameraUnderWater) {
        const Vec3 at = camera.getInterpolatedPos(partialTicks);
        const std::array<float, 4>& water = camera.region != nullptr
                                                ? camera.region->getBiome(TilePos(at)).waterColor
                                                : Biome::getBiomeOrDefault(0).waterColor;
        // Water keeps at least 0.35 of its colour in full darkness.
        const float shade = 0.65f * daylight + 0.35f;
        color = Color(water[0] * shade, water[1] * shade, water[2] * shade, water[3]);
        farFog = 10.0f;
        nearFog = 0.0f;
        if (mob != nullptr) {
            // Each enchantment level, capped at 3, moves the fog a third of the way from 10
            // towards fogEnd. With fogEnd = 100, one level gives 90 / 3 + 10 = 40 and three give
            // 100.
            const int32_t best = EnchantHelper::getBestLevelOnArmor(kRespirationId, *mob);
            const int32_t levels = best > 0 ? std::min(best, kRespirationMaxLevel) : 0;
            if (levels >= 1) {
                const auto m = static_cast<float>(kRespirationMaxLevel);
                farFog = (fogEnd - 10.0f) / m * static_cast<float>(levels) + 10.0f;
                nearFog = std::min(fogStart + 32.0f, fogEnd - 16.0f) / m * static_cast<float>(levels);
            }
        }
    } else if (camera.isUnderLiquid(Material::lava)) {
        color = Color(0.6f, 0.1f, 0.0f, 1.0f);
        nearFog = 0.0f;
        farFog = 0.64f;
    } else {
        color = frameDimension->getFogColor(daylight);
        const float scale = frameDimension->getFogDistanceScale();
        // The start lies 32 past fogStart but at least 16 short of fogEnd: with 60 and 100 it is
        // min(92, 84) = 84, before the dimension's scale.
        nearFog = scale * std::min(fogStart + 32.0f, fogEnd - 16.0f);
        farFog = scale * fogEnd;
        const float r = _getPrecipitationAmount();
        if (r > 0.0f && !frameDimension->noSky) {
            // Precipitation blends the colour towards a grey of half its luminance and pulls both
            // distances towards a quarter. At r = 0.5 a distance of 80 becomes 80 + (20 - 80) *
            // 0.5 = 50.
            const float y = (0.299f * color.r + 0.587f * color.g + 0.114f * color.b) * 0.5f * r;
            color.r = (1.0f - r) * color.r + y;
            color.g = (1.0f - r) * color.g + y;
            color.b = (1.0f - r) * color.b + y;
            color.a = (1.0f - r) * color.a + r;
            nearFog += (0.25f * nearFog - nearFog) * r;
            farFog += (0.25f * farFog - farFog) * r;
        }
    }
    const float b = brightness + (brightnessOld - brightness) * partialTicks;
    color.r *= b;
    color.g *= b;
    color.b *= b;
    if (!camera.isUnderLiquid(nullptr)) {
        const Color sunrise = frameDimension->getSunriseColor(partialTicks);
        // k is the weight of the sunrise colour; at 0 only the glare is taken off. Mixing after
        // the brightness factor leaves the sunrise itself undimmed by it.
        const float k = frameDimension->getSunIntensity(partialTicks, camera, 0.35f) * sunrise.a;
        color.r = (1.0f - k) * color.r + k * sunrise.r - 0.2f * sunGlare;
        color.g = (1.0f - k) * color.g + k * sunrise.g - 0.2f * sunGlare;
        color.b = (1.0f - k) * color.b + k * sunrise.b - 0.2f * sunGlare;
        color.a = (1.0f - k) * color.a + k * sunrise.a - 0.2f * sunGlare;
    }
    if (mob != nullptr) {
        // Interpolated height times the dimension's factor. From 1 up the colour is untouched;
        // below that it is scaled by the square, so 0.5 leaves a quarter and zero or less leaves
        // black.
        float v = (camera.posOld.y + (camera.pos.y - camera.posOld.y) * partialTicks) *
                  frameDimension->getVoidFogFactor();
        if (const ActiveMobEffect* blind = mob->getEffect(MobEffect::kBlindness)) {
            const auto left = static_cast<float>(blind->duration);
            // Blindness holds the fog black at a distance of 5 until its last 20 units of
            // duration, then eases off. With duration 10 and distance 105, v is halved and the far
            // end is 0.5 * 100 + 5 = 55.
            if (blind->duration >= 20) {
                v = 0.0f;
                farFog = 5.0f;
            } else {
                v *= 1.0f - 0.05f * left;
                farFog = (1.0f - 0.05f * left) * (distance - 5.0f) + 5.0f;
            }
            nearFog = farFog / 4.0f;
        }
        if (v < 1.0f) {
            const float dark = std::max(v, 0.0f) * std::max(v, 0.0f);
            color.r *= dark;
            color.g *= dark;
            color.b *= dark;
        }
        if (const ActiveMobEffect* vision = mob->getEffect(MobEffect::kNightVision)) {
            // Full strength above a duration of 200; below it the sine makes the strength pulse
            // between 0.4 and 1.0 as the effect runs out.
            const float n =
                vision->duration > 200
                    ? 1.0f
                    : 0.7f + 0.3f * std::sin((static_cast<float>(vision->duration) - partialTicks) * 0.2f *
                                             3.1415927f);
            // min(1/r, 1/g, 1/b) as 1/max: a black fog (void darkness, blindness)
            // stays black instead of becoming 0 x infinity.
            const float brightest = std::max({color.r, color.g, color.b});
            const float m = brightest > 0.0f ? 1.0f / brightest : 1.0f;
            // Full strength scales the colour until its brightest channel is 1, keeping the hue:
            // (0.2, 0.1, 0.4) has m = 2.5 and becomes (0.5, 0.25, 1).
            color.r = (1.0f - n) * color.r + n * m * color.r;
            color.g = (1.0f - n) * color.g + n * m * color.g;
            color.b = (1.0f - n) * color.b + n * m * color.b;
        }
    }
    fogColor = color;
    // The shader gets fractions of the render distance, so a far end of 100 at distance 160
    // becomes 0.625. The fallback of 1 avoids dividing by zero.
    const float divisor = distance > 0.0f ? distance : 1.0f;
    fogStartFraction = nearFog / divisor;
    fogEndFraction = farFog / divisor;
}

// Puts the atlas in unit 0 and the two dynamic textures in units 1 and 2. The dynamic ones are
// skipped while not yet created and when already bound.
void LevelRenderer::_bindLayerTextures() {
    TextureManager* textures = client != nullptr ? client->getTextures() : nullptr;
    if (textures == nullptr) {
        return;
    }
    textures->bindTexture(TextureManager::kTerrainAtlas, 0);
    TextureResource& light = textures->getDynamicTexture(0);
    if (light.isCreated() && TextureResource::getBoundTexture(1) != &light) {
        light.bind(1);
    }
    TextureResource& colours = textures->getDynamicTexture(2);
    if (colours.isCreated() && TextureResource::getBoundTexture(2) != &colours) {
        colours.bind(2);
    }
}

void LevelRenderer::renderLayer(TerrainLayer layer, float partialTicks, bool fog) {
    (void)partialTicks;
    _bindLayerTextures();
    const std::vector<RenderChunk*>& list = getLayerList(layer);
    // An empty Blend list must not return here: that pass still has a clear to do and water holes
    // to draw.
    if (list.empty() && layer != TerrainLayer::Blend) {
        return;
    }
    static constexpr const char* kNames[kTerrainLayerCount] = {
        "layer0", "layer1", "layer2", "layer3", "layer4", "layer5", "layer6", "layer7", "layer8", "layer9"};
    _step(kNames[static_cast<size_t>(layer)]);
    auto pushed = zge::worldMatrixStack.push();
    // Moves the world by the negated camera position. _drawChunkList adds each chunk's origin on
    // top, so chunks end up relative to the camera.
    pushed->translate(Vec3(-cameraPosition.x, -cameraPosition.y, -cameraPosition.z));
    if (layer == TerrainLayer::Blend) {
        if (zge::RenderContextGL* context = _context()) {
            // Of the three clears only the last is switched on, with value 0. It has to come
            // before the water holes, which in turn come before the Blend chunks.
            context->clearFrame(false, {}, false, 1.0f, true, 0);
        }
        if (!waterHoleEntities.empty()) {
            _renderWaterHoles(partialTicks);
        }
    }
    _drawChunkList(layer, fog);
}

// Draws the chunks in the order of the layer's list. The time is read once, so all materials of
// one pass are chosen for the same moment.
void LevelRenderer::_drawChunkList(TerrainLayer layer, bool fog) {
    const double now = Timing::getTimeS();
    zge::GlobalConstantBuffers* constants = _constants();
    zge::RenderContextGL* context = _context();
    for (RenderChunk* chunk : getLayerList(layer)) {
        auto pushed = zge::worldMatrixStack.push();
        const Vec3 origin(static_cast<float>(chunk->origin.x), static_cast<float>(chunk->origin.y),
                          static_cast<float>(chunk->origin.z));
        pushed->translate(origin);
        // The origin differs for each chunk, so it is set and synced before that chunk's draw;
        // otherwise the chunk would use the origin of the one before it.
        if (constants != nullptr && constants->renderChunkConstants.CHUNK_ORIGIN != nullptr) {
            constants->renderChunkConstants.CHUNK_ORIGIN->setData(glm::vec3(origin.x, origin.y, origin.z));
            if (context != nullptr) {
                constants->renderChunkConstants.container->sync(*context);
            }
        }
        chunk->renderLayer(layer, chunk->getMaterial(layer, now, fog));
    }
}

// Builds a unit cube around the origin, six quads with four vertices each, hence the 24. It fills
// the shared Tessellator, so no other mesh may be under construction there.
zge::Mesh LevelRenderer::buildCenteredCube() {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 24);
    t.color(1.0f, 1.0f, 1.0f, 0.5f);
    struct Corner {
        float a, b, u, v;
    };
    // Corners (a, b) with their texture coordinates per face; the face's
    // fixed axis comes from `axis` and `side`.
    const Corner first[4] = {
        {-0.5f, -0.5f, 1, 1}, {-0.5f, 0.5f, 1, 0}, {0.5f, 0.5f, 0, 0}, {0.5f, -0.5f, 0, 1}};
    const Corner second[4] = {
        {-0.5f, -0.5f, 1, 1}, {0.5f, -0.5f, 0, 1}, {0.5f, 0.5f, 0, 0}, {-0.5f, 0.5f, 1, 0}};
    // z = -0.5, z = 0.5 as (x, y); y = -0.5, y = 0.5 as (x, z); x = -0.5,
    // x = 0.5 as (y, z).
    const Corner* orders[6] = {first, second, second, first, first, second};
    for (int face = 0; face < 6; ++face) {
        const float side = face % 2 == 0 ? -0.5f : 0.5f;
        for (int i = 0; i < 4; ++i) {
            const Corner& c = orders[face][i];
            // Pairs of faces share a fixed axis: face 3 has side 0.5 and 3 / 2 = 1, which makes it
            // the quad at y = 0.5.
            switch (face / 2) {
            case 0: t.vertexUV(c.a, c.b, side, c.u, c.v); break;
            case 1: t.vertexUV(c.a, side, c.b, c.u, c.v); break;
            default: t.vertexUV(side, c.a, c.b, c.u, c.v); break;
            }
        }
    }
    return t.end();
}
