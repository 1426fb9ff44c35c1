// Stone, bricks, ores and storage blocks.
#include "texgen/Noise.h"
#include "texgen/TerrainTextures.h"
#include "texgen/TileArt.h"

#include <cmath>
#include <cstdlib>

namespace texgen {

namespace {

// Five-step ramps from dark to light, kept here because several pictures share them: kStone feeds
// the plain stone, cobblestone, stone bricks and ore backgrounds, so changing one value shifts all
// of those together. The order matters, since code below picks single steps by index, such as
// kSandstone[2] for the middle tone.
const Ramp kStone = {rgb(0x616161), rgb(0x6f6f6f), rgb(0x7c7c7c), rgb(0x898989), rgb(0x979797)};
const Ramp kSmooth = {rgb(0x8c8c8c), rgb(0x999999), rgb(0xa4a4a4), rgb(0xafafaf), rgb(0xbababa)};
const Ramp kSandstone = {rgb(0xbfa973), rgb(0xcab57f), rgb(0xd4c08b), rgb(0xdcc996), rgb(0xe5d4a3)};
const Ramp kQuartz = {rgb(0xd3ccc1), rgb(0xddd7ce), rgb(0xe6e1d9), rgb(0xeeebe4), rgb(0xf7f5f0)};
const Ramp kNetherrack = {rgb(0x4b1818), rgb(0x5f2020), rgb(0x6f2828), rgb(0x7f3030), rgb(0x8f3a38)};

Image stone(uint64_t seed) {
    Image img = noiseTile(seed, kStone, 4, 1.9f, 0.22f);
    // Each pass XORs the seed with a different constant, so the dark and light specks do not
    // repeat each other's pattern or that of the base noise.
    speckleShade(img, seed ^ 0x5Eull, 0.07f, 0.8f);
    speckleShade(img, seed ^ 0x5Full, 0.05f, 1.15f);
    return img;
}

// Works on a copy, so the rough picture stays usable as its own variant. The target tone is the
// one pixel at (8, 8) of rough, and whatever colour noise or speckles left there sets the tone of
// the whole tile. The hash varies the pull per pixel, which keeps some grain in the surface.
Image polished(const Image& rough, uint64_t seed) {
    Image img = rough;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Softer: each pixel pulled towards the image's middle tone.
            const Rgba c = img.get(x, y);
            img.set(x, y, mix(c, rough.get(8, 8), 0.35f + 0.2f * hash01(seed, x, y)));
        }
    }
    // The bevel comes after the softening; done earlier, its edges would be pulled towards the
    // middle tone as well.
    bevelFrame(img, {0, 0, 16, 16}, 1.18f, 0.75f);
    return img;
}

// Walks downwards from a random start near the top, painting one pixel per row and drifting
// sideways by a random step. It paints at most steps pixels: a start at row 3 with 12 steps covers
// rows 3 to 14. The start column, start row and drifts come from one generator in sequence, so
// reordering the draws changes every crack.
void crack(Image& img, uint64_t seed, int steps, Rgba c) {
    Rng rng(seed);
    int x = rng.range(2, 14);
    int y = rng.range(0, 4);
    for (int i = 0; i < steps; ++i) {
        img.set(x, y, c);
        y += 1;
        x += rng.range(-1, 2);
        // Leaves before the next set could address row 16, which lies below the tile. Only x is
        // clamped, so a crack that meets a side runs along it.
        if (y >= 16) {
            break;
        }
        x = std::max(0, std::min(15, x));
    }
}

Image stoneBricks(uint64_t seed) {
    return bricks(seed, kStone, rgb(0x4b4b4b), 16, 8);
}

// Builds nested squares from the outside in: a bevel on the tile edge, a groove two pixels in,
// then a second bevel three pixels in. The inner bevel swaps the order of its factors, below 1
// first and above 1 second, so its shading runs opposite to the outer one. The ellipse is centred
// on 7.5, the midpoint of pixels 0 to 15.
Image chiseled(uint64_t seed, const Ramp& ramp, Rgba groove) {
    Image img = noiseTile(seed, ramp, 4, 0.8f, 0.15f);
    bevelFrame(img, {0, 0, 16, 16}, 1.2f, 0.7f);
    img.frame({2, 2, 12, 12}, groove);
    bevelFrame(img, {3, 3, 10, 10}, 0.85f, 1.15f);
    img.ellipse(7.5f, 7.5f, 3.4f, 3.4f, groove);
    img.set(7, 7, groove);
    img.set(8, 8, groove);
    return img;
}

