// Sun, moon, clouds, rain and snow, and the menu panorama.
#include "texgen/Noise.h"
#include "texgen/Pictures.h"
#include "texgen/TerrainTextures.h"

#include <algorithm>
#include <cmath>

namespace texgen {

namespace {

constexpr float kPi = 3.14159265f;

Image sun() {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // A square sun inside a round glow, in keeping with the blocks.
            const float dx = std::abs(x + 0.5f - 16.0f);
            const float dy = std::abs(y + 0.5f - 16.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            // Pixel centres lie at 0.5, 1.5 and so on from the middle, so the square is 14 pixels
            // wide. Only the centres at 6.5 pass 5.5, which makes the rim one pixel thick.
            if (dx < 7.0f && dy < 7.0f) {
                const bool rim = dx > 5.5f || dy > 5.5f;
                img.set(x, y, rim ? rgb(0xffd860) : rgb(0xfff8d0));
            } else if (d < 15.5f) {
                // The glow fades to nothing at 15.5 pixels. Right beside the square, at d about
                // 7.5, a is about 0.35 and the alpha about 69. The test on d keeps the base of
                // pow() positive.
                const float a = std::pow(1.0f - d / 15.5f, 1.6f);
                img.set(x, y, rgba(0xffe890, static_cast<uint8_t>(a * 200.0f)));
            }
        }
    }
    return img;
}

Image moonPhases(uint64_t seed) {
    Image img(128, 64);
    for (int p = 0; p < 8; ++p) {
        const int ox = (p % 4) * 32;
        const int oy = (p / 4) * 32;
        // Phase 0 is the full moon and phase 4, at exactly kPi, the new moon.
        const float phase = static_cast<float>(p) / 8.0f * 2.0f * kPi;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float dx = x + 0.5f - 16.0f;
                const float dy = y + 0.5f - 16.0f;
                const float r = 9.0f;
                if (dx * dx + dy * dy > r * r) {
                    continue;
                }
                const float w = std::sqrt(r * r - dy * dy);
                // cos(phase) * w is where the shadow's edge crosses this row, w being half the
                // disc's width there. At p 0 the whole row is lit, at p 2 the left half, at p 4
                // nothing, so that cell stays empty. From p 5 on the light returns from the right.
                const bool lit = phase <= kPi ? dx < std::cos(phase) * w : dx > -std::cos(phase) * w;
                if (!lit) {
                    continue;
                }
                // Noise and craters use x and y within the cell, not the position on the sheet, so
                // all phases show the same surface. Halving the coordinates gives patches of 2 by
                // 2 pixels.
                float v = 0.85f + 0.15f * hash01(seed, x / 2, y / 2);
                const CellSample c = cellular(seed ^ 3ull, x + 0.5f, y + 0.5f, 8, 32);
                if (c.d1 < 1.6f && c.id % 3 == 0) {
                    v -= 0.2f;
                }
                const uint8_t g = static_cast<uint8_t>(std::clamp(v * 235.0f, 0.0f, 255.0f));
                img.set(ox + x, oy + y, {g, g, static_cast<uint8_t>(std::min(255, g + 12)), 255});
            }
        }
    }
    return img;
}

Image clouds(uint64_t seed) {
    Image img(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float n = fbm(seed, x + 0.5f, y + 0.5f, 256, 32, 4);
            // A hard threshold: each pixel is either solid white or left transparent, which gives
            // the clouds sharp edges.
            if (n > 0.56f) {
                img.set(x, y, rgb(0xffffff));
            }
        }
    }
    return img;
}

Image weather(uint64_t seed) {
    // Snow in the top 16 rows, rain in rows 16 to 79; eight columns of 16
    // pixels are the eight variants.
    Image img(128, 128);
    for (int v = 0; v < 8; ++v) {
        // Each column has its own sequence, so a change to one variant's draws doesn't disturb the
        // others.
        Rng rng(seed ^ static_cast<uint64_t>(v));
        const int ox = v * 16;
        for (int i = 0; i < 3; ++i) {
            // The margins leave room for the flake's arms, which must not reach into the next
            // column or the rain below.
            const int x = ox + rng.range(2, 13);
            const int y = rng.range(2, 13);
            img.set(x, y, rgb(0xffffff));
            img.set(x - 1, y, rgba(0xe8f0ff, 200));
            img.set(x + 1, y, rgba(0xe8f0ff, 200));
            img.set(x, y - 1, rgba(0xe8f0ff, 200));
            img.set(x, y + 1, rgba(0xe8f0ff, 200));
        }
        for (int i = 0; i < 4; ++i) {
            const int x = ox + rng.range(1, 15);
            const int top = 16 + rng.range(0, 40);
            const int len = rng.range(10, 22);
            for (int k = 0; k < len && top + k < 80; ++k) {
                // Alpha climbs from 120 at the top of the streak towards 220, so a drop is
                // strongest at its lower end. With len 10 the last pixel has 120 + 90 = 210.
                img.set(x, top + k, rgba(0xb8c8ff, static_cast<uint8_t>(120 + 100 * k / len)));
            }
        }
    }
    return img;
}

