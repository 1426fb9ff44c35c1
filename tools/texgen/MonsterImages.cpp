// Monsters and golems.
#include "texgen/BoxPainter.h"
#include "texgen/ModelTextures.h"
#include "texgen/Noise.h"
#include "texgen/TerrainTextures.h"

#include <cmath>

namespace texgen {

namespace {

// The brightness factor runs from 1 - jitter up to just under 1 + jitter, so a jitter of 0.3 gives
// 0.7 to 1.3. Adding f * 13 to x moves the faces of a box to different noise columns, so
// neighbouring faces don't repeat one pattern. The lambda copies its captures because it outlives
// this call.
FacePaint tone(uint64_t seed, Rgba c, float jitter) {
    return [=](int f, int x, int y, int, int) {
        return shade(c, 1.0f + (hash01(seed, x + f * 13, y) - 0.5f) * jitter * 2.0f);
    };
}

// Chooses a step of the green ramp from per-pixel grain plus wider fbm patches. The grain varies
// by face through its seed, while the fbm seed is the same for all faces, so f * 10 shifts x there
// instead.
Image creeper(uint64_t seed) {
    Image img(64, 32);
    const Ramp green = {rgb(0x2c6a22), rgb(0x3e8a2e), rgb(0x55a83c), rgb(0x70c052), rgb(0x9ad47a)};
    const FacePaint skin = [=](int f, int x, int y, int, int) {
        const float n = hash01(seed + static_cast<uint64_t>(f), x, y);
        const float m = fbm(seed ^ 1ull, x + 0.5f + f * 10, y + 0.5f, 64, 4, 2);
        return pick(green, n * 0.6f + m * 0.5f);
    };
    const Box head{0, 0, 8, 8, 8}, body{16, 16, 8, 12, 4}, leg{0, 16, 4, 6, 4};
    paintBox(img, head, skin);
    // Drawn after the head's skin, which would otherwise cover it. The letters in the rows are
    // looked up in the key string, whose order matches the colour list.
    onFace(img, head, face::kFront, 0, 0,
           {"", "", " kk  kk ", " kk  kk ", "   kk   ", "  kkkk  ", "  k  k  ", ""}, "k", {rgb(0x0e1a0c)});
    paintBox(img, body, skin);
    paintBox(img, leg, skin);
    return img;
}

// Bends diagonal sine stripes with noise: the fbm term moves the phase by up to 6 radians, nearly
// a full turn, so the stripes wander like arcs.
Image chargeLayer(uint64_t seed) {
    Image img(64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float a =
                std::sin((x * 0.7f + y * 1.1f) * 0.5f + fbm(seed, x + 0.5f, y + 0.5f, 64, 8, 3) * 6.0f);
            if (a > 0.7f) {
                // Here a lies between 0.7 and 1, so alpha goes from 140 to 250 and fits a byte; a
                // = 0.85 gives 195.
                img.set(x, y, rgba(0x6ab8ff, static_cast<uint8_t>(140 + 110 * (a - 0.7f) / 0.3f)));
            }
        }
    }
    return img;
}

Image spider(uint64_t seed, bool cave) {
    Image img(64, 32);
    const Rgba body = cave ? rgb(0x1e3a40) : rgb(0x2e241e);
    const Rgba hair = cave ? rgb(0x2e5a5e) : rgb(0x4a3a2e);
    const FacePaint bristly = [=](int f, int x, int y, int, int) {
        const float n = hash01(seed, x + f * 13, y);
        // About one pixel in five becomes hair. The rest have n of at most 0.8, so their shade
        // stays between 0.9 and 1.06.
        return n > 0.8f ? hair : shade(body, 0.9f + 0.2f * n);
    };
    const Box head{32, 4, 8, 8, 8}, neck{0, 0, 6, 6, 6}, torso{0, 12, 10, 8, 12}, leg{18, 0, 16, 2, 2};
    paintBox(img, head, bristly);
    onFace(img, head, face::kFront, 0, 0, {"", "", " ee  ee ", " eE  Ee ", "  e  e  ", "", "   mm   "}, "eEm",
           {rgb(0xc01818), rgb(0xff6a5a), rgb(0x0a0808)});
    paintBox(img, neck, bristly);
    paintBox(img, torso, [=](int f, int x, int y, int fw, int fh) {
        Rgba c = bristly(f, x, y, fw, fh);
        // Recolours diagonals on the top face, where x + y is 0, 5, 10 and so on; the other faces
        // keep the plain coat.
        if (f == face::kTop && (x + y) % 5 == 0) {
            c = cave ? rgb(0x3a7a7a) : rgb(0x6a2a1a);
        }
        return c;
    });
    paintBox(img, leg, bristly);
    return img;
}

Image enderman(uint64_t seed) {
    Image img(64, 32);
    const FacePaint black = tone(seed, rgb(0x141216), 0.3f);
    const Box head{0, 0, 8, 8, 8}, body{32, 16, 8, 12, 4}, limb{56, 0, 2, 30, 2}, jaw{0, 16, 8, 8, 8};
    paintBox(img, head, black);
    // A single row of eyes, put four rows down by the offset rather than by blank rows.
    onFace(img, head, face::kFront, 0, 4, {"pPp  pPp"}, "pP", {rgb(0xc038e0), rgb(0xf0a8ff)});
    paintBox(img, body, black);
    paintBox(img, limb, black);
    paintBox(img, jaw, [=](int f, int x, int y, int fw, int fh) {
        // Keeps the last three rows of a face and clears the others: with fh = 8, rows 5 to 7 are
        // painted.
        return y >= fh - 3 ? black(f, x, y, fw, fh) : kClear;
    });
    return img;
}

// Two separate pictures share this function. Magma covers the whole sheet and returns early; the
// slime paints boxes and leaves the other pixels as the new Image has them.
Image slime(uint64_t seed, bool magma) {
    Image img(64, 32);
    if (magma) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float n = fbm(seed, x + 0.5f, y + 0.5f, 64, 8, 3);
                Rgba c = shade(rgb(0x3a1008), 0.8f + 0.4f * hash01(seed ^ 1ull, x, y));
                // A narrow band around the middle noise value traces thin veins. The tighter test
                // must come first: n = 0.52 is bright, n = 0.55 gets the darker rim and n = 0.6
                // stays rock.
                if (std::abs(n - 0.5f) < 0.04f) {
                    c = rgb(0xffa02a);
                } else if (std::abs(n - 0.5f) < 0.08f) {
                    c = rgb(0xc8401a);
                }
                img.set(x, y, c);
            }
        }
        // Painted after the loop, which would otherwise overwrite this box.
        paintBox(img, Box{0, 16, 4, 4, 4}, tone(seed ^ 2ull, rgb(0xffc040), 0.12f));
        return img;
    }
    const Box outer{0, 0, 8, 8, 8}, inner{0, 16, 6, 6, 6};
    paintBox(img, outer, [=](int f, int x, int y, int fw, int fh) {
        // x and y count from the corner of the current face, so every face gets its own rim,
        // lighter and more opaque (200 against 150) than its middle.
        const bool edge = x == 0 || y == 0 || x == fw - 1 || y == fh - 1;
        Rgba c = shade(rgb(0x6ac24a), 1.0f + (hash01(seed, x + f * 9, y) - 0.5f) * 0.2f);
        return withAlpha(edge ? shade(c, 1.15f) : c, edge ? 200 : 150);
    });
    paintBox(img, inner, tone(seed ^ 3ull, rgb(0x4a9a34), 0.15f));
    // This box and the next share seed, size and colour, so they come out alike.
    paintBox(img, Box{32, 0, 2, 2, 2}, tone(seed, rgb(0x101410), 0.05f));
    paintBox(img, Box{32, 4, 2, 2, 2}, tone(seed, rgb(0x101410), 0.05f));
    paintBox(img, Box{32, 8, 1, 1, 1}, tone(seed, rgb(0x1a3a14), 0.05f));
    return img;
}

