// Planks, logs, leaves and the wooden blocks.
#include "texgen/Noise.h"
#include "texgen/TerrainTextures.h"
#include "texgen/TileArt.h"

namespace texgen {

namespace {

// Each ramp holds five colours from dark to light. planks also paints the rings of a log end and
// bark its rim. foliage colours the carried leaves, while the tinted ones take kFoliageGrey
// instead.
struct Wood {
    const char* key;
    Ramp planks;
    Ramp bark;
    Ramp foliage;
};

// The index is the wood number used below: 0 to 3 fill log and leaves, 4 and 5 fill log2 and
// leaves2. barkFor tests for 1, 2, 3 and 5 and the foliage lambda for 1 as plain numbers, so
// reordering the rows would hand the birch dashes or the needles to another wood.
const Wood kWoods[6] = {
    {"oak",
     {rgb(0x6b5231), rgb(0x7f623e), rgb(0x937248), rgb(0xa28051), rgb(0xb08e5d)},
     {rgb(0x463721), rgb(0x564428), rgb(0x655030), rgb(0x735c38), rgb(0x816942)},
     {rgb(0x2d5a1b), rgb(0x3b7125), rgb(0x49882f), rgb(0x589e39), rgb(0x6ab347)}},
    {"spruce",
     {rgb(0x48321c), rgb(0x583e23), rgb(0x66492b), rgb(0x745433), rgb(0x815f3b)},
     {rgb(0x2a1c0f), rgb(0x352414), rgb(0x402e1a), rgb(0x4b3720), rgb(0x564126)},
     {rgb(0x213f29), rgb(0x2b4f33), rgb(0x355f3d), rgb(0x406f47), rgb(0x4b7f51)}},
    {"birch",
     {rgb(0xa4905c), rgb(0xb6a26a), rgb(0xc4b076), rgb(0xd0bd82), rgb(0xdac98e)},
     {rgb(0xbbbbb1), rgb(0xcdcdc4), rgb(0xdadad2), rgb(0xe6e6df), rgb(0xf1f1ec)},
     {rgb(0x486829), rgb(0x587d32), rgb(0x68913c), rgb(0x78a446), rgb(0x8ab654)}},
    {"jungle",
     {rgb(0x6e472e), rgb(0x835637), rgb(0x956440), rgb(0xa47049), rgb(0xb27d54)},
     {rgb(0x433719), rgb(0x524320), rgb(0x604f27), rgb(0x6d5b2f), rgb(0x7b6838)},
     {rgb(0x286813), rgb(0x34801a), rgb(0x409821), rgb(0x4eae2a), rgb(0x60c237)}},
    {"acacia",
     {rgb(0x8a4222), rgb(0xa1502a), rgb(0xb35c32), rgb(0xc2693b), rgb(0xcf7847)},
     {rgb(0x564e46), rgb(0x655c53), rgb(0x72695f), rgb(0x7f766b), rgb(0x8c8378)},
     {rgb(0x3c6819), rgb(0x4b7e21), rgb(0x599329), rgb(0x68a632), rgb(0x79b73e)}},
    {"big_oak",
     {rgb(0x2d1d0d), rgb(0x392612), rgb(0x452f17), rgb(0x51381d), rgb(0x5e4224)},
     {rgb(0x24180b), rgb(0x2e1f10), rgb(0x382715), rgb(0x422f1a), rgb(0x4d3820)},
     {rgb(0x224619), rgb(0x2d5821), rgb(0x386a29), rgb(0x437b31), rgb(0x4f8c3a)}},
};

const Ramp kFoliageGrey = makeRamp(0x4e4e4e, 0xb4b4b4, 5);

Image barkFor(uint64_t seed, int wood) {
    const Wood& w = kWoods[wood];
    if (wood == 2) {
        // Birch: white with dark dashes.
        Image img = noiseTile(seed, w.bark, 4, 0.8f, 0.15f);
        Rng rng(seed ^ 1ull);
        for (int i = 0; i < 7; ++i) {
            const int x = rng.range(0, 14);
            const int y = rng.range(0, 16);
            const int len = rng.range(2, 5);
            // The modulo carries a dash over the right edge, so it continues in the next tile: x =
            // 13 with len = 4 paints columns 13, 14, 15 and 0.
            for (int k = 0; k < len; ++k) {
                img.set((x + k) % 16, y, rgb(0x3a3a32));
            }
        }
        return img;
    }
    // Spruce and big_oak pass 0.7, which puts the furrow limit in bark at 0.7 * 0.45 = 0.315
    // instead of 0.225, so more of their pixels fall into dark furrows.
    Image img = bark(seed, w.bark, wood == 1 || wood == 5 ? 0.7f : 0.5f);
    if (wood == 3) {
        speckle(img, seed ^ 2ull, 0.05f, rgb(0x5c7a2a));
    }
    return img;
}

// Both faces are filled with noise first; the frame of the end and the two bands of the side must
// follow, because the loop sets every pixel.
Image hay(uint64_t seed, bool end) {
    const Ramp straw = {rgb(0x987518), rgb(0xb38d21), rgb(0xc8a42b), rgb(0xd9b737), rgb(0xe6c748)};
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float v;
            if (end) {
                v = 0.5f + (hash01(seed, x, y) - 0.5f) * 0.6f;
                if ((x + y) % 3 == 0) {
                    v -= 0.2f;
                }
            } else {
                // Dividing y by 5 gives a column the same main value for five rows (0-4, 5-9,
                // 10-14, then 15 alone), which reads as upright lengths of straw. The second hash
                // only adds grain of up to 0.1 either way.
                v = 0.35f + 0.5f * hash01(seed, x, y / 5) + (hash01(seed ^ 1ull, x, y) - 0.5f) * 0.2f;
            }
            img.set(x, y, pick(straw, v));
        }
    }
    const Rgba band = rgb(0x7c3b1c);
    if (end) {
        img.frame({0, 0, 16, 16}, shade(straw[1], 0.85f));
    } else {
        for (int x = 0; x < 16; ++x) {
            img.set(x, 3, band);
            img.set(x, 4, shade(band, 0.8f));
            img.set(x, 11, band);
            img.set(x, 12, shade(band, 0.8f));
        }
    }
    return img;
}

