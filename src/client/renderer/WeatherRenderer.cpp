/*
 * Draws rain and snow from one static particle mesh that is reused for each moving box, with only
 * the shader constants changing between draws. The tick step turns the biomes near the camera into
 * intensities, moves the boxes and refreshes the occlusion grid; the render step blends the last
 * two box states and sets the constants just before each draw. Layer 0 of the tables and boxes is
 * rain and layer 1 is snow, in both steps. The texture manager may be null, in which case the
 * simulation still runs and no texture is touched.
 */
#include "client/renderer/WeatherRenderer.h"

#include "Core/Timing/Timing.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/RenderDevice.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>
#include <cmath>

namespace {

// Key of the occlusion texture among the manager's dynamic textures; the initial upload, the
// refill and the bind must agree on it.
constexpr int32_t kOcclusionTexture = 1;

// Into 0..30: the floating remainder, plus 30 when negative.
float _wrap(float v) {
    // fmod keeps the sign of its first argument, so -5 gives -5 and needs the extra 30 to become
    // 25.
    const float r = std::fmod(v, WeatherRenderer::kBoxSize);
    return r < 0.0f ? r + WeatherRenderer::kBoxSize : r;
}

Vec3 _wrap(const Vec3& v) {
    return Vec3(_wrap(v.x), _wrap(v.y), _wrap(v.z));
}

Vec3 _lerp(const Vec3& from, const Vec3& to, float a) {
    return from + (to - from) * a;
}

float _luminance(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Reads the block level from bits 4 to 7 and the sky level from bits 20 to 23. Block 7 with sky 12
// gives 12 / 15 = 0.8 on all three channels.
Color _greyLight(int32_t packed) {
    const int32_t block = (packed >> 4) & 0xF;
    const int32_t sky = (packed >> 20) & 0xF;
    const float v = static_cast<float>(std::max(block, sky)) / 15.0f;
    return Color(v, v, v, 1.0f);
}

} // namespace

// The milliseconds pass through a 64-bit integer because converting a double beyond the 32-bit
// range straight to uint32_t is undefined; narrowing the integer just wraps around.
WeatherRenderer::WeatherRenderer(TextureManager* textures)
    : WeatherRenderer(textures, static_cast<uint32_t>(static_cast<int64_t>(Timing::getTimeS() * 1000.0))) {}

WeatherRenderer::WeatherRenderer(TextureManager* textures, uint32_t seed)
    : lightColor(_greyLight), textures(textures), windNoise(2345, 1), wobbleNoise(6789, 3),
      occlusion(static_cast<size_t>(kOcclusionSize) * kOcclusionSize, 0u),
      rainMaterial(RenderMaterialGroup::common, "rain"), snowMaterial(RenderMaterialGroup::common, "snow") {
    _build(seed);
    setTextures(textures);
}

void WeatherRenderer::setTextures(TextureManager* newTextures) {
    textures = newTextures;
    if (textures != nullptr) {
        textures->getDynamicTexture(kOcclusionTexture).uploadWithMips();
    }
}

void WeatherRenderer::_build(uint32_t seed) {
    Random random(seed);
    // The three draws are named locals so that their order is fixed; as constructor arguments they
    // could be evaluated in any order and one seed could give different layouts. The first draw
    // ends up in z, the last in x.
    const auto draw3 = [&random](float scale) {
        const float r1 = random.nextFloat();
        const float r2 = random.nextFloat();
        const float r3 = random.nextFloat();
        return Vec3(scale * r3, scale * r2, scale * r1);
    };
    for (Box& box : boxes) {
        BoxState& s = box.current;
        s.speed = 0.75f + 0.5f * random.nextFloat();
        s.position = draw3(kBoxSize);
        s.weight = 0.5f + 0.5f * random.nextFloat();
        s.offset = draw3(kBoxSize);
        s.seeds = draw3(10.0f);
        s.velocity = Vec3();
        // Both states start equal, so a draw before the first tick blends between identical
        // values.
        box.previous = s;
    }
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, kParticleCount * 4);
    for (int32_t i = 0; i < kParticleCount; ++i) {
        // Each coordinate falls between 30 and 60, one box size above zero. All four corners share
        // it and differ only in their UV, which leaves the widening into a quad to the shader.
        const Vec3 p = Vec3(kBoxSize, kBoxSize, kBoxSize) + draw3(kBoxSize);
        // The red channel names one of eight variants.
        const uint32_t variant = random._genRandInt32() & 7u;
        t.color(static_cast<float>(variant) / 255.0f, 1.0f, 1.0f, 1.0f);
        t.vertexUV(p.x, p.y, p.z, 0.0f, 1.0f);
        t.vertexUV(p.x, p.y, p.z, 0.0f, 0.0f);
        t.vertexUV(p.x, p.y, p.z, 1.0f, 0.0f);
        t.vertexUV(p.x, p.y, p.z, 1.0f, 1.0f);
    }
    mesh = t.end();
}