// The skin depends on the seed and not on `shooting`, so two calls with one seed differ just in
// the face drawn at the end.
Image ghast(uint64_t seed, bool shooting) {
    Image img(64, 32);
    const Box body{0, 0, 16, 16, 16};
    paintBox(img, body, [=](int f, int x, int y, int, int) {
        float s = 0.94f + 0.1f * hash01(seed, x + f * 17, y);
        // Marks a darker pixel every 11 columns; the marks move three columns left with each row
        // and one with each face.
        if ((x + y * 3 + f) % 11 == 0) {
            s -= 0.08f;
        }
        return shade(rgb(0xf0f0ec), s);
    });
    // Tentacles read the unused top-left corner of the sheet.
    img.fillRect({0, 0, 16, 16}, rgb(0xe4e4e0));
    for (int y = 0; y < 16; ++y) {
        // Walks the darker pixel through columns 0, 1 and 2 in turn, giving a short repeating
        // slant down the strip.
        img.set(y % 3, y, rgb(0xcacac6));
    }
    if (shooting) {
        onFace(img, body, face::kFront, 0, 0,
               {"", "", "", "", "  kkkk    kkkk  ", "  kRRk    kRRk  ", "  kRRk    kRRk  ",
                "  kkkk    kkkk  ", "", "", "     kkkkkk     ", "    kkkkkkkk    ", "    kkkkkkkk    ",
                "     kkkkkk     "},
               "kR", {rgb(0x2a2a2a), rgb(0xd02020)});
    } else {
        onFace(img, body, face::kFront, 0, 0,
               {"", "", "", "", "", "  kkkk    kkkk  ", "", "   t        t   ", "   t        t   ", "", "",
                "      kkkk      ", "", ""},
               "kt", {rgb(0x4a4a4a), rgb(0x9aa8b8)});
    }
    return img;
}