// Each shelf takes eight rows: a board at top - 1, books in the six rows from top, and a darker
// board at top + 6. For the second shelf, with top = 9, these are rows 8, 9 to 14, and 15. Columns
// 0 and 15 keep the planks as side walls.
Image bookshelf(uint64_t seed) {
    Image img = planks(seed, kWoods[0].planks);
    const Rgba books[] = {rgb(0x8a2b22), rgb(0x2b4d8a), rgb(0x3f7a2d), rgb(0x8a6a22),
                          rgb(0x5a2b6e), rgb(0x6e3a1c), rgb(0xb7b0a0)};
    Rng rng(seed ^ 3ull);
    for (int shelf = 0; shelf < 2; ++shelf) {
        const int top = shelf == 0 ? 1 : 9;
        img.fillRect({0, top - 1, 16, 1}, shade(kWoods[0].planks[1], 0.8f));
        int x = 1;
        while (x < 15) {
            const int w = rng.range(1, 3);
            const int h = rng.range(5, 7);
            const Rgba c = books[rng.range(0, 7)];
            for (int bx = x; bx < x + w && bx < 15; ++bx) {
                // Books stand on the lower board and differ at the top: with top = 1, h = 5 fills
                // rows 2 to 6 and h = 6 fills rows 1 to 6. The first column is lighter, as a lit
                // spine edge.
                for (int by = top + (6 - h); by < top + 6; ++by) {
                    img.set(bx, by, shade(c, bx == x ? 1.15f : 0.95f));
                }
                img.set(bx, top + (6 - h) + 1, shade(c, 0.7f));
            }
            x += w;
        }
        img.fillRect({0, top + 6, 16, 1}, shade(kWoods[0].planks[0], 0.75f));
    }
    return img;
}

Image craftingTop(uint64_t seed) {
    Image img = planks(seed, kWoods[0].planks);
    const Rgba dark = shade(kWoods[0].planks[0], 0.7f);
    img.frame({0, 0, 16, 16}, dark);
    // Together with the frame, the lines at 5 and 10 leave nine fields of 4 by 4 pixels: 1-4, 6-9
    // and 11-14 in both directions.
    for (int i = 1; i < 15; ++i) {
        img.set(i, 5, dark);
        img.set(i, 10, dark);
        img.set(5, i, dark);
        img.set(10, i, dark);
    }
    return img;
}