// The menu's cube: faces 0 to 3 look around the horizon, 4 up and 5 down.
Image panoramaFace(uint64_t seed, int face) {
    Image img(256, 256);
    const Rgba zenith = rgb(0x5a8ee0), horizon = rgb(0xc4dcf4);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // u and v run from -1 to 1 across the face, with v turned round because image rows
            // count downwards.
            const float u = (x + 0.5f - 128.0f) / 128.0f;
            const float v = (128.0f - (y + 0.5f)) / 128.0f;
            float dx, dy, dz; // the view direction
            // Each face is a plane at distance 1 from the eye. Neighbours must agree along their
            // shared edge: face 0 at u 1 and face 1 at u -1 both give (1, v, 1). The signs of dz
            // in cases 4 and 5 join those faces to face 0 in the same way.
            switch (face) {
            case 4:
                dx = u;
                dy = 1.0f;
                dz = -v;
                break;
            case 5:
                dx = u;
                dy = -1.0f;
                dz = v;
                break;
            default: {
                const float a = face * kPi / 2.0f;
                dx = std::sin(a) + u * std::cos(a);
                dz = std::cos(a) - u * std::sin(a);
                dy = v;
                break;
            }
            }
            const float flat = std::sqrt(dx * dx + dz * dz);
            const float elevation = std::atan2(dy, flat);
            float az = std::atan2(dx, dz);
            if (az < 0.0f) {
                az += 2.0f * kPi;
            }
            // Profiles along the horizon, stepped like the world's blocks.
            const float step = std::floor(az / (2.0f * kPi) * 240.0f);
            // Squaring the noise flattens low values and leaves a few high peaks. A noise of 0.5
            // gives 0.08 + 0.55 * 0.25, about 0.22 radians.
            const float far = 0.08f + 0.55f * std::pow(fbm(seed, step, 0.5f, 240, 40, 3), 2.0f);
            const float near = 0.02f + 0.16f * fbm(seed ^ 7ull, step, 0.5f, 240, 20, 3);
            const bool tree = hash01(seed ^ 9ull, static_cast<int>(step), 0) < 0.45f;
            Rgba c;
            // The tests go from the nearest layer to the farthest: ground, near hills with trees,
            // far hills, sky. The order is what makes near things hide distant ones.
            if (elevation < -0.02f) {
                // Follows the view ray down to a flat ground and numbers the squares it hits. The
                // lower bound of 0.05 limits how far out the squares go near the horizon.
                const float gx = dx / std::max(0.05f, -dy) * 8.0f;
                const float gz = dz / std::max(0.05f, -dy) * 8.0f;
                const float n =
                    hash01(seed ^ 11ull, static_cast<int>(std::floor(gx)), static_cast<int>(std::floor(gz)));
                c = mix(rgb(0x4a8a30), rgb(0x6aa848), n);
                // Haze: its share is 0.46 just below the horizon and falls to 0 at an elevation of
                // -0.25 radians.
                c = mix(c, rgb(0x8ab0c8), std::clamp(1.0f + elevation * 4.0f, 0.0f, 1.0f) * 0.5f);
            } else if (elevation < near + (tree ? 0.045f : 0.0f)) {
                c = elevation < near ? rgb(0x3f7a2c) : rgb(0x2a5a20);
            } else if (elevation < far) {
                c = mix(rgb(0x7a94a8), rgb(0x9ab0c2), hash01(seed ^ 13ull, static_cast<int>(step), 1) * 0.5f);
            } else {
                const float t = std::clamp(elevation / 1.2f, 0.0f, 1.0f);
                // The square root makes the colour change fastest near the horizon. The zenith
                // colour is reached at 1.2 radians.
                c = mix(horizon, zenith, std::sqrt(t));
                // Keeps the division by dy below away from zero and leaves a band without clouds
                // above the horizon.
                if (dy > 0.1f) {
                    // Flat blocky clouds on a plane above.
                    const float cx = dx / dy * 40.0f;
                    const float cz = dz / dy * 40.0f;
                    const int bx = static_cast<int>(std::floor(cx / 1.5f));
                    const int bz = static_cast<int>(std::floor(cz / 1.5f));
                    // The % operator keeps the sign of a negative number, so 64 is added and the
                    // remainder taken again: -1 becomes 63. Without that, directions with negative
                    // dx or dz would give negative coordinates.
                    if (fbm(seed ^ 17ull, static_cast<float>(((bx % 64) + 64) % 64),
                            static_cast<float>(((bz % 64) + 64) % 64), 64, 8, 2) > 0.58f) {
                        c = mix(c, rgb(0xffffff), 0.85f);
                    }
                }
            }
            img.set(x, y, c);
        }
    }
    return img;
}

} // namespace

void addEnvironmentImages(uint64_t seed, Output& out) {
    addImage(out, "environment/sun.png", sun());
    addImage(out, "environment/moon_phases.png", moonPhases(pictureSeed(seed, "moon")));
    addImage(out, "environment/clouds.png", clouds(pictureSeed(seed, "clouds")));
    addImage(out, "environment/weather.png", weather(pictureSeed(seed, "weather")));
    for (int f = 0; f < 6; ++f) {
        addImage(out, "gui/background/panorama_" + std::to_string(f) + ".png",
                 panoramaFace(pictureSeed(seed, "panorama"), f));
    }
}

} // namespace texgen