Image blaze(uint64_t seed) {
    Image img(64, 32);
    const Box head{0, 0, 8, 8, 8}, rod{0, 16, 2, 8, 2};
    paintBox(img, head, [=](int f, int x, int y, int, int) {
        const float n = hash01(seed, x + f * 13, y);
        // A quarter of the pixels are bright yellow; the others are shaded between 0.9 and 1.05.
        return n > 0.75f ? rgb(0xfff070) : shade(rgb(0xe8a020), 0.9f + 0.2f * n);
    });
    onFace(img, head, face::kFront, 0, 0, {"", "", " kk  kk ", "", "", "  kkkk  "}, "k", {rgb(0x4a1a08)});
    paintBox(img, rod, tone(seed ^ 1ull, rgb(0xf0c030), 0.2f));
    return img;
}

Image silverfish(uint64_t seed) {
    Image img(64, 32);
    // Fills the left 20 columns without regard to boxes. The layers below start at x = 20 and so
    // leave this area alone.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 20; ++x) {
            img.set(x, y, shade(rgb(0x8a8a90), 0.8f + 0.35f * hash01(seed, x, y)));
        }
    }
    // Each later y origin is the previous one plus that box's height and depth: 0 + 8 + 3 = 11,
    // then 11 + 4 + 3 = 18.
    const Box layers[3] = {{20, 0, 10, 8, 3}, {20, 11, 6, 4, 3}, {20, 18, 6, 5, 2}};
    for (const Box& b : layers) {
        paintBox(img, b, [=](int f, int x, int y, int, int) {
            // Leaves about 35 in 100 pixels clear. The shade below uses another seed, because
            // reusing this hash would limit it to values of 0.35 and above and lose the darkest
            // tones.
            if (hash01(seed ^ 5ull, x + f * 11, y) < 0.35f) {
                return kClear;
            }
            return shade(rgb(0x6a6a72), 0.8f + 0.4f * hash01(seed ^ 6ull, x + f * 11, y));
        });
    }
    return img;
}