// Kind 1 selects the saw and pliers; any other value gives the hammer and chisel. Letters in a
// pattern are matched to colours by position, so the key string and the colour list must be
// changed together.
Image craftingSide(uint64_t seed, int kind) {
    Image img = planks(seed, kWoods[0].planks);
    const Rgba dark = shade(kWoods[0].planks[0], 0.7f);
    img.fillRect({0, 0, 16, 3}, kWoods[0].planks[3]);
    for (int x = 0; x < 16; ++x) {
        img.set(x, 3, dark);
    }
    const Rgba metal = rgb(0xb8b8b8);
    const Rgba shadow = rgb(0x6a6a6a);
    const Rgba handle = rgb(0x5a3a1a);
    if (kind == 1) {
        // A saw and a set of pliers hanging on the side.
        img.pattern(2, 5, {"mmmmmmh", "mmmmmmhh", "smsmsm h", "        "}, "mhs", {metal, handle, shadow});
        img.pattern(10, 5, {"m  m", "m  m", " mm ", " mm ", "h  h", "h  h", "h  h"}, "mh", {metal, handle});
    } else {
        // A hammer and a chisel.
        img.pattern(2, 5, {"mmmm", "mmmm", " h  ", " h  ", " h  ", " h  ", " h  "}, "mh", {metal, handle});
        img.pattern(10, 5, {" m ", " m ", " m ", "hhh", "hhh", " h ", " h "}, "mh", {metal, handle});
    }
    return img;
}

} // namespace

void addWoodTextures(uint64_t seed, EntryMap& out) {
    auto s = [&](const char* name, int v = 0) { return pictureSeed(seed, name, v); };

    std::vector<Image> boards;
    for (int w = 0; w < 6; ++w) {
        boards.push_back(planks(s("planks", w), kWoods[w].planks));
    }
    out["planks"] = {"planks", boards};

    std::vector<Image> oldLogs;
    for (int w = 0; w < 4; ++w) {
        // Side and end of a wood sit next to each other: wood w has its bark at 2 * w and its end
        // at 2 * w + 1, so birch is at 4 and 5.
        oldLogs.push_back(barkFor(s("log", 2 * w), w));
        oldLogs.push_back(logEnd(s("log", 2 * w + 1), kWoods[w].planks, kWoods[w].bark));
    }
    out["log"] = {"log", oldLogs};
    std::vector<Image> newLogs;
    for (int w = 4; w < 6; ++w) {
        // The seed numbers run on from the wood index (8 to 11), while the pictures themselves
        // land at positions 0 to 3 of log2.
        newLogs.push_back(barkFor(s("log2", 2 * w), w));
        newLogs.push_back(logEnd(s("log2", 2 * w + 1), kWoods[w].planks, kWoods[w].bark));
    }
    out["log2"] = {"log2", newLogs};

    // The seed depends on the wood alone, so the fancy, opaque and carried pictures of one wood
    // share the same clusters and gaps and differ just in colour and in how gaps are filled.
    auto foliage = [&](int w, bool holes, bool carried) {
        const uint64_t seedOf = s("leaves", w);
        return leaves(seedOf, carried ? kWoods[w].foliage : kFoliageGrey, holes, w == 1);
    };
    std::vector<Image> fancyOld, opaqueOld, fancyNew, opaqueNew;
    std::vector<SheetLook> oldLooks, newLooks;
    for (int w = 0; w < 4; ++w) {
        fancyOld.push_back(foliage(w, true, false));
        opaqueOld.push_back(foliage(w, false, false));
        oldLooks.push_back(SheetLook::Tinted);
    }
    // The coloured pictures follow the grey ones, so wood w is at w + 4 here and, in leaves2, at w
    // - 2. The look lists hold entries for the grey pictures only, which is why those have to come
    // first.
    for (int w = 0; w < 4; ++w) {
        fancyOld.push_back(foliage(w, true, true));
    }
    for (int w = 4; w < 6; ++w) {
        fancyNew.push_back(foliage(w, true, false));
        opaqueNew.push_back(foliage(w, false, false));
        newLooks.push_back(SheetLook::Tinted);
    }
    for (int w = 4; w < 6; ++w) {
        fancyNew.push_back(foliage(w, true, true));
    }
    out["leaves"] = {"leaves", fancyOld, 1, oldLooks};
    out["leaves2"] = {"leaves2", fancyNew, 1, newLooks};
    out["leaves_opaque"] = {"leaves_opaque", opaqueOld, 1, oldLooks};
    out["leaves_opaque2"] = {"leaves_opaque2", opaqueNew, 1, newLooks};

    out["hayblock"] = {"hayblock", {hay(s("hayblock"), true), hay(s("hayblock", 1), false)}};
    out["bookshelf"] = {"bookshelf", {bookshelf(s("bookshelf"))}};
    out["crafting_table"] = {"crafting_table",
                             {craftingTop(s("crafting_table")), craftingSide(s("crafting_table", 1), 1),
                              craftingSide(s("crafting_table", 2), 2)}};
}

} // namespace texgen
