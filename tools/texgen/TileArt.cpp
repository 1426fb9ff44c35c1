/*
 * Paints small pixel-art tiles from seeded noise. Most painters work out a brightness v for a
 * pixel from its position and some hashes, then let pick turn it into one step of a colour ramp.
 * Others change a picture that is already there, reading its present colours, so they have to run
 * after the base is painted and their order affects the result. Nothing is remembered between
 * calls: the seed and the arguments decide the tile. Within a painter the seed is XORed with
 * different constants so that separate effects do not follow the same noise.
 */
#include "texgen/TileArt.h"

#include "texgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace texgen {

Ramp makeRamp(uint32_t dark, uint32_t light, int n) {
    Ramp out;
    for (int i = 0; i < n; ++i) {
        // The end colours are both included: n = 5 mixes at 0, 0.25, 0.5, 0.75 and 1. A single
        // colour would divide by zero, so n = 1 yields just the dark one.
        out.push_back(
            mix(rgb(dark), rgb(light), n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1)));
    }
    return out;
}

// Splits 0..1 into equal bands, one per colour. With five colours, 0.5 gives floor(2.5) = 2, the
// middle one; 1.0 gives 5 and is clamped to 4, and -0.1 gives -1 and is clamped to 0. Painters
// rely on this clamping when they add light or shadow to v. The ramp must not be empty.
Rgba pick(const Ramp& ramp, float v) {
    const int n = static_cast<int>(ramp.size());
    const int i = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(n))), 0, n - 1);
    return ramp[static_cast<size_t>(i)];
}

Ramp shadeRamp(const Ramp& ramp, float f) {
    Ramp out;
    for (const Rgba c : ramp) {
        out.push_back(shade(c, f));
    }
    return out;
}

Ramp greyRamp(const Ramp& ramp) {
    Ramp out;
    for (const Rgba c : ramp) {
        out.push_back(grey(c));
    }
    return out;
}

Image noiseTile(uint64_t seed, const Ramp& ramp, int cell, float contrast, float jitter, int size) {
    Image out(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float v = fbm(seed, x + 0.5f, y + 0.5f, size, cell, 3);
            // Contrast stretches the noise around 0.5: at 1.4, a value of 0.8 becomes 0.92. The
            // factor 2 makes jitter the largest shift in either direction, since the centred hash
            // spans only half a unit each way.
            v = (v - 0.5f) * contrast + 0.5f + (hash01(seed ^ 0x1234ull, x, y) - 0.5f) * jitter * 2.0f;
            out.set(x, y, pick(ramp, v));
        }
    }
    return out;
}

void speckle(Image& image, uint64_t seed, float density, Rgba c) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The constant differs from the one in speckleShade, so using both with one seed does
            // not simply hit the same pixels twice.
            if (hash01(seed ^ 0x5151ull, x, y) < density) {
                image.blend(x, y, c);
            }
        }
    }
}

void speckleShade(Image& image, uint64_t seed, float density, float factor) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (hash01(seed ^ 0x6262ull, x, y) < density) {
                image.set(x, y, shade(image.get(x, y), factor));
            }
        }
    }
}

// Needs two passes, because the shading of a stone pixel looks at its right and lower neighbours,
// whose edge state must already be known. The edge image serves as a mask: nonzero alpha means
// mortar.
Image cobble(uint64_t seed, const Ramp& stone, Rgba mortar, int cell, int size) {
    Image edge(size, size);
    Image out(size, size);
    std::vector<uint32_t> ids(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const CellSample s = cellular(seed, x + 0.5f, y + 0.5f, cell, size);
            ids[static_cast<size_t>(y * size + x)] = s.id;
            // Where the two distances are nearly equal, the pixel lies about midway between two
            // stones and becomes mortar. A larger limit widens the joints.
            edge.set(x, y, s.d2 - s.d1 < 1.1f ? rgb(0xFFFFFF) : kClear);
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (edge.get(x, y).a != 0) {
                out.set(x, y, mortar);
                continue;
            }
            const uint32_t id = ids[static_cast<size_t>(y * size + x)];
            // One id gives one base shade between 0.3 and 0.75 for the whole stone: id 1500 leaves
            // 503, so v is about 0.53.
            float v = 0.3f + 0.45f * static_cast<float>(id % 997) / 997.0f;
            v += (hash01(seed ^ 0x99ull, x, y) - 0.5f) * 0.18f;
            // The wrapped lookup lets stones cut by the tile border be lit as if the next tile
            // were there. Light wins where a pixel has mortar on both sides, as in a stone one
            // pixel wide.
            if (edge.getWrapped(x - 1, y).a != 0 || edge.getWrapped(x, y - 1).a != 0) {
                v += 0.25f;
            } else if (edge.getWrapped(x + 1, y).a != 0 || edge.getWrapped(x, y + 1).a != 0) {
                v -= 0.22f;
            }
            out.set(x, y, pick(stone, v));
        }
    }
    return out;
}

