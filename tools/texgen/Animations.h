#pragma once

#include "texgen/Image.h"

#include <cstdint>
#include <vector>

namespace texgen {

// Frames of the animated tiles, made by running the same small cellular
// simulations that animate them in the game (from our own random source),
// so that the still pictures match what the animation draws.

// `count` consecutive 16 by 16 flame frames after `warmup` steps.
std::vector<Image> fireFrames(uint64_t seed, int count, int warmup = 40);
// Water after `ticks` steps; flowing water streams downwards.
Image waterFrame(uint64_t seed, bool flowing, int ticks = 60);
// Lava after `ticks` steps; flowing lava scrolls down a row every 3 ticks.
Image lavaFrame(uint64_t seed, bool flowing, int ticks = 60);
// A swirl turning through `count` frames.
std::vector<Image> portalFrames(uint64_t seed, int count);
// The 16 by 16 picture tiled 2 by 2 into 32 by 32.
Image tile2x2(const Image& frame);

} // namespace texgen
