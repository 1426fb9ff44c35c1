#pragma once

#include "texgen/Image.h"

#include <cstdint>
#include <vector>

namespace texgen {

// A ramp of colours from dark to light; noise values pick from it, which
// gives the stepped look of hand-made pixel art.
using Ramp = std::vector<Rgba>;

// n colours from dark to light, evenly mixed.
Ramp makeRamp(uint32_t dark, uint32_t light, int n = 5);
// Colour of v (0..1, clamped) in the ramp.
Rgba pick(const Ramp& ramp, float v);
// Every colour of the ramp scaled by f.
Ramp shadeRamp(const Ramp& ramp, float f);
// The ramp as greys of the same brightness (for textures the game tints).
Ramp greyRamp(const Ramp& ramp);

// The painters below make square tiles of `size` pixels that repeat
// seamlessly. Seeds select the noise; the same seed gives the same tile.

// Blotchy noise: fbm with the given base cell, stretched by contrast around
// the middle, plus per-pixel jitter.
Image noiseTile(uint64_t seed, const Ramp& ramp, int cell = 4, float contrast = 1.4f, float jitter = 0.12f,
                int size = 16);
// Sprinkles single pixels of c with the given density (0..1).
void speckle(Image& image, uint64_t seed, float density, Rgba c);
// Like speckle, but each dot is shaded from the pixel below it.
void speckleShade(Image& image, uint64_t seed, float density, float factor);
// Rounded stones of cellular noise, each with its own shade, lit from the
// top left, with mortar in the gaps.
Image cobble(uint64_t seed, const Ramp& stone, Rgba mortar, int cell = 6, int size = 16);
// Courses of bricks bw by bh pixels (mortar included), every other course
// shifted by half a brick.
Image bricks(uint64_t seed, const Ramp& brick, Rgba mortar, int bw, int bh, int size = 16);
// Four horizontal boards with grain, seams and offset ends.
Image planks(uint64_t seed, const Ramp& wood);
// Vertical bark: stripes and furrows.
Image bark(uint64_t seed, const Ramp& wood, float furrows = 0.5f);
// A log end: growth rings inside a bark rim.
Image logEnd(uint64_t seed, const Ramp& rings, const Ramp& rim);
// Foliage clusters; with holes the gaps are transparent, else dark.
Image leaves(uint64_t seed, const Ramp& ramp, bool holes, bool needles);
// Ore clusters of the ramp's colours set into the base image.
void oreFlecks(Image& image, uint64_t seed, const Ramp& ore, int clusters, int minSize = 3, int maxSize = 6);
// A storage block of refined material: bevelled frame and inner pattern.
enum class BlockStyle {
    Ingot,
    Gem,
    Dust,
    Coal,
};
Image storageBlock(uint64_t seed, const Ramp& ramp, BlockStyle style);
// Knitted cloth tinted by c.
Image wool(uint64_t seed, Rgba c);
// A frame: top and left edges lit, bottom and right edges darkened.
void bevelFrame(Image& image, Rect r, float light, float dark);
// Pixels of the image scaled toward c by t, where a mask noise exceeds the
// threshold (moss, rust, stains).
void overlayNoise(Image& image, uint64_t seed, Rgba c, float threshold, int cell = 4);

} // namespace texgen