// The mortar belongs to the brick cell: its left column and bottom row, leaving a face of bw - 1
// by bh - 1. With bw = 8 and bh = 4, joints stand at x = 0 and 8 in even courses and at 4 and 12
// in odd ones. For joints to meet across tiles, size should be a multiple of bw and hold an even
// number of courses.
Image bricks(uint64_t seed, const Ramp& brick, Rgba mortar, int bw, int bh, int size) {
    Image out(size, size);
    for (int y = 0; y < size; ++y) {
        const int course = y / bh;
        const int shift = (course % 2) * (bw / 2);
        for (int x = 0; x < size; ++x) {
            const int bx = x + shift;
            const int col = bx / bw;
            const int ix = bx % bw;
            const int iy = y % bh;
            if (iy == bh - 1 || ix == 0) {
                out.set(x, y, mortar);
                continue;
            }
            float v = 0.35f + 0.3f * hash01(seed, (col % (size / bw + 1)), course);
            v += (hash01(seed ^ 0x77ull, x, y) - 0.5f) * 0.3f;
            if (iy == 0) {
                v += 0.2f;
            } else if (iy == bh - 2) {
                v -= 0.15f;
            }
            out.set(x, y, pick(brick, v));
        }
    }
    return out;
}

Image planks(uint64_t seed, const Ramp& wood) {
    Image out(16, 16);
    for (int board = 0; board < 4; ++board) {
        const float base = 0.35f + 0.3f * hash01(seed, board, 0);
        const int joint = static_cast<int>(hash01(seed, board, 1) * 16.0f);
        for (int iy = 0; iy < 4; ++iy) {
            const int y = board * 4 + iy;
            for (int x = 0; x < 16; ++x) {
                // Sampling x at a quarter and y at double step makes the noise change slowly along
                // the board and quickly across it, which gives lengthwise grain.
                float v = base + (valueNoise(seed ^ 0x31ull, x * 0.25f, y * 2.0f, 2, 8) - 0.5f) * 0.45f;
                v += (hash01(seed ^ 0x32ull, x, y) - 0.5f) * 0.1f;
                // The seam and the joint replace v instead of adding to it, so they must come
                // after the grain. With a ramp of five, 0.05 and 0.12 both pick the darkest
                // colour.
                if (iy == 3) {
                    v = 0.05f;
                } else if (iy == 0) {
                    v += 0.12f;
                }
                if (x == joint && iy != 3) {
                    v = 0.12f;
                }
                out.set(x, y, pick(wood, v));
            }
        }
    }
    return out;
}

Image bark(uint64_t seed, const Ramp& wood, float furrows) {
    Image out(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The scaling is the reverse of the one in planks: fast across, slow downwards, hence
            // upright streaks. A second noise decides where furrows lie, and furrows scales its
            // limit, so 0 cuts none.
            float v = valueNoise(seed, x * 2.0f, y * 0.25f, 2, 32);
            v += (hash01(seed ^ 0x41ull, x, y) - 0.5f) * 0.25f;
            const float f = valueNoise(seed ^ 0x42ull, x * 2.0f, y * 0.5f, 4, 32);
            if (f < furrows * 0.45f) {
                v -= 0.45f;
            }
            out.set(x, y, pick(wood, v));
        }
    }
    return out;
}

Image logEnd(uint64_t seed, const Ramp& rings, const Ramp& rim) {
    Image out(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = x - 7.5f;
            const float dy = y - 7.5f;
            // The larger of the two distances makes the rim square. Columns and rows 0 and 15 are
            // 7.5 from the middle and the next ones 6.5, so the rim is exactly one pixel wide.
            if (std::max(std::abs(dx), std::abs(dy)) > 6.6f) {
                out.set(x, y, pick(rim, 0.3f + 0.5f * hash01(seed, x, y)));
                continue;
            }
            const float d = std::sqrt(dx * dx + dy * dy) + (hash01(seed ^ 3ull, x, y) - 0.5f) * 0.7f;
            // Rings repeat every two pixels of distance, and the first 0.3 of each period is dark:
            // d = 4.4 gives 0.2 and is darkened, d = 5 gives 0.5 and is not. The jitter in d makes
            // the rings uneven.
            const float ring = std::fmod(d / 2.0f, 1.0f);
            float v = 0.55f + (hash01(seed ^ 5ull, x, y) - 0.5f) * 0.2f;
            if (ring < 0.3f) {
                v -= 0.35f;
            }
            // Only the four middle pixels, about 0.71 from the centre, can get below 1; the next
            // ones stay above 1.2 even with full jitter.
            if (d < 1.0f) {
                v -= 0.2f;
            }
            out.set(x, y, pick(rings, v));
        }
    }
    return out;
}