// Intensity 4 gives 2500 * 4 * 0.1 = 1000 particles, or 500 when not fancy; from intensity 10 on,
// fancy drawing uses the full mesh.
int32_t WeatherRenderer::particleCount(float intensity, bool fancy) {
    float count = static_cast<float>(kParticleCount) * intensity * 0.1f;
    if (!fancy) {
        count *= 0.5f;
    }
    // The mesh holds no more.
    return std::clamp(static_cast<int32_t>(std::floor(count)), 0, kParticleCount);
}

void WeatherRenderer::tick(TileSource& region, const TilePos& cameraBlock, int32_t tickCount) {
    Weather& weather = region.dimension->getWeather();
    const float level = weather.oRain;
    float rainSum = 0.0f;
    float snowSum = 0.0f;
    for (const auto& [dx, dz] : kSampleOffsets) {
        const Biome& biome = region.getBiome(TilePos(cameraBlock.x + dx, cameraBlock.y, cameraBlock.z + dz));
        if (!biome.rain) {
            continue;
        }
        const float d = std::max(biome.downfall * level, 0.0f);
        // The same downfall counts as snow or rain depending on the column's temperature, so near
        // a biome border both sums can be above zero and both kinds are drawn.
        if (biome.getTemperature() <= Weather::kSnowTemperature) {
            snowSum += d;
        } else {
            rainSum += d;
        }
    }
    // Five columns of downfall 1 at full level already reach the cap of 1.
    const float total = std::clamp(0.2f * (rainSum + snowSum), 0.0f, 1.0f);
    // Moves 1% of the way each tick, so a sudden change is about half done after 69 ticks. This
    // runs before the dry return below, so the value also fades out once the rain has ended.
    smoothedAmount = 0.99f * smoothedAmount + 0.01f * total;
    weather.viewerPrecipitation = smoothedAmount;

    rainAmount = rainSum;
    snowAmount = snowSum;
    // Halves the distance to the new sum each tick: from 0 towards 4 it goes 2, 3, 3.5.
    rainIntensity = (rainIntensity + rainSum) * 0.5f;
    snowIntensity = (snowIntensity + snowSum) * 0.5f;
    time = static_cast<float>(tickCount) * 0.05f;
    // When dry, the boxes and the occlusion grid keep their last state.
    if (rainIntensity + snowIntensity <= 0.0f) {
        return;
    }

    // Three rows of the same noise, read at 0.1, 0.5 and 1.0, give the three wind components; the
    // vertical one is cut to a tenth.
    const Vec3 wind(windNoise.getValue(0.1f * time, 0.1f), 0.1f * windNoise.getValue(0.1f * time, 0.5f),
                    windNoise.getValue(0.1f * time, 1.0f));
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        const Layer& l = kLayers[static_cast<size_t>(layer)];
        for (int32_t b = 0; b < kBoxesPerLayer; ++b) {
            Box& box = boxes[static_cast<size_t>(layer * kBoxesPerLayer + b)];
            // Must come before the state is changed, since render blends from previous to current.
            box.previous = box.current;
            BoxState& s = box.current;
            s.velocity = wind * (s.weight * l.windScale);
            // Only snow flutters. Each box reads the noise at its own seeds, so the boxes do not
            // sway in step.
            if (layer == 1) {
                s.velocity.x += 0.01f * s.weight * wobbleNoise.getValue(time, s.seeds.x);
                s.velocity.y += 0.01f * s.weight * wobbleNoise.getValue(time, s.seeds.y);
                s.velocity.z += 0.01f * s.weight * wobbleNoise.getValue(time, s.seeds.z);
            }
            // With a speed factor of 0.75 to 1.25, rain falls 0.45 to 0.75 per tick before wind.
            s.velocity.y -= l.fallSpeed * s.speed;
            // Left unwrapped on purpose of the blend: _setBoxConstants wraps only after
            // interpolating.
            s.position = s.position + s.velocity;
        }
    }

    // Time is in units of 20 ticks, so a refill needs more than 10 ticks since the last one and a
    // camera that has changed block.
    if (time - occlusionTime > 0.5f && cameraBlock != occlusionCenter) {
        _updateOcclusion(region, cameraBlock);
    }
}