Image ironGolem(uint64_t seed) {
    Image img(128, 128);
    const FacePaint iron = [=](int f, int x, int y, int, int) {
        const float n = hash01(seed, x + f * 29, y);
        Rgba c = shade(rgb(0xd4d0c8), 0.88f + 0.18f * n);
        // The threshold applies to smooth noise, so rust forms patches rather than single pixels.
        // f * 40 takes each face to a different stretch of the 128-pixel noise.
        if (fbm(seed ^ 2ull, x + 0.5f + f * 40, y + 0.5f, 128, 8, 2) > 0.68f) {
            c = rgb(0xa0663a); // rust
        }
        return c;
    };
    const FacePaint vines = [=](int f, int x, int y, int fw, int fh) {
        Rgba c = iron(f, x, y, fw, fh);
        const int vine = (x * 3 + 7) % 9;
        if (vine == 0 && hash01(seed ^ 3ull, x, y / 3 + f) < 0.7f) {
            c = rgb(0x3a7a2a);
        }
        return c;
    };
    const Box head{0, 0, 8, 10, 8}, nose{24, 0, 2, 4, 2}, body{0, 40, 18, 12, 11}, waist{0, 70, 9, 5, 6},
        arm1{60, 21, 4, 30, 6}, arm2{60, 58, 4, 30, 6}, leg1{37, 0, 6, 16, 5}, leg2{60, 0, 6, 16, 5};
    paintBox(img, head, iron);
    onFace(img, head, face::kFront, 0, 0, {"", "", "bbbbbbbb", "", " rk  kr ", "", "", "", "  dddd  "},
           "bkrd", {rgb(0x8a8680), rgb(0x2a0a0a), rgb(0xc83a1a), rgb(0x7a7670)});
    paintBox(img, nose, iron);
    paintBox(img, body, vines);
    paintBox(img, waist, iron);
    paintBox(img, arm1, vines);
    paintBox(img, arm2, vines);
    paintBox(img, leg1, iron);
    paintBox(img, leg2, iron);
    return img;
}

Image snowGolem(uint64_t seed) {
    Image img(64, 64);
    const FacePaint snow = tone(seed, rgb(0xf2f6f8), 0.05f);
    // The boxes stack down the sheet by height plus depth: the head ends at 8 + 8 = 16, and this
    // one at 16 + 10 + 10 = 36.
    paintBox(img, Box{0, 16, 10, 10, 10}, snow);
    paintBox(img, Box{0, 36, 12, 12, 12}, snow);
    paintBox(img, Box{0, 0, 8, 8, 8}, snow);
    onFace(img, Box{0, 0, 8, 8, 8}, face::kFront, 0, 0, {"", "", " kk  kk ", "", "", " k k k k"}, "k",
           {rgb(0x1a1a1a)});
    paintBox(img, Box{32, 0, 12, 2, 2}, tone(seed ^ 1ull, rgb(0x6a4a2a), 0.15f));
    return img;
}

} // namespace

void addMonsterImages(uint64_t seed, Output& out) {
    // Derives a seed from each picture's name, so adding or reordering pictures leaves the others
    // unchanged, while renaming one changes its noise.
    auto s = [&](const char* name) { return pictureSeed(seed, name); };
    addImage(out, "mob/creeper.png", creeper(s("creeper")));
    addImage(out, "mob/creeper_armor.png", chargeLayer(s("creeper_armor")));
    addImage(out, "mob/spider.tga", spider(s("spider"), false));
    addImage(out, "mob/cave_spider.tga", spider(s("cave_spider"), true));
    addImage(out, "mob/enderman.tga", enderman(s("enderman")));
    addImage(out, "mob/slime.png", slime(s("slime"), false));
    addImage(out, "mob/magmacube.png", slime(s("magmacube"), true));
    addImage(out, "mob/ghast.png", ghast(s("ghast"), false));
    // Uses the name "ghast" again on purpose: the shared seed keeps the skin still when the face
    // changes.
    addImage(out, "mob/ghast_shooting.png", ghast(s("ghast"), true));
    addImage(out, "mob/blaze.png", blaze(s("blaze")));
    addImage(out, "mob/silverfish.png", silverfish(s("silverfish")));
    addImage(out, "mob/iron_golem.png", ironGolem(s("iron_golem")));
    addImage(out, "mob/snow_golem.png", snowGolem(s("snow_golem")));
}

} // namespace texgen