// Needles follow slanted lines, dark where d is 0, and gaps open only on those lines. Broad leaves
// use cells that darken away from their centre, with gaps along the cell borders. The choice of
// gaps does not depend on holes, so the transparent and the opaque version match pixel for pixel
// outside them.
Image leaves(uint64_t seed, const Ramp& ramp, bool holes, bool needles) {
    Image out(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float v;
            bool gap;
            if (needles) {
                const int d = (x + y * 2) % 5;
                v = 0.35f + 0.4f * hash01(seed, (x + y) / 3, y / 2) - (d == 0 ? 0.3f : 0.0f);
                gap = hash01(seed ^ 8ull, x, y) < 0.18f && d == 0;
            } else {
                const CellSample s = cellular(seed, x + 0.5f, y + 0.5f, 4, 16);
                v = 0.25f + 0.55f * static_cast<float>(s.id % 101) / 101.0f - s.d1 * 0.06f;
                gap = s.d2 - s.d1 < 0.9f && hash01(seed ^ 9ull, x, y) < 0.75f;
            }
            v += (hash01(seed ^ 0x43ull, x, y) - 0.5f) * 0.2f;
            if (gap) {
                out.set(x, y, holes ? kClear : pick(ramp, 0.0f));
            } else {
                out.set(x, y, pick(ramp, v));
            }
        }
    }
    return out;
}

void oreFlecks(Image& image, uint64_t seed, const Ramp& ore, int clusters, int minSize, int maxSize) {
    // Small compact nuggets spread over the tile, none touching another.
    static const std::vector<std::vector<int>> kShapes = {
        {0, 0, 1, 0, 0, 1, 1, 1},
        {0, 0, 1, 0, 2, 0, 1, 1},
        {1, 0, 0, 1, 1, 1, 2, 1, 1, 2},
        {0, 0, 1, 0, 1, 1, 2, 1},
        {0, 0, 0, 1, 1, 1},
        {0, 0, 1, 0, 2, 0, 0, 1, 1, 1, 2, 1},
        {1, 0, 2, 0, 0, 1, 1, 1, 2, 1},
        {0, 0, 1, 0, 1, 1, 1, 2, 2, 2},
    };
    Rng rng(seed);
    Image mask(image.width(), image.height());
    int placed = 0;
    // Rejected shapes and blocked positions use up attempts too. The limit ends the search on a
    // crowded tile, which may then hold fewer clusters than asked for.
    for (int attempt = 0; attempt < 200 && placed < clusters; ++attempt) {
        const std::vector<int>& shape =
            kShapes[static_cast<size_t>(rng.range(0, static_cast<int>(kShapes.size())))];
        const int n = static_cast<int>(shape.size()) / 2;
        if (n < minSize - 1 || n > maxSize) {
            continue;
        }
        // The margin keeps nuggets off the border: on a 16 pixel tile they stay within 1 to 14,
        // which leaves room for the shadow at the right and bottom.
        const int ox = rng.range(1, image.width() - 3);
        const int oy = rng.range(1, image.height() - 3);
        bool clear = true;
        for (int i = 0; i < n && clear; ++i) {
            const int x = ox + shape[static_cast<size_t>(2 * i)];
            const int y = oy + shape[static_cast<size_t>(2 * i + 1)];
            // Checking the eight neighbours as well keeps an empty pixel between nuggets,
            // diagonals included.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (mask.get(x + dx, y + dy).a != 0) {
                        clear = false;
                    }
                }
            }
        }
        if (!clear) {
            continue;
        }
        for (int i = 0; i < n; ++i) {
            // Alpha marks the pixel as taken and must not be zero. With at most 200 attempts,
            // placed + 1 fits the byte without wrapping.
            mask.set(ox + shape[static_cast<size_t>(2 * i)], oy + shape[static_cast<size_t>(2 * i + 1)],
                     rgba(0xFFFFFF, static_cast<uint8_t>(placed + 1)));
        }
        ++placed;
    }
    const Image before = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (mask.get(x, y).a != 0) {
                float v = 0.5f + 0.2f * hash01(seed ^ 0x11ull, x, y);
                // In a 2 by 2 nugget the top left pixel becomes bright, the bottom right one dark,
                // and the other two stay at the middle value. Base pixels just right of or below a
                // nugget are darkened, so it seems to stand out.
                if (mask.get(x - 1, y).a == 0 && mask.get(x, y - 1).a == 0) {
                    v = 0.95f;
                } else if (mask.get(x + 1, y).a == 0 && mask.get(x, y + 1).a == 0) {
                    v = 0.15f;
                }
                image.set(x, y, pick(ore, v));
            } else if (mask.get(x - 1, y).a != 0 || mask.get(x, y - 1).a != 0) {
                image.set(x, y, shade(before.get(x, y), 0.62f));
            }
        }
    }
}

