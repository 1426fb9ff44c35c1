// Soil, sand, snow, ice, clay and cloth.
#include "texgen/Noise.h"
#include "texgen/TerrainTextures.h"
#include "texgen/TileArt.h"

#include <cmath>

namespace texgen {

namespace {

const Ramp kDirt = {rgb(0x573b27), rgb(0x6a4830), rgb(0x7b573a), rgb(0x8b6545), rgb(0x9a7351)};
// Same number of steps as kGrassGreen, so one noise tile can be coloured with either ramp.
const Ramp kGrassGrey = makeRamp(0x727272, 0xbababa, 5);
const Ramp kGrassGreen = {rgb(0x3f6d24), rgb(0x4d8130), rgb(0x5b933a), rgb(0x6ba446), rgb(0x7db552)};
const Ramp kSnow = {rgb(0xd7e1e8), rgb(0xe3ebf0), rgb(0xedf3f6), rgb(0xf5f9fa), rgb(0xffffff)};
const Ramp kMycelium = {rgb(0x5b4a5c), rgb(0x6b5569), rgb(0x7a6277), rgb(0x8a7085), rgb(0x9a8095)};
// The middle step is also the colour that stainedClay blends into its dyes.
const Ramp kTerracotta = {rgb(0x864c36), rgb(0x92563e), rgb(0x9b5d44), rgb(0xa4654b), rgb(0xad6e52)};

Image dirt(uint64_t seed) {
    Image img = noiseTile(seed, kDirt, 4, 1.5f, 0.18f);
    // The dark and light specks use different seeds, so they fall in unrelated places.
    speckle(img, seed ^ 1ull, 0.05f, rgb(0x4a3021));
    speckle(img, seed ^ 2ull, 0.03f, rgb(0xa88462));
    return img;
}

// Grass on top of dirt: `depth` rows of grass and a ragged lower edge.
Image soilSide(uint64_t seed, const Image& soil, const Ramp& top, int depth, uint8_t topAlpha,
               uint8_t soilAlpha) {
    // Works on a copy, so one soil image can serve several sides. The first pass sets just the
    // alpha and keeps the colours, even for soilAlpha 0; the second lays the top rows over it with
    // their own alpha.
    Image img = soil;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgba c = img.get(x, y);
            img.set(x, y, withAlpha(c, soilAlpha));
        }
    }
    for (int x = 0; x < 16; ++x) {
        // The hash adds 0 to 2 rows, and columns 2, 7 and 12 skip the subtraction and hang one row
        // lower. With depth 4, most columns get 3 to 5 rows and those three get 4 to 6.
        const int drip = depth + static_cast<int>(hash01(seed, x, 0) * 2.6f) - (x % 5 == 2 ? 0 : 1);
        for (int y = 0; y < drip && y < 16; ++y) {
            float v = 0.35f + 0.5f * hash01(seed ^ 7ull, x, y);
            // Darkens the lowest row of each column, so the ragged edge reads as a shadow line
            // against the soil.
            if (y == drip - 1) {
                v -= 0.25f;
            }
            img.set(x, y, withAlpha(pick(top, v), topAlpha));
        }
    }
    return img;
}

// Depends on the seed for its pattern and on the ramp for its colour, so the same seed with two
// ramps gives matching blades.
Image grassTop(uint64_t seed, const Ramp& ramp) {
    Image img = noiseTile(seed, ramp, 4, 1.2f, 0.3f);
    speckleShade(img, seed ^ 3ull, 0.12f, 0.82f);
    speckleShade(img, seed ^ 4ull, 0.08f, 1.12f);
    return img;
}

Image furrows(uint64_t seed, const Ramp& ramp) {
    Image img = noiseTile(seed, ramp, 4, 1.2f, 0.2f);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Rows 3, 7, 11 and 15 are the grooves and rows 0, 4, 8 and 12 the lit ridges. As 4
            // divides 16, the groove in row 15 meets the ridge in row 0 of the next tile.
            if (y % 4 == 3) {
                img.set(x, y, shade(img.get(x, y), 0.62f));
            } else if (y % 4 == 0) {
                img.set(x, y, shade(img.get(x, y), 1.12f));
            }
        }
    }
    return img;
}

