/*
 * Turns a bolt's seed into tube segments and draws each one as a triangle strip of its own. The
 * geometry is rebuilt on every draw from seed and position, so a bolt keeps its shape between
 * frames without stored state. A first pass over the random sequence measures how far the trunk
 * wanders, and the second replays it to place the segments, so both must draw the same numbers in
 * the same order.
 */
#include "client/renderer/entity/LightningBoltRenderer.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "util/Random.h"
#include "world/entity/LightningBolt.h"

namespace {

// The remainder is unsigned, so the result is 0 to n - 1 and _next(random, 11) - 5 is a step of -5
// to 5.
int32_t _next(Random& random, uint32_t n) {
    return static_cast<int32_t>(random._genRandInt32() % n);
}

} // namespace

LightningBoltRenderer::LightningBoltRenderer()
    : lightningMaterial(RenderMaterialGroup::common, "lightning") {}

std::vector<LightningBoltRenderer::Strip> LightningBoltRenderer::buildStrips(int32_t seed,
                                                                             const Vec3& position) {
    const auto seedBits = static_cast<uint32_t>(seed);
    std::array<float, 8> offsetX{};
    std::array<float, 8> offsetZ{};
    Random random(seedBits);
    float x = 0.0f;
    float z = 0.0f;
    for (int h = 7; h >= 0; --h) {
        offsetX[static_cast<size_t>(h)] = x;
        offsetZ[static_cast<size_t>(h)] = z;
        x += static_cast<float>(_next(random, 11) - 5);
        z += static_cast<float>(_next(random, 11) - 5);
    }
    // The drift after all eight steps; starting the trunk at minus this total brings its foot back
    // onto the position.
    const float totalX = x;
    const float totalZ = z;
    static constexpr float kCorners[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    std::vector<Strip> strips;
    for (int layer = 0; layer < 4; ++layer) {
        // Reseeding gives each layer the same path, so the four nest around one another.
        random = Random(seedBits);
        for (int p = 0; p < 3; ++p) {
            // The trunk runs from height 7 to 0, the branches from 6 to 4 and 5 to 3, each
            // starting on the trunk.
            const int top = p == 0 ? 7 : 7 - p;
            const int bottom = p == 0 ? 0 : top - 2;
            float x0 = offsetX[static_cast<size_t>(top)] - totalX;
            float z0 = offsetZ[static_cast<size_t>(top)] - totalZ;
            for (int h = top; h >= bottom; --h) {
                const float x1 = x0;
                const float z1 = z0;
                if (p == 0) {
                    x0 += static_cast<float>(_next(random, 11) - 5);
                    z0 += static_cast<float>(_next(random, 11) - 5);
                } else {
                    x0 += static_cast<float>(_next(random, 31) - 15);
                    z0 += static_cast<float>(_next(random, 31) - 15);
                }
                float w1 = 0.1f + static_cast<float>(layer) * 0.2f;
                float w2 = w1;
                // Only the trunk tapers: in layer 0, segment 7 narrows from 0.17 to 0.16, the top
                // width of segment 6.
                if (p == 0) {
                    w1 *= static_cast<float>(h) * 0.1f + 1.0f;
                    w2 *= static_cast<float>(h - 1) * 0.1f + 1.0f;
                }
                Strip strip;
                for (size_t c = 0; c < 5; ++c) {
                    const float cx = kCorners[c][0];
                    const float cz = kCorners[c][1];
                    // Even entries are the lower ring, odd ones the upper; the fifth corner
                    // repeats the first and closes the tube.
                    strip[c * 2] =
                        Vec3(position.x + 0.5f + cx * w2 + x0, position.y + static_cast<float>(h) * 16.0f,
                             position.z + 0.5f + cz * w2 + z0);
                    strip[c * 2 + 1] =
                        Vec3(position.x + 0.5f + cx * w1 + x1, position.y + static_cast<float>(h + 1) * 16.0f,
                             position.z + 0.5f + cz * w1 + z1);
                }
                strips.push_back(strip);
            }
        }
    }
    return strips;
}

void LightningBoltRenderer::render(Entity& entity, const Vec3& position, float, float) {
    if (entity.getEntityTypeId() != LightningBolt::kType) {
        return;
    }
    Tessellator& t = Tessellator::instance;
    for (const Strip& strip : buildStrips(static_cast<LightningBolt&>(entity).seed, position)) {
        t.begin(zge::PrimitiveMode::TriangleStrip, 10);
        t.color(0.45f, 0.45f, 0.5f, 0.3f);
        for (const Vec3& v : strip) {
            t.vertex(v.x, v.y, v.z);
        }
        t.draw(lightningMaterial);
    }
}
