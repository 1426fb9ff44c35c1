// Animals: cows, pigs, sheep, chickens, wolves, cats, bats and squid.
#include "texgen/BoxPainter.h"
#include "texgen/ModelTextures.h"
#include "texgen/Noise.h"
#include "texgen/TerrainTextures.h"

namespace texgen {

namespace {

// A coat of two colours in blotches (cows, the ocelot's spots).
FacePaint patches(uint64_t seed, Rgba base, Rgba patch, float threshold, int cell) {
    // The captures are copies, so the returned paint stays valid after this call.
    return [=](int f, int x, int y, int, int) {
        // The face number goes into the seed, so each face gets its own blotches. Raising
        // threshold leaves less of the patch colour.
        const float n = fbm(seed + static_cast<uint64_t>(f) * 7, x + 0.5f, y + 0.5f, 64, cell, 2);
        // A hash01 value of 0 gives the factor 0.94, and 1 gives 1.06.
        const float j = 1.0f + (hash01(seed ^ 1ull, x + f * 13, y) - 0.5f) * 0.12f;
        return shade(n > threshold ? patch : base, j);
    };
}

FacePaint fur(uint64_t seed, Rgba c, float jitter = 0.16f) {
    // jitter is the largest change either way, with hash01 running from 0 to 1: the default 0.16
    // gives factors from 0.84 to 1.16. The term f * 13 shifts the sampled column, so the same x on
    // two faces takes different grain.
    return [=](int f, int x, int y, int, int) {
        return shade(c, 1.0f + (hash01(seed, x + f * 13, y) - 0.5f) * jitter * 2.0f);
    };
}

// Hooves or paws: the last rows of a leg in another colour.
FacePaint feet(FacePaint coat, Rgba foot, int fromRow) {
    // Wraps another paint: the foot colour wins from fromRow down and over the whole underside,
    // and everything else is passed on to coat unchanged. With fromRow 10, a leg 12 high has its
    // foot in rows 10 and 11.
    return [=](int f, int x, int y, int fw, int fh) {
        return y >= fromRow || f == face::kBottom ? foot : coat(f, x, y, fw, fh);
    };
}

// The mooshroom shares every box and the whole face with the cow; only the two coat colours depend
// on the flag.
Image cow(uint64_t seed, bool mooshroom) {
    Image img(64, 32);
    const Rgba base = mooshroom ? rgb(0xa82a22) : rgb(0x3a2c24);
    const Rgba patch = mooshroom ? rgb(0xd8d2c8) : rgb(0xe8e4da);
    const FacePaint coat = patches(seed, base, patch, 0.55f, 16);
    const Box head{0, 0, 8, 8, 6}, horns{22, 0, 1, 3, 1}, body{18, 4, 12, 18, 10}, udder{52, 0, 4, 6, 1},
        leg{0, 16, 4, 12, 4};
    paintBox(img, head, coat);
    // Painted after the head's coat, which would otherwise cover it. The letters in "wkmn" and the
    // colours that follow pair up by position.
    onFace(img, head, face::kFront, 0, 0, {"", "", "", " wk  kw ", "", "  mmmm  ", " mnmmnm ", " mmmmmm "},
           "wkmn", {rgb(0xf0f0ea), rgb(0x101010), rgb(0xd8a8a0), rgb(0x5a3a3a)});
    // Changing the seed with a different constant for each part keeps their grain from matching.
    paintBox(img, horns, fur(seed ^ 2ull, rgb(0xd8d4c8)));
    paintBox(img, body, coat);
    paintBox(img, udder, fur(seed ^ 3ull, rgb(0xe8a8a8)));
    paintBox(img, leg, feet(coat, rgb(0x2a2420), 10));
    return img;
}

// Built like the cow, but with a plain coat of low jitter. The nostrils go on after the snout,
// whose paint would hide them.
Image pig(uint64_t seed) {
    Image img(64, 32);
    const Rgba pink = rgb(0xeba4a0);
    const FacePaint coat = fur(seed, pink, 0.08f);
    const Box head{0, 0, 8, 8, 8}, snout{16, 16, 4, 3, 1}, body{28, 8, 10, 16, 8}, leg{0, 16, 4, 6, 4};
    paintBox(img, head, coat);
    onFace(img, head, face::kFront, 0, 0, {"", "", "", " wk  kw "}, "wk", {rgb(0xf4f4f0), rgb(0x101010)});
    paintBox(img, snout, fur(seed ^ 1ull, rgb(0xd88a88), 0.04f));
    onFace(img, snout, face::kFront, 0, 0, {"", " nn "}, "n", {rgb(0x8a4a4a)});
    paintBox(img, body, coat);
    paintBox(img, leg, feet(coat, rgb(0xb87a76), 4));
    return img;
}

Image sheep(uint64_t seed) {
    // The sheared body shows its skin, untinted (alpha 0); the fleece boxes
    // are white wool, tinted by the fleece colour (alpha 255).
    Image img(64, 64);
    const Rgba skin = withAlpha(rgb(0xc8b8ac), 0);
    const FacePaint bare = [=](int f, int x, int y, int, int) {
        // Alpha is set after shading, so it is 0 whatever shade does with it.
        return withAlpha(shade(skin, 1.0f + (hash01(seed, x + f * 13, y) - 0.5f) * 0.14f), 0);
    };
    const FacePaint wool = [=](int f, int x, int y, int, int) {
        const float n = fbm(seed ^ 4ull, x + 0.5f + f * 20, y + 0.5f, 64, 4, 2);
        // Noise of 0 gives the factor 0.86, and 1 gives 1.06.
        return shade(rgb(0xf0f0ee), 0.86f + 0.2f * n);
    };
    const Box head{0, 0, 6, 6, 8}, body{28, 8, 8, 16, 6}, leg{0, 16, 4, 12, 4};
    paintBox(img, head, bare);
    // The eye and nose colours need alpha 0 as well, or the fleece colour would tint them.
    onFace(img, head, face::kFront, 0, 0, {"", "", " wk kw", "", "  nn  "}, "wkn",
           {withAlpha(rgb(0xf0f0ea), 0), withAlpha(rgb(0x101010), 0), withAlpha(rgb(0x8a6a6a), 0)});
    paintBox(img, body, bare);
    paintBox(img, leg, feet(bare, withAlpha(rgb(0x4a3a32), 0), 10));
    // The three fleece boxes start 32 rows below the head, body and leg boxes, at the same
    // columns: 0, 8 and 16 become 32, 40 and 48. Hence the picture 64 high. The leg's wool is 6
    // high against the leg's 12, so it covers only part of it.
    paintBox(img, Box{0, 32, 6, 6, 6}, wool);
    paintBox(img, Box{28, 40, 8, 16, 6}, wool);
    paintBox(img, Box{0, 48, 4, 6, 4}, wool);
    return img;
}

Image chicken(uint64_t seed) {
    Image img(64, 32);
    const FacePaint white = fur(seed, rgb(0xf0eeea), 0.06f);
    const Box head{0, 0, 4, 6, 3}, bill{14, 0, 4, 2, 2}, chin{14, 4, 2, 2, 2}, body{0, 9, 6, 8, 6},
        leg{26, 0, 3, 5, 3}, wing{24, 13, 1, 4, 6};
    paintBox(img, head, white);
    onFace(img, head, face::kFront, 0, 0, {"", "k  k"}, "k", {rgb(0x101010)});
    paintBox(img, bill, fur(seed ^ 1ull, rgb(0xf0b020), 0.05f));
    paintBox(img, chin, fur(seed ^ 2ull, rgb(0xd02020), 0.05f));
    paintBox(img, body, white);
    paintBox(img, leg, fur(seed ^ 3ull, rgb(0xe8a020), 0.05f));
    // Slightly darker than the body, so the wings stand out against it.
    paintBox(img, wing, fur(seed ^ 4ull, rgb(0xe0ddd8), 0.06f));
    return img;
}

// kind 0 wild, 1 angry, 2 tame (with a collar to tint).
Image wolf(uint64_t seed, int kind) {
    Image img(64, 32);
    // The wild and angry textures are always tinted white: fully opaque. The
    // tame texture marks only its collar for the tint (alpha 255), the fur
    // stays untinted (alpha 0).
    const uint8_t furAlpha = kind == 2 ? 0 : 255;
    const FacePaint coat = [=](int f, int x, int y, int, int fh) {
        Rgba c = shade(rgb(0xc8c4bc), 1.0f + (hash01(seed, x + f * 13, y) - 0.5f) * 0.2f);
        // Lightens the underside and the last row of the other faces except the top: with fh 6, y
        // > 4 leaves row 5.
        if (f == face::kBottom || (y > fh - 2 && f != face::kTop)) {
            c = shade(c, 1.12f);
        }
        return withAlpha(c, furAlpha);
    };
    const Box head{0, 0, 6, 6, 4}, ears{16, 14, 2, 2, 1}, nose{0, 10, 3, 3, 4}, mane{21, 0, 8, 6, 7},
        body{18, 14, 6, 9, 6}, leg{0, 18, 2, 8, 2}, tail{9, 18, 2, 8, 2};
    paintBox(img, head, coat);
    // Only the angry wolf has red eyes; the wild and tame ones share the dark colour.
    const Rgba eye = kind == 1 ? rgb(0xd02020) : rgb(0x201a14);
    onFace(img, head, face::kFront, 0, 0, {"", "", " e  e "}, "e", {withAlpha(eye, furAlpha)});
    if (kind == 1) {
        onFace(img, head, face::kFront, 0, 1, {" bb bb"}, "b", {withAlpha(rgb(0x5a5450), furAlpha)});
    }
    paintBox(img, ears, coat);
    paintBox(img, nose, coat);
    onFace(img, nose, face::kFront, 0, 0, {" n "}, "n", {withAlpha(rgb(0x1a1a1a), furAlpha)});
    paintBox(img, mane, coat);
    paintBox(img, body, coat);
    paintBox(img, leg, coat);
    paintBox(img, tail, coat);
    // Comes after the mane's fur, which would paint over the collar. These colours go in without
    // furAlpha, since the collar alone is to take the tint.
    if (kind == 2) {
        for (const int f : {face::kFront, face::kLeft, face::kRight, face::kBack}) {
            const Rect r = faceRect(mane, f);
            // Two light rows go round the four sides, then the second call darkens the lower one,
            // row 2 of the face.
            img.fillRect({r.x, r.y + 1, r.w, 2}, rgb(0xe8e8e8));
            img.fillRect({r.x, r.y + 2, r.w, 1}, rgb(0xc0c0c0));
        }
        // A small tag in row 3, directly under the collar and in the middle of a front 8 wide.
        fillFace(img, mane, face::kFront, {3, 3, 2, 1}, rgb(0xf0f0f0));
    }
    return img;
}

// kind 0 ocelot, 1 black, 2 red, 3 siamese.
Image cat(uint64_t seed, int kind) {
    Image img(64, 32);
    // Empty until the switch fills it, so every case must assign it before the boxes are painted.
    // The green eye set next stays for kinds 0 and 2.
    FacePaint coat;
    Rgba eye = rgb(0x3ac040);
    switch (kind) {
    case 0: coat = patches(seed, rgb(0xe0b44a), rgb(0x6a4a1a), 0.62f, 4); break;
    case 1:
        coat = fur(seed, rgb(0x1e1e24), 0.12f);
        eye = rgb(0xe8d020);
        break;
    case 2:
        coat = [=](int f, int x, int y, int, int) {
            // Stripes come every fourth row, and each group of three columns is shifted by 0 or 1.
            // A hash01 value of 0.2 puts them in rows 0, 4 and 8; 0.7 puts them in rows 3, 7 and
            // 11.
            const bool stripe = (y + static_cast<int>(hash01(seed, f, x / 3) * 2.0f)) % 4 == 0;
            return shade(stripe ? rgb(0xb05a1e) : rgb(0xe0903a),
                         1.0f + (hash01(seed ^ 1ull, x + f * 9, y) - 0.5f) * 0.12f);
        };
        break;
    default:
        coat = fur(seed, rgb(0xece0c8), 0.08f);
        eye = rgb(0x4a8ae0);
        break;
    }
    const Rgba point = rgb(0x4a3220);
    const Box head{0, 0, 5, 4, 5}, nose{0, 24, 3, 2, 2}, ear1{0, 10, 1, 1, 2}, ear2{6, 10, 1, 1, 2},
        body{20, 0, 4, 16, 6}, tail1{0, 15, 1, 8, 1}, tail2{4, 15, 1, 8, 1}, back{8, 13, 2, 6, 2},
        front{40, 0, 2, 10, 2};
    // Kind 3 has dark nose, ears, tail and legs. For the others dark is the coat itself, so the
    // calls below need no test for those parts.
    const FacePaint dark = kind == 3 ? fur(seed ^ 3ull, point, 0.1f) : coat;
    paintBox(img, head, coat);
    onFace(img, head, face::kFront, 0, 1, {"e   e"}, "e", {eye});
    paintBox(img, nose, dark);
    onFace(img, nose, face::kFront, 0, 0, {" n "}, "n", {rgb(0xd87a8a)});
    paintBox(img, ear1, dark);
    paintBox(img, ear2, dark);
    paintBox(img, body, coat);
    paintBox(img, tail1, dark);
    paintBox(img, tail2, dark);
    paintBox(img, back, kind == 3 ? dark : coat);
    paintBox(img, front, kind == 3 ? dark : coat);
    return img;
}

Image bat(uint64_t seed) {
    Image img(64, 64);
    const FacePaint furColor = fur(seed, rgb(0x4a3a2a), 0.18f);
    const FacePaint wing = [=](int f, int x, int y, int, int) {
        // Cuts out every third pixel along the diagonals from row 12 down: x 0, 3, 6 and 9 in row
        // 12, then 2, 5 and 8 in row 13. Of the three boxes painted with it, only the one 16 high
        // reaches these rows.
        if ((f == face::kFront || f == face::kBack) && y > 11 && (x + y) % 3 == 0) {
            return kClear; // ragged wing edge
        }
        return shade(rgb(0x2e2620), 1.0f + (hash01(seed ^ 1ull, x + f * 13, y) - 0.5f) * 0.2f);
    };
    paintBox(img, Box{0, 0, 6, 6, 6}, furColor);
    // Repeats the head's box from the line above; the two must stay equal for the face to land on
    // the head.
    onFace(img, Box{0, 0, 6, 6, 6}, face::kFront, 0, 2, {" e  e ", "", "  tt  "}, "et",
           {rgb(0xe8c030), rgb(0xe8e8e8)});
    paintBox(img, Box{0, 16, 6, 12, 6}, furColor);
    paintBox(img, Box{0, 34, 10, 6, 1}, wing);
    paintBox(img, Box{42, 0, 10, 16, 1}, wing);
    paintBox(img, Box{24, 16, 8, 12, 1}, wing);
    paintBox(img, Box{24, 0, 3, 4, 1}, furColor);
    return img;
}

Image squid(uint64_t seed) {
    Image img(64, 32);
    const FacePaint skin = [=](int f, int x, int y, int, int) {
        // Adding the face number to the seed gives each face its own mottling.
        const float n = fbm(seed + static_cast<uint64_t>(f), x + 0.5f, y + 0.5f, 64, 4, 2);
        return shade(rgb(0x2a4a78), 0.8f + 0.4f * n);
    };
    const Box body{0, 0, 12, 16, 12}, tentacle{48, 0, 2, 18, 2};
    paintBox(img, body, skin);
    for (const int f : {face::kFront, face::kBack, face::kLeft, face::kRight}) {
        // The same eyes go on all four upright sides of the body.
        onFace(img, body, f, 2, 9, {"wwk    kww", "wkk    kkw"}, "wk", {rgb(0xf0f0ea), rgb(0x101018)});
    }
    paintBox(img, tentacle, [=](int f, int x, int y, int fw, int fh) {
        // Reuses the body's skin and brightens it by a quarter from row 15, which is the last
        // three rows of a tentacle 18 high.
        return y > 14 ? shade(skin(f, x, y, fw, fh), 1.25f) : skin(f, x, y, fw, fh);
    });
    return img;
}

} // namespace

// Each picture takes a seed made from the common seed and its own name. Changing the name passed
// to s therefore changes the picture's noise, while changing the path does not.
void addAnimalImages(uint64_t seed, Output& out) {
    auto s = [&](const char* name) { return pictureSeed(seed, name); };
    addImage(out, "mob/cow.png", cow(s("cow"), false));
    addImage(out, "mob/mooshroom.png", cow(s("mooshroom"), true));
    addImage(out, "mob/pig.png", pig(s("pig")));
    // The sheep and the tame wolf, whose alpha marks where the tint applies, are the two stored
    // under .tga names.
    addImage(out, "mob/sheep.tga", sheep(s("sheep")));
    addImage(out, "mob/chicken.png", chicken(s("chicken")));
    // All three wolves use the seed name "wolf", so their fur has the same grain and they differ
    // only in eyes, brows, collar and alpha. Separate names would make the coat change with the
    // wolf's state.
    addImage(out, "mob/wolf.png", wolf(s("wolf"), 0));
    addImage(out, "mob/wolf_angry.png", wolf(s("wolf"), 1));
    addImage(out, "mob/wolf_tame.tga", wolf(s("wolf"), 2));
    addImage(out, "mob/cat/ocelot.png", cat(s("ocelot"), 0));
    addImage(out, "mob/cat/black.png", cat(s("cat_black"), 1));
    addImage(out, "mob/cat/red.png", cat(s("cat_red"), 2));
    addImage(out, "mob/cat/siamese.png", cat(s("cat_siamese"), 3));
    addImage(out, "mob/bat.png", bat(s("bat")));
    addImage(out, "mob/squid.png", squid(s("squid")));
}

} // namespace texgen