// Kind 0 is the layered face with two straight lines, a wavy one and specks. Other kinds get two
// bands at rows 2 and 13 instead, and kind 1 adds a carving on top of them.
Image sandstoneSide(uint64_t seed, int kind) {
    Image img = noiseTile(seed, kSandstone, 4, 0.9f, 0.18f);
    for (int x = 0; x < 16; ++x) {
        img.set(x, 0, shade(img.get(x, 0), 1.12f));
        img.set(x, 15, shade(img.get(x, 15), 0.8f));
        if (kind == 0) {
            img.set(x, 3, shade(img.get(x, 3), 0.82f));
            // The sine is rounded to -1, 0 or 1, so the line stays on rows 7 to 9 and never meets
            // the lines at 3 and 12. The hash uses fixed coordinates, giving one phase per
            // picture; a hash per x would break the wave up. With phase 0, x = 0 gives row 8, x =
            // 2 row 9 and x = 6 row 7.
            const int wave = 8 + static_cast<int>(std::round(std::sin(x * 0.8f + hash01(seed, 0, 0) * 6.0f)));
            img.set(x, wave, shade(img.get(x, wave), 0.88f));
            img.set(x, 12, shade(img.get(x, 12), 0.85f));
        } else {
            img.set(x, 2, shade(img.get(x, 2), 0.8f));
            img.set(x, 13, shade(img.get(x, 13), 0.8f));
        }
    }
    if (kind == 0) {
        speckleShade(img, seed ^ 1ull, 0.08f, 0.9f);
    }
    if (kind == 1) {
        // A carved sun between two bands.
        const Rgba groove = shade(kSandstone[2], 0.7f);
        img.ellipse(7.5f, 7.5f, 2.6f, 2.6f, groove);
        for (int i = 0; i < 4; ++i) {
            img.set(7 + (i % 2), 3 + (i / 2) * 10, groove);
        }
        img.set(3, 7, groove);
        img.set(3, 8, groove);
        img.set(12, 7, groove);
        img.set(12, 8, groove);
        img.set(4, 4, groove);
        img.set(11, 4, groove);
        img.set(4, 11, groove);
        img.set(11, 11, groove);
    }
    return img;
}

// The shaded columns run the full height without variation, so they line up when pillars are
// stacked.
Image quartzPillarSide(uint64_t seed) {
    Image img = noiseTile(seed, kQuartz, 8, 0.6f, 0.12f);
    for (int y = 0; y < 16; ++y) {
        img.set(0, y, shade(img.get(0, y), 1.05f));
        img.set(1, y, shade(img.get(1, y), 0.86f));
        img.set(14, y, shade(img.get(14, y), 1.05f));
        img.set(15, y, shade(img.get(15, y), 0.84f));
        img.set(5, y, shade(img.get(5, y), 0.92f));
        img.set(10, y, shade(img.get(10, y), 0.92f));
    }
    return img;
}

Image quartzRings(uint64_t seed) {
    Image img = noiseTile(seed, kQuartz, 8, 0.6f, 0.12f);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Square distance from the centre. Doubling the coordinates keeps the centre at 7.5 in
            // whole numbers, and the halving yields 0 to 7. Along the middle row, x = 0 gives 7, x
            // = 3 gives 4 and x = 6 gives 1, so the rings fall on the border, three pixels in and
            // six pixels in.
            const int d = std::max(std::abs(2 * x - 15), std::abs(2 * y - 15)) / 2;
            if (d == 7 || d == 4 || d == 1) {
                img.set(x, y, shade(img.get(x, y), 0.86f));
            }
        }
    }
    return img;
}

Image oreIn(const Image& base, uint64_t seed, const Ramp& ore, int clusters) {
    Image img = base;
    oreFlecks(img, seed, ore, clusters);
    return img;
}