Image sand(uint64_t seed, const Ramp& ramp) {
    Image img = noiseTile(seed, ramp, 2, 1.0f, 0.35f);
    speckleShade(img, seed ^ 9ull, 0.06f, 0.85f);
    return img;
}

Image gravel(uint64_t seed) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Cells of 4 in a period of 16 make sixteen stones that wrap around the tile edges.
            const CellSample s = cellular(seed, x + 0.5f, y + 0.5f, 4, 16);
            const uint32_t kind = s.id % 5;
            // The tone comes from the cell id, so a stone has one colour throughout; about one in
            // five is brownish. Binding the temporary ramp to a const reference keeps it alive to
            // the end of the loop body.
            const Ramp& r = kind == 0 ? makeRamp(0x6c5c52, 0xa8968a, 5) : makeRamp(0x5e5e5e, 0xa9a9a9, 5);
            // The id also sets a base brightness from 0.3 to about 0.8, and distance from the
            // stone's point darkens it outwards.
            float v = 0.3f + 0.5f * static_cast<float>(s.id % 89) / 89.0f - s.d1 * 0.09f;
            // Where the two nearest points are almost equally far away, the pixel lies between
            // stones and becomes a dark gap.
            if (s.d2 - s.d1 < 0.8f) {
                v = 0.02f;
            }
            img.set(x, y, pick(r, v));
        }
    }
    return img;
}

Image pitted(uint64_t seed, const Ramp& ramp, float pits, Rgba pitColor) {
    Image img = noiseTile(seed, ramp, 4, 1.2f, 0.2f);
    Rng rng(seed ^ 0xABull);
    // Drops any fraction, so 9.0 makes nine pits; pits may overlap.
    const int n = static_cast<int>(pits);
    for (int i = 0; i < n; ++i) {
        const int x = rng.range(0, 16);
        const int y = rng.range(0, 16);
        img.set(x, y, pitColor);
        img.set((x + 1) % 16, y, shade(pitColor, 1.25f));
        // (y + 15) % 16 is the row above with wrapping, so a pit in row 0 shades row 15. Together
        // with the lighter pixel on the right, this gives the pit some depth.
        img.set(x, (y + 15) % 16, shade(img.get(x, (y + 15) % 16), 0.85f));
    }
    return img;
}

Image soulSand(uint64_t seed) {
    Image img = noiseTile(seed, {rgb(0x3b2a20), rgb(0x4a3427), rgb(0x56402f), rgb(0x614a38), rgb(0x6d5442)},
                          4, 1.3f, 0.2f);
    // Hollows that look like small pleading faces.
    Rng rng(seed ^ 5ull);
    for (int i = 0; i < 3; ++i) {
        // range excludes its upper end, so x and y are 1 to 11. The face reaches x + 2 and y + 3,
        // at most 13 and 14, and fits in the tile without wrapping.
        const int x = rng.range(1, 12);
        const int y = rng.range(1, 12);
        const Rgba hole = rgb(0x241812);
        img.set(x, y, hole);
        img.set(x + 2, y, hole);
        img.fillRect({x, y + 2, 3, 1}, hole);
        img.set(x + 1, y + 3, hole);
    }
    return img;
}

Image ice(uint64_t seed, uint8_t alpha) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The value depends on x + y alone, which gives diagonal streaks, and the hash shifts
            // them in groups of three diagonals. For x + y = 6 and a hash of 0.5, 3 + 1.5 = 4.5
            // wraps to 0.5, which is below 1 and takes the stronger blend.
            const float streak =
                std::fmod(static_cast<float>(x + y) * 0.5f + hash01(seed, (x + y) / 3, 0) * 3.0f, 4.0f);
            Rgba c = mix(rgb(0x8fb4ee), rgb(0xd6e6fb), streak < 1.0f ? 0.9f : 0.35f);
            c = shade(c, 0.95f + 0.1f * hash01(seed ^ 2ull, x, y));
            img.set(x, y, withAlpha(c, alpha));
        }
    }
    return img;
}

