#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "Renderer/Mesh.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TextureManager;
class TileSource;

// Rain and snow as GPU particles: one mesh of 2500 points (four vertices
// each, at one position inside a 30-block cube) drawn once per moving box,
// ten boxes per kind; the shader wraps the points into a cube that follows
// the camera and stretches them along the box's velocity. Each tick samples
// the precipitation of nine columns around the camera, moves the boxes with
// a noise wind and, at most every half second, refills the 64 x 64
// occlusion texture (per column the rain height and a grey light level).
//
// Frame thread only.
class WeatherRenderer {
public:
    static constexpr int32_t kParticleCount = 2500;
    static constexpr int32_t kLayerCount = 4;
    static constexpr int32_t kBoxesPerLayer = 10;
    static constexpr float kBoxSize = 30.0f;
    static constexpr int32_t kOcclusionSize = 64;
    // The nine sampled columns (x, z) around the camera.
    static constexpr std::array<std::array<int32_t, 2>, 9> kSampleOffsets = {
        {{0, 0}, {-16, 0}, {-12, -12}, {0, -16}, {12, -12}, {16, 0}, {12, 12}, {0, 16}, {-12, 12}}};

    struct Layer {
        // Per tick.
        float fallSpeed;
        float lengthFactor;
        float widthFactor;
        float windScale;
    };
    struct BoxState {
        float speed = 0.0f;
        float weight = 0.0f;
        Vec3 velocity;
        Vec3 position;
        Vec3 offset;
        Vec3 seeds;
    };
    struct Box {
        BoxState previous;
        BoxState current;
    };

    // The boxes and the particle positions drawn from a random seeded with
    // the milliseconds since process start; `textures` (may be null) holds
    // the occlusion texture.
    explicit WeatherRenderer(TextureManager* textures = nullptr);
    WeatherRenderer(TextureManager* textures, uint32_t seed);

    // The manager holding the occlusion texture (may be null); uploads it.
    void setTextures(TextureManager* newTextures);

    // Once per game tick: the precipitation around the camera block, the
    // wind, the boxes and the occlusion texture. Writes the dimension's
    // weather's render rain level.
    void tick(TileSource& region, const TilePos& cameraBlock, int32_t tickCount);
    // Draws the rain and snow boxes around the camera (absolute position).
    void render(const Vec3& camera, float partialTicks, bool fancy);

    // The particles one box of a kind draws at an intensity.
    static int32_t particleCount(float intensity, bool fancy);
    const zge::Mesh& getMesh() const { return mesh; }
    const std::vector<uint32_t>& getOcclusion() const { return occlusion; }

    static constexpr std::array<Layer, kLayerCount> kLayers = {{{0.6f, 0.5f, 0.1f, 0.1f},
                                                                {0.05f, 0.2f, 0.2f, 0.05f},
                                                                {0.0f, 0.0f, 0.0f, 0.0f},
                                                                {0.0f, 0.0f, 0.0f, 0.0f}}};

    float rainIntensity = 0.0f;
    float snowIntensity = 0.0f;
    float rainAmount = 0.0f;
    float snowAmount = 0.0f;
    // The precipitation of the sampled columns, smoothed over ticks.
    float smoothedAmount = 0.0f;
    float time = 0.0f;
    float occlusionTime = -1000.0f;
    TilePos occlusionCenter{0, 0, 0};
    std::array<Box, kLayerCount * kBoxesPerLayer> boxes{};
    // The light-texture colour of a packed light value (as
    // TileSource::getLightColor gives it); the level renderer sets the light
    // texture's. Without it: the brighter of the sky and block levels as a
    // grey.
    std::function<Color(int32_t)> lightColor;
    TextureManager* textures;

private:
    void _build(uint32_t seed);
    void _updateOcclusion(TileSource& region, const TilePos& camera);
    void _setBoxConstants(int32_t layer, int32_t box, float partialTicks, const Vec3& camera);

    zge::Mesh mesh;
    OctaveSimplexNoise windNoise;
    OctaveSimplexNoise wobbleNoise;
    std::vector<uint32_t> occlusion;
    MaterialPtr rainMaterial;
    MaterialPtr snowMaterial;
};