Image storageBlock(uint64_t seed, const Ramp& ramp, BlockStyle style) {
    Image out(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float v = 0.55f + (hash01(seed, x, y) - 0.5f) * 0.12f;
            // Ingot builds on the light grain set above, while the other styles overwrite v with
            // their own pattern.
            switch (style) {
            case BlockStyle::Ingot:
                // Two rows of plates with a seam between them.
                if (y == 7 || y == 8) {
                    v = y == 7 ? 0.3f : 0.75f;
                }
                if ((x + y) % 11 == 0 && y > 1 && y < 14) {
                    v += 0.25f;
                }
                break;
            case BlockStyle::Gem: {
                // Counts steps from (8, 8), so equal values form diamonds; dividing by 3 gives
                // bands three steps wide that alternate between 0.4 and 0.65.
                const int d = std::abs(x - 8) + std::abs(y - 8);
                v = 0.4f + 0.25f * static_cast<float>((d / 3) % 2);
                if (x == y || x == 15 - y) {
                    v += 0.2f;
                }
                break;
            }
            case BlockStyle::Dust:
                v = 0.25f + 0.6f * fbm(seed ^ 2ull, x + 0.5f, y + 0.5f, 16, 4, 3) +
                    (hash01(seed ^ 4ull, x, y) - 0.5f) * 0.3f;
                break;
            case BlockStyle::Coal: v = 0.2f + 0.6f * fbm(seed ^ 6ull, x + 0.5f, y + 0.5f, 16, 4, 3); break;
            }
            out.set(x, y, pick(ramp, v));
        }
    }
    bevelFrame(out, {0, 0, 16, 16}, 1.3f, 0.65f);
    // The inner frame covers the ring just inside the outer one, so no pixel is shaded by both.
    if (style != BlockStyle::Dust && style != BlockStyle::Coal) {
        bevelFrame(out, {1, 1, 14, 14}, 1.12f, 0.85f);
    }
    return out;
}

Image wool(uint64_t seed, Rgba c) {
    Image out(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Columns go in pairs that move on with each row. The pattern repeats after eight
            // pixels in both directions, so it fits a 16 pixel tile without a break.
            const int stitch = ((x + (y / 2) * 2) / 2 + y) % 4;
            float f = stitch == 0 ? 0.8f : (stitch == 2 ? 1.06f : 0.95f);
            f += (hash01(seed, x, y) - 0.5f) * 0.1f;
            f += (fbm(seed ^ 1ull, x + 0.5f, y + 0.5f, 16, 8, 2) - 0.5f) * 0.15f;
            out.set(x, y, shade(c, f));
        }
    }
    return out;
}

void bevelFrame(Image& image, Rect r, float light, float dark) {
    for (int x = r.x; x < r.x + r.w; ++x) {
        image.set(x, r.y, shade(image.get(x, r.y), light));
        image.set(x, r.y + r.h - 1, shade(image.get(x, r.y + r.h - 1), dark));
    }
    // The corners were done by the rows above. Starting one lower and ending one earlier keeps
    // them from being shaded twice.
    for (int y = r.y + 1; y < r.y + r.h - 1; ++y) {
        image.set(r.x, y, shade(image.get(r.x, y), light));
        image.set(r.x + r.w - 1, y, shade(image.get(r.x + r.w - 1, y), dark));
    }
}

void overlayNoise(Image& image, uint64_t seed, Rgba c, float threshold, int cell) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const float v = fbm(seed, x + 0.5f, y + 0.5f, image.width(), cell, 3) +
                            (hash01(seed ^ 0x13ull, x, y) - 0.5f) * 0.2f;
            if (v > threshold) {
                // The stain starts at 0.45 strength right at the threshold, giving it a visible
                // edge, and is full about 0.09 above it. With a threshold of 0.55, v = 0.6 gives
                // 0.75.
                const float t = std::min(1.0f, (v - threshold) * 6.0f + 0.45f);
                const Rgba base = image.get(x, y);
                // Restoring the alpha of the base keeps transparent pixels transparent under the
                // stain.
                image.set(x, y, withAlpha(mix(base, c, t), base.a));
            }
        }
    }
}

} // namespace texgen