Image packedIce(uint64_t seed) {
    Image img = ice(seed, 255);
    Rng rng(seed ^ 0x99ull);
    // Draws three cracks of seven pixels over opaque ice. Each step goes down one row and right by
    // 0 or 1, wrapping at the edges.
    for (int i = 0; i < 3; ++i) {
        int x = rng.range(0, 16);
        int y = rng.range(0, 16);
        for (int k = 0; k < 7; ++k) {
            img.set(x, y, rgb(0xf4f9ff));
            x = (x + rng.range(0, 2)) % 16;
            y = (y + 1) % 16;
        }
    }
    return img;
}

Image stainedClay(uint64_t seed, Rgba dye) {
    // Blending in terracotta keeps the sixteen dyes looking like fired clay, and the ramp then
    // spans 0.86 to 1.1 of that base.
    const Rgba base = mix(dye, rgb(0x9b5d44), 0.35f);
    Image img =
        noiseTile(seed, {shade(base, 0.86f), shade(base, 0.93f), base, shade(base, 1.05f), shade(base, 1.1f)},
                  4, 1.0f, 0.25f);
    return img;
}

Image sponge(uint64_t seed) {
    Image img(16, 16);
    const Ramp r = {rgb(0x9c8c2c), rgb(0xb5a53c), rgb(0xc7b74b), rgb(0xd6c75a), rgb(0xe2d46a)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const CellSample s = cellular(seed, x + 0.5f, y + 0.5f, 4, 16);
            float v = 0.85f - s.d1 * 0.12f + (hash01(seed, x, y) - 0.5f) * 0.2f;
            // Pixels within 1 of a cell's point become dark holes. Just outside, v starts near
            // 0.73 and falls with distance, so a hole has a light rim.
            if (s.d1 < 1.0f) {
                v = 0.05f;
            }
            img.set(x, y, pick(r, v));
        }
    }
    return img;
}

} // namespace

Rgba dyeColor(int data) {
    static const uint32_t kColors[16] = {0xeeeeee, 0xe0822c, 0xbb50c0, 0x679fdb, 0xe3cd3b, 0x7ec431,
                                         0xe69ab4, 0x4f5358, 0xa2a29c, 0x2e8a98, 0x7c3fb3, 0x35479f,
                                         0x76502f, 0x4f6a25, 0xae3430, 0x212125};
    // The mask keeps the index in 0 to 15 for any int, so 16 gives the first colour again.
    return rgb(kColors[data & 15]);
}

uint64_t pictureSeed(uint64_t seed, const std::string& name, int variant) {
    // The "#" keeps name and variant apart: without it, "x1" with variant 2 and "x" with variant
    // 12 would hash the same text.
    return hashText(name + "#" + std::to_string(variant), seed);
}