void WeatherRenderer::_updateOcclusion(TileSource& region, const TilePos& camera) {
    for (int32_t i = 0; i < kOcclusionSize; ++i) {
        for (int32_t j = 0; j < kOcclusionSize; ++j) {
            // Rows run along z and columns along x, covering camera - 32 to camera + 31 on both
            // axes.
            const TilePos column(camera.x - kOcclusionSize / 2 + j, camera.y,
                                 camera.z - kOcclusionSize / 2 + i);
            const TilePos top = region.getTopRainTilePos(column);
            // Clamped to one byte, because it is shifted into the top 8 bits below.
            const auto height = static_cast<uint32_t>(std::clamp(top.y, 0, 255));
            // A negative top height has no usable position for the light lookup, so the column at
            // camera height is read instead.
            const Color c = lightColor(region.getLightColor(top.y >= 0 ? top : column, 0));
            const auto grey = static_cast<uint32_t>(255.0f * std::clamp(1.2f * _luminance(c), 0.0f, 1.0f));
            // The multiplication copies the grey into the three low bytes: height 70 and grey 128
            // give 0x46808080.
            occlusion[static_cast<size_t>(i * kOcclusionSize + j)] = height << 24 | grey * 0x010101u;
        }
    }
    occlusionTime = time;
    occlusionCenter = camera;
    if (textures != nullptr) {
        TextureResource& texture = textures->getDynamicTexture(kOcclusionTexture);
        // The copy writes four bytes per column, so it runs only when the image has exactly that
        // size.
        if (texture.isCreated() && texture.image.pixels.size() == occlusion.size() * 4) {
            for (size_t k = 0; k < occlusion.size(); ++k) {
                const uint32_t v = occlusion[k];
                // Splitting by shifts puts grey in the first three bytes and height in the fourth,
                // whatever the machine's byte order.
                texture.image.pixels[k * 4] = static_cast<uint8_t>(v);
                texture.image.pixels[k * 4 + 1] = static_cast<uint8_t>(v >> 8);
                texture.image.pixels[k * 4 + 2] = static_cast<uint8_t>(v >> 16);
                texture.image.pixels[k * 4 + 3] = static_cast<uint8_t>(v >> 24);
            }
            texture.upload();
        }
    }
}