Image glowstone(uint64_t seed) {
    Image img(16, 16);
    const Ramp r = {rgb(0x7a4d1c), rgb(0xad7529), rgb(0xd6a040), rgb(0xf1c963), rgb(0xfff2b0)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const CellSample s = cellular(seed, x + 0.5f, y + 0.5f, 5, 15);
            // Brightness falls with the distance to the nearest cell point, plus a little grain
            // per pixel: d1 = 2 with a hash of 0.5 gives 0.56. The sum can pass 1, as d1 = 0 with
            // a hash of 0.9 gives 1.08, so pick has to cope with values outside 0 to 1.
            float v = 1.0f - s.d1 * 0.22f + (hash01(seed, x, y) - 0.5f) * 0.2f;
            // Where the two nearest points are almost equally far away, the pixel lies on a seam
            // between cells. Replacing v after the grain was added keeps the seams evenly dark.
            if (s.d2 - s.d1 < 0.7f) {
                v = 0.05f;
            }
            img.set(x, y, pick(r, v));
        }
    }
    return img;
}

} // namespace

// Builds each picture and stores it in out under its name, which is also repeated inside the
// entry; keep the two equal. An entry's images form an ordered list of variants, so inserting or
// moving one renumbers those after it.
void addStoneTextures(uint64_t seed, EntryMap& out) {
    // Derives a seed from the global seed, a picture name and a number. Using a new number for
    // each extra layer keeps its pattern apart from the base, while repeating a pair on purpose
    // reproduces the same base.
    auto s = [&](const char* name, int v = 0) { return pictureSeed(seed, name, v); };

    const Image plain = stone(s("stone"));
    Image granite =
        noiseTile(s("stone", 1), {rgb(0x81544a), rgb(0x926150), rgb(0x9f6d5b), rgb(0xac7a68), rgb(0xba8977)},
                  2, 1.3f, 0.25f);
    speckle(granite, s("stone", 11), 0.07f, rgb(0xd2a393));
    speckle(granite, s("stone", 12), 0.04f, rgb(0x5c3a32));
    Image diorite =
        noiseTile(s("stone", 3), {rgb(0xa6a6a6), rgb(0xb9b9b9), rgb(0xc8c8c8), rgb(0xd5d5d5), rgb(0xe3e3e3)},
                  2, 1.2f, 0.25f);
    speckle(diorite, s("stone", 13), 0.09f, rgb(0x6f6f6f));
    Image andesite =
        noiseTile(s("stone", 5), {rgb(0x6c6d6c), rgb(0x7b7c7b), rgb(0x888988), rgb(0x949594), rgb(0xa1a2a1)},
                  2, 1.5f, 0.3f);
    // The seed numbers 1 to 6 match the positions in this list; the speckle layers use 11 to 13 to
    // stay clear of them. Granite and diorite are polished after speckling, so their specks show
    // through in softened form.
    out["stone"] = {"stone",
                    {plain, granite, polished(granite, s("stone", 2)), diorite,
                     polished(diorite, s("stone", 4)), andesite, polished(andesite, s("stone", 6))}};

    // The variable hides the function of the same name, already within its own initialiser, so
    // both calls need the texgen:: prefix.
    const Image cobble = texgen::cobble(s("cobblestone"), kStone, rgb(0x454545), 6);
    out["cobblestone"] = {"cobblestone", {cobble}};
    Image mossy = texgen::cobble(s("cobblestone_mossy"), kStone, rgb(0x454545), 6);
    overlayNoise(mossy, s("cobblestone_mossy", 1), rgb(0x4f7a34), 0.56f);
    out["cobblestone_mossy"] = {"cobblestone_mossy", {mossy}};

    const Image bricksDefault = stoneBricks(s("stonebrick"));
    // Same seed as the default bricks, so the moss, and the cracks below, lie over an identical
    // brick layout.
    Image bricksMossy = stoneBricks(s("stonebrick"));
    overlayNoise(bricksMossy, s("stonebrick", 1), rgb(0x4f7a34), 0.58f);
    Image bricksCracked = stoneBricks(s("stonebrick"));
    crack(bricksCracked, s("stonebrick", 2), 12, rgb(0x3a3a3a));
    crack(bricksCracked, s("stonebrick", 22), 7, rgb(0x3a3a3a));
    out["stonebrick"] = {
        "stonebrick",
        {bricksDefault, bricksMossy, bricksCracked, chiseled(s("stonebrick", 3), kStone, rgb(0x4b4b4b))}};

    Image slabTop = noiseTile(s("stone_slab"), kSmooth, 8, 0.6f, 0.1f);
    slabTop.frame({0, 0, 16, 16}, rgb(0x6a6a6a));
    Image slabSide = noiseTile(s("stone_slab", 1), kSmooth, 8, 0.6f, 0.1f);
    // Two frames of 16 by 8 split the side into rows 0 to 7 and 8 to 15, giving each half a
    // complete border of its own.
    slabSide.frame({0, 0, 16, 8}, rgb(0x6a6a6a));
    slabSide.frame({0, 8, 16, 8}, rgb(0x6a6a6a));
    out["stone_slab"] = {"stone_slab", {slabTop, slabSide}};

    out["brick"] = {
        "brick",
        {bricks(s("brick"), {rgb(0x763222), rgb(0x893c2a), rgb(0x984632), rgb(0xa5523c), rgb(0xb05e47)},
                rgb(0xa49a90), 8, 4)}};
    out["nether_brick"] = {
        "nether_brick",
        {bricks(s("nether_brick"),
                {rgb(0x2a1216), rgb(0x36181d), rgb(0x411e24), rgb(0x4c252b), rgb(0x582c33)}, rgb(0x150809), 8,
                4)}};

    Image obsidian =
        noiseTile(s("obsidian"), {rgb(0x0e0a15), rgb(0x160f27), rgb(0x1e1636), rgb(0x291e48), rgb(0x3c2c66)},
                  4, 1.6f, 0.15f);
    speckle(obsidian, s("obsidian", 1), 0.03f, rgb(0x7a5fb0));
    out["obsidian"] = {"obsidian", {obsidian}};
    Image glowing = noiseTile(s("glowing_obsidian"),
                              {rgb(0x1a0606), rgb(0x2a0a0a), rgb(0x3d1010), rgb(0x541a12), rgb(0x6e2614)}, 4,
                              1.5f, 0.15f);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float v = fbm(s("glowing_obsidian", 1), x + 0.5f, y + 0.5f, 16, 8, 3);
            // Traces the contour where the noise crosses 0.5, which gives thin winding veins. The
            // narrow test must come first: 0.52 becomes the bright core, 0.55 the darker rim, and
            // 0.60 leaves the obsidian as it was.
            if (std::abs(v - 0.5f) < 0.035f) {
                glowing.set(x, y, rgb(0xff9a3c));
            } else if (std::abs(v - 0.5f) < 0.07f) {
                glowing.set(x, y, rgb(0xc4421c));
            }
        }
    }
    out["glowing_obsidian"] = {"glowing_obsidian", {glowing}};
    out["bedrock"] = {
        "bedrock",
        {noiseTile(s("bedrock"), {rgb(0x1d1d1d), rgb(0x363636), rgb(0x535353), rgb(0x717171), rgb(0x939393)},
                   2, 2.2f, 0.3f)}};

    Image sandstoneTop = noiseTile(s("sandstone", 3), kSandstone, 8, 0.6f, 0.16f);
    Image sandstoneBottom = noiseTile(s("sandstone", 4), kSandstone, 2, 1.3f, 0.25f);
    crack(sandstoneBottom, s("sandstone", 44), 6, shade(kSandstone[1], 0.8f));
    out["sandstone"] = {"sandstone",
                        {sandstoneSide(s("sandstone"), 0), sandstoneSide(s("sandstone", 1), 1),
                         sandstoneSide(s("sandstone", 2), 2), sandstoneTop, sandstoneBottom}};

    Image quartzSmooth = noiseTile(s("quartz_block"), kQuartz, 8, 0.5f, 0.1f);
    // Copied before the bevel, so the framed and smooth variants share the same grain. The framed
    // picture fills positions 0 and 1, and from 3 onwards the seed numbers match the positions.
    Image quartzFramed = quartzSmooth;
    bevelFrame(quartzFramed, {0, 0, 16, 16}, 1.04f, 0.88f);
    out["quartz_block"] = {"quartz_block",
                           {quartzFramed, quartzFramed, quartzSmooth, quartzPillarSide(s("quartz_block", 3)),
                            quartzRings(s("quartz_block", 4)),
                            chiseled(s("quartz_block", 5), kQuartz, rgb(0xb3aca0)),
                            chiseled(s("quartz_block", 6), kQuartz, rgb(0xa59d90))}};

    const Image netherrack = noiseTile(s("quartz_ore"), kNetherrack, 2, 1.6f, 0.3f);
    out["quartz_ore"] = {
        "quartz_ore",
        {oreIn(netherrack, s("quartz_ore", 1),
               {rgb(0xb9b0a5), rgb(0xd8d1c8), rgb(0xe9e4dd), rgb(0xf5f2ee), rgb(0xffffff)}, 5)}};

    // The name serves as map key, entry name and seed source, so renaming an ore also changes its
    // picture.
    struct Ore {
        const char* name;
        Ramp ramp;
        int clusters;
    };
    const Ore ores[] = {
        {"coal_ore", {rgb(0x0a0a0a), rgb(0x161616), rgb(0x202020), rgb(0x2c2c2c), rgb(0x4a4a4a)}, 6},
        {"iron_ore", {rgb(0x8a6248), rgb(0xb07e60), rgb(0xc99877), rgb(0xdcb393), rgb(0xf0d4b8)}, 5},
        {"gold_ore", {rgb(0x9a7408), rgb(0xcfa414), rgb(0xeec626), rgb(0xfade44), rgb(0xfff6a0)}, 5},
        {"diamond_ore", {rgb(0x0e7a78), rgb(0x1fb4ae), rgb(0x4adcd2), rgb(0x8ff2ea), rgb(0xe2fffd)}, 5},
        {"emerald_ore", {rgb(0x0b5e26), rgb(0x148e3c), rgb(0x22b84e), rgb(0x4fdc74), rgb(0xb4f8c6)}, 4},
        {"lapis_ore", {rgb(0x122670), rgb(0x1a3a9e), rgb(0x2650c4), rgb(0x4070e0), rgb(0x84a6f4)}, 6},
        {"redstone_ore", {rgb(0x600606), rgb(0x9a0c0c), rgb(0xcc1414), rgb(0xee2c2c), rgb(0xff8080)}, 6},
    };
    for (const Ore& ore : ores) {
        // Each ore gets a stone background seeded from its own name instead of reusing plain, and
        // number 1 seeds the flecks separately.
        out[ore.name] = {ore.name, {oreIn(stone(s(ore.name)), s(ore.name, 1), ore.ramp, ore.clusters)}};
    }

    // The storage blocks carry their own ramps, separate from those in the ore table, so tuning a
    // block leaves its ore unchanged. The style argument selects the pattern drawn with the ramp.
    out["gold_block"] = {
        "gold_block",
        {storageBlock(s("gold_block"),
                      {rgb(0xb88a14), rgb(0xd8a81e), rgb(0xf0c633), rgb(0xfadf55), rgb(0xfff290)},
                      BlockStyle::Ingot)}};
    out["iron_block"] = {
        "iron_block",
        {storageBlock(s("iron_block"),
                      {rgb(0x9b9b9b), rgb(0xb8b8b8), rgb(0xcfcfcf), rgb(0xe0e0e0), rgb(0xf2f2f2)},
                      BlockStyle::Ingot)}};
    out["diamond_block"] = {
        "diamond_block",
        {storageBlock(s("diamond_block"),
                      {rgb(0x2aa9a3), rgb(0x45c9c1), rgb(0x72e0d8), rgb(0xa6f0ea), rgb(0xdcfffc)},
                      BlockStyle::Gem)}};
    out["emerald_block"] = {
        "emerald_block",
        {storageBlock(s("emerald_block"),
                      {rgb(0x148a3a), rgb(0x20ab4b), rgb(0x3acb65), rgb(0x6be08a), rgb(0xb0f5c3)},
                      BlockStyle::Gem)}};
    out["lapis_block"] = {
        "lapis_block",
        {storageBlock(s("lapis_block"),
                      {rgb(0x1b2f82), rgb(0x2440a4), rgb(0x3056c4), rgb(0x4a74dc), rgb(0x7c9cee)},
                      BlockStyle::Dust)}};
    out["redstone_block"] = {
        "redstone_block",
        {storageBlock(s("redstone_block"),
                      {rgb(0x7a0b0b), rgb(0xa01212), rgb(0xc41a1a), rgb(0xe0302a), rgb(0xff5a4a)},
                      BlockStyle::Dust)}};
    out["coal_block"] = {
        "coal_block",
        {storageBlock(s("coal_block"),
                      {rgb(0x0c0c0c), rgb(0x161616), rgb(0x202020), rgb(0x2b2b2b), rgb(0x383838)},
                      BlockStyle::Coal)}};
    out["glowstone"] = {"glowstone", {glowstone(s("glowstone"))}};
}

} // namespace texgen