void addGroundTextures(uint64_t seed, EntryMap& out) {
    auto s = [&](const char* name, int v = 0) { return pictureSeed(seed, name, v); };

    // Shared by the side pictures below, so their lower parts match the plain dirt tile exactly.
    const Image plainDirt = dirt(s("dirt"));
    const Ramp podzolTop = {rgb(0x4a2f17), rgb(0x5c3b1d), rgb(0x6e4824), rgb(0x7d5530), rgb(0x8c6338)};
    Image podzol = noiseTile(s("dirt", 1), podzolTop, 2, 1.5f, 0.4f);
    // 11 is a seed number here, not a picture index; it keeps the specks unrelated to the base
    // noise.
    speckle(podzol, s("dirt", 11), 0.1f, rgb(0x9a6b2a));
    out["dirt"] = {"dirt", {plainDirt, podzol, soilSide(s("dirt", 2), plainDirt, podzolTop, 3, 255, 255)}};

    // Grey and green tops use one seed, so they show the same blades in different colours.
    const Image greyTop = grassTop(s("grass"), kGrassGrey);
    const Image greenTop = grassTop(s("grass"), kGrassGreen);
    // The position in this list is the variant index, so reordering it changes which picture a
    // block shows. The two sides seeded with 3 have the same ragged edge; the grey one has alpha
    // 255 on grass and 0 on soil, which tells the two apart.
    out["grass"] = {"grass",
                    {greyTop, soilSide(s("grass", 1), plainDirt, kSnow, 4, 0, 0), greenTop,
                     soilSide(s("grass", 3), plainDirt, kGrassGrey, 4, 255, 0),
                     soilSide(s("grass", 3), plainDirt, kGrassGreen, 4, 255, 255)}};
    out["grass"].looks = {SheetLook::Tinted, SheetLook::TintMask, SheetLook::Plain, SheetLook::TintMask};

    Image myceliumTop = noiseTile(s("mycelium", 1), kMycelium, 2, 1.4f, 0.3f);
    speckle(myceliumTop, s("mycelium", 12), 0.08f, rgb(0xb7a3b5));
    out["mycelium"] = {"mycelium", {soilSide(s("mycelium"), plainDirt, kMycelium, 4, 255, 255), myceliumTop}};

    out["farmland"] = {"farmland",
                       {furrows(s("farmland"), shadeRamp(kDirt, 0.62f)), furrows(s("farmland", 1), kDirt)}};

    const Ramp path = {rgb(0x7d6336), rgb(0x8b6f3d), rgb(0x977a45), rgb(0xa3864f), rgb(0xad9058)};
    Image pathTop = noiseTile(s("grass_path"), path, 2, 1.2f, 0.35f);
    Image pathSide = soilSide(s("grass_path", 1), plainDirt, path, 3, 255, 255);
    // Has to run after soilSide, which paints row 0.
    for (int x = 0; x < 16; ++x) {
        pathSide.set(x, 0, kClear); // the path sits one sixteenth lower
    }
    out["grass_path"] = {"grass_path", {pathTop, pathSide}};

    out["sand"] = {
        "sand",
        {sand(s("sand"), {rgb(0xc7b27a), rgb(0xd3bf86), rgb(0xdbc992), rgb(0xe3d29d), rgb(0xeadbab)}),
         sand(s("sand", 1), {rgb(0xa0501f), rgb(0xb05d27), rgb(0xbc6930), rgb(0xc6763b), rgb(0xcf8347)})}};
    out["gravel"] = {"gravel", {gravel(s("gravel"))}};
    out["soul_sand"] = {"soul_sand", {soulSand(s("soul_sand"))}};
    Image snow = noiseTile(s("snow"), kSnow, 4, 0.9f, 0.2f);
    out["snow"] = {"snow", {snow}};
    // Alpha 180 leaves this ice translucent, unlike the packed kind.
    out["ice"] = {"ice", {ice(s("ice"), 180)}};
    out["ice_packed"] = {"ice_packed", {packedIce(s("ice_packed"))}};

    Image clay =
        noiseTile(s("clay"), {rgb(0x8c92a0), rgb(0x979daa), rgb(0xa0a5b2), rgb(0xa9aebb), rgb(0xb2b7c3)}, 4,
                  0.9f, 0.25f);
    speckle(clay, s("clay", 1), 0.03f, rgb(0x7c8290));
    out["clay"] = {"clay", {clay}};
    out["hardened_clay"] = {"hardened_clay", {noiseTile(s("hardened_clay"), kTerracotta, 4, 1.0f, 0.25f)}};
    std::vector<Image> stained;
    std::vector<Image> cloth;
    // d is both the dye index and the position in the two lists, so clay and wool keep the same
    // colour order.
    for (int d = 0; d < 16; ++d) {
        stained.push_back(stainedClay(s("stained_clay", d), dyeColor(d)));
        cloth.push_back(wool(s("wool", d), dyeColor(d)));
    }
    out["stained_clay"] = {"stained_clay", stained};
    out["wool"] = {"wool", cloth};
    out["sponge"] = {"sponge", {sponge(s("sponge"))}};

    Image netherrack =
        noiseTile(s("netherrack"),
                  {rgb(0x4b1818), rgb(0x5f2020), rgb(0x6f2828), rgb(0x7f3030), rgb(0x8f3a38)}, 2, 1.6f, 0.3f);
    speckle(netherrack, s("netherrack", 1), 0.05f, rgb(0x3a1010));
    out["netherrack"] = {"netherrack", {netherrack}};
    out["end_stone"] = {
        "end_stone",
        {pitted(s("end_stone"), {rgb(0xcaca8e), rgb(0xd4d49a), rgb(0xdcdca4), rgb(0xe3e3ae), rgb(0xeaeab8)},
                9.0f, rgb(0xa8a874))}};
}

} // namespace texgen