// Fills the constants for one box. They are shared by all boxes, so the box's draw has to follow
// before the next call overwrites them.
void WeatherRenderer::_setBoxConstants(int32_t layer, int32_t b, float a, const Vec3& camera) {
    if (!zge::GlobalConstantBuffers::hasInstance()) {
        return;
    }
    zge::WeatherConstants& c = zge::GlobalConstantBuffers::getInstance()->weatherConstants;
    const Layer& l = kLayers[static_cast<size_t>(layer)];
    const Box& box = boxes[static_cast<size_t>(layer * kBoxesPerLayer + b)];
    // The view's z axis in world space (its third row here, the third
    // column of a row-vector matrix): the box centre lies 15 ahead.
    const zge::Matrix& view = zge::viewMatrixStack.getTop();
    const Vec3 centre = Vec3(view[0][2], view[1][2], view[2][2]) * -15.0f;
    // The 15s here and above are half of kBoxSize and have to change with it.
    const Vec3 minimum = centre - Vec3(15.0f, 15.0f, 15.0f);
    const float m11 = zge::projectionMatrixStack.getTop()[1][1];
    // Blend first, wrap second: 29.8 to 30.4 at one half is 30.1 and wraps to 0.1, whereas
    // blending the wrapped 29.8 and 0.4 would throw the box back to 15.1.
    const Vec3 q = _wrap(_lerp(box.previous.position, box.current.position, a));
    const Vec3 offset = _wrap(q + box.current.offset - camera - minimum);
    const Vec3 velocity = _lerp(box.previous.velocity, box.current.velocity, a);
    // Brightness of full sky light with no block light, so the particles follow whatever light
    // colour function is installed; the default one gives 1.
    const float g = _luminance(lightColor(15 << 20));
    const auto set = [](zge::ShaderConstantFloat4* constant, const glm::vec4& value) {
        if (constant != nullptr) {
            constant->setData(value);
        }
    };
    set(c.FORWARD, {centre.x, centre.y, centre.z, 0.0f});
    set(c.VIEW_POSITION, {camera.x, camera.y, camera.z, 1.0f});
    set(c.SIZE_SCALE, {m11 * 0.56232184f * l.widthFactor, l.lengthFactor / l.fallSpeed, 0.0f, 0.0f});
    set(c.POSITION_OFFSET, {offset.x, offset.y, offset.z, 1.0f});
    set(c.VELOCITY, {velocity.x, velocity.y, velocity.z, 0.0f});
    set(c.ALPHA, {g, g, g, 1.0f});
    set(c.UV_INFO,
        layer == 0 ? glm::vec4(0.0f, 0.125f, 0.125f, 0.5f) : glm::vec4(0.0f, 0.0f, 0.125f, 0.125f));
    set(c.PARTICLE_BOX, {kBoxSize, kBoxSize, kBoxSize, 1.0f});
    // Hands the values set above to the render context, so it has to stay after the last of them.
    if (c.container != nullptr && zge::RenderDevice::hasInstance()) {
        c.container->sync(*zge::RenderDevice::getInstance()->getRenderContext());
    }
}

void WeatherRenderer::render(const Vec3& camera, float partialTicks, bool fancy) {
    if (rainIntensity < 0.01f && snowIntensity < 0.01f) {
        return;
    }
    if (textures != nullptr) {
        textures->bindTexture("environment/weather.png", 0);
        TextureResource& occlusionTexture = textures->getDynamicTexture(kOcclusionTexture);
        if (occlusionTexture.isCreated() && TextureResource::getBoundTexture(1) != &occlusionTexture) {
            occlusionTexture.bind(1);
        }
    }
    // The order must match kLayers, as one index picks the intensity, the material and the layer.
    const std::array<std::pair<float, const MaterialPtr*>, 2> kinds = {
        {{rainIntensity, &rainMaterial}, {snowIntensity, &snowMaterial}}};
    // Stops at the two layers in use; the remaining entries have a fall speed of 0, by which
    // _setBoxConstants would divide.
    for (int32_t layer = 0; layer < 2; ++layer) {
        const int32_t count = particleCount(kinds[static_cast<size_t>(layer)].first, fancy);
        if (count < 1) {
            continue;
        }
        for (int32_t b = 0; b < kBoxesPerLayer; ++b) {
            _setBoxConstants(layer, b, partialTicks, camera);
            // Each particle is a quad of four vertices drawn as two triangles, hence six indices.
            // A lower count simply draws a shorter prefix of the mesh.
            mesh.render(kinds[static_cast<size_t>(layer)].second->get(), 0, static_cast<uint32_t>(count) * 6);
        }
    }
}
