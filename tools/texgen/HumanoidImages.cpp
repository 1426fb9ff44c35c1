// Humanoid textures: zombies, skeletons, villagers, the two standard skins
// and the armour layers.
#include "texgen/BoxPainter.h"
#include "texgen/ModelTextures.h"
#include "texgen/Noise.h"
#include "texgen/TerrainTextures.h"

namespace texgen {

namespace {

// The numbers are the position in the sheet, then width, height and depth. Unfolded, a box takes 2
// * (width + depth) columns, so the neighbours abut: the leg takes columns 0 to 15, the body 16 to
// 39 and the arm 40 to 55.
const Box kHead{0, 0, 8, 8, 8};
const Box kHat{32, 0, 8, 8, 8};
const Box kBody{16, 16, 8, 12, 4};
const Box kArm{40, 16, 4, 12, 4};
const Box kLeg{0, 16, 4, 12, 4};

// The factor stays within 1 - jitter and 1 + jitter: with 0.08, a hash of 0.75 gives 1.04. Adding
// 20 * f to x keeps faces up to 20 pixels wide from repeating each other's noise. The captures are
// copies, so the painter can outlive this call.
FacePaint flat(Rgba c, uint64_t seed, float jitter = 0.08f) {
    return [=](int f, int x, int y, int, int) {
        return shade(c, 1.0f + (hash01(seed, x + 20 * f, y) - 0.5f) * jitter * 2.0f);
    };
}

// Skin with hair: hair covers the top, the back, the upper `fringe` rows of
// the front and sides.
FacePaint headWithHair(Rgba skin, Rgba hair, int fringe, int sideFringe, uint64_t seed) {
    return [=](int f, int x, int y, int, int) {
        const float n = 1.0f + (hash01(seed, x + 20 * f, y) - 0.5f) * 0.12f;
        bool isHair = f == face::kTop || f == face::kBack;
        if (f == face::kFront) {
            // Columns 0, 3 and 7 reach one row lower, for an uneven hairline. The numbers assume a
            // face 8 pixels wide.
            isHair = y < fringe || (y == fringe && (x == 0 || x == 7 || x == 3));
        } else if (f == face::kLeft || f == face::kRight) {
            // With sideFringe 2, rows 0 and 1 are all hair, while rows 2 and 3 are hair from
            // column 5 on.
            isHair = y < sideFringe || (y < sideFringe + 2 && (x > 4));
        }
        return shade(isHair ? hair : skin, n);
    };
}

// The six characters start at column 1, so the eyes take columns 1 to 2 and 5 to 6. With
// irisInside the irises lie at columns 2 and 5, otherwise at 1 and 6; the gap keeps the skin
// painted before.
void eyes(Image& img, const Box& head, int row, Rgba white, Rgba iris, bool irisInside) {
    onFace(img, head, face::kFront, 1, row, {irisInside ? "wi  iw" : "iw  wi"}, "wi", {white, iris});
}

// Filled by position in the initialisers below. The colours share one type, so swapping two fields
// here would compile and silently exchange their colours.
struct Outfit {
    Rgba skin;
    Rgba hair;
    Rgba eyeWhite;
    Rgba iris;
    Rgba shirt;
    Rgba sleeve; // the arms' upper rows
    Rgba trousers;
    Rgba shoes;
    // Counted down from the shoulder on an arm 12 rows long, so 12 gives a full sleeve and 0
    // leaves cloth on the top face alone.
    int sleeveRows;
};

// A person in the humanoid layout (64 by 32, or the upper half of 64 by 64).
void person(Image& img, const Outfit& o, uint64_t seed, Box arm = kArm, Box leg = kLeg) {
    // Each box is painted before its details, because paintBox would cover them. The fringe of 2
    // ends at row 2 at the lowest, which leaves row 4 free for the eyes.
    paintBox(img, kHead, headWithHair(o.skin, o.hair, 2, 2, seed));
    eyes(img, kHead, 4, o.eyeWhite, o.iris, true);
    // Nose and mouth are darker shades of the skin itself, so they suit whatever skin colour the
    // outfit brings.
    fillFace(img, kHead, face::kFront, {3, 5, 2, 1}, shade(o.skin, 0.82f));
    fillFace(img, kHead, face::kFront, {2, 6, 4, 1}, shade(o.skin, 0.65f));
    paintBox(img, kBody, flat(o.shirt, seed ^ 1ull));
    fillFace(img, kBody, face::kFront, {3, 0, 2, 2}, o.skin);
    paintBox(img, arm, [=](int f, int x, int y, int, int) {
        const bool cloth = y < o.sleeveRows || f == face::kTop;
        return shade(cloth ? o.sleeve : o.skin, 1.0f + (hash01(seed ^ 2ull, x + f * 9, y) - 0.5f) * 0.14f);
    });
    paintBox(img, leg, [=](int f, int x, int y, int, int) {
        // The bottom face has its own test because its rows count from 0 again and, being only 4
        // deep, would never reach 9.
        const bool shoe = y >= 9 || f == face::kBottom;
        // The seed is varied for each part, so that body, arms and legs do not show the same
        // noise. The factor runs from about 0.93 to 1.07.
        return shade(shoe ? o.shoes : o.trousers, 1.0f + (hash01(seed ^ 3ull, x + f * 9, y) - 0.5f) * 0.14f);
    });
}

Image zombie(uint64_t seed) {
    Image img(64, 32);
    const Outfit o{rgb(0x5d8c3c), rgb(0x3a5a24), rgb(0x1a2a12),
                   rgb(0x0a0a0a), rgb(0x2a8a8e), rgb(0x2a8a8e),
                   rgb(0x3a3a84), rgb(0x2a2a3a), 5};
    person(img, o, seed);
    // Torn shirt and a sunken look.
    Rng rng(seed);
    // Skin-coloured holes, placed upwards from the lower edge of a body face. Two may fall on the
    // same pixel, so ten is the upper limit.
    for (int i = 0; i < 10; ++i) {
        const Rect r = faceRect(kBody, rng.range(0, 6));
        img.set(r.x + rng.range(0, r.w), r.y + r.h - 1 - rng.range(0, 3), o.skin);
    }
    // Covers the eyes that person() drew: the dark band spans columns 1 to 6 of row 4, and the
    // pupils go on top of it at columns 2 and 5.
    fillFace(img, kHead, face::kFront, {1, 4, 6, 1}, rgb(0x1a2a12));
    fillFace(img, kHead, face::kFront, {2, 4, 1, 1}, rgb(0x0a0a0a));
    fillFace(img, kHead, face::kFront, {5, 4, 1, 1}, rgb(0x0a0a0a));
    return img;
}

Image pigZombie(uint64_t seed) {
    Image img(64, 32);
    const Outfit o{rgb(0xd8968a), rgb(0xb87468), rgb(0xf0f0e8),
                   rgb(0xc8a020), rgb(0x6a4a2a), rgb(0xd8968a),
                   rgb(0xd8968a), rgb(0x5a3a22), 0};
    // Sleeve and trousers have the skin colour in this outfit, so the limbs look bare down to the
    // shoes without a special case in person().
    person(img, o, seed);
    // Rot on one side, showing bone.
    for (const Box& b : {kHead, kBody, kArm, kLeg}) {
        const Rect r = faceRect(b, face::kRight);
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                // About 45 in 100 pixels change, and a second hash splits them evenly between
                // green and bone. Both hashes take sheet coordinates, so the four boxes get
                // different spots from one seed.
                if (hash01(seed ^ 5ull, x, y) < 0.45f) {
                    img.set(x, y, hash01(seed ^ 6ull, x, y) < 0.5f ? rgb(0x5e8a3a) : rgb(0xe8e2d0));
                }
            }
        }
    }
    fillFace(img, kBody, face::kFront, {0, 8, 8, 4}, rgb(0x6a4a2a));
    // A row of teeth over the mouth that person() painted in the same place.
    fillFace(img, kHead, face::kFront, {2, 6, 4, 1}, rgb(0xf0ece0));
    // The hat layer: a few loose strands over the skull.
    onFace(img, kHat, face::kTop, 0, 0, {" h  h h ", "  h   h ", "h    h  "}, "h", {rgb(0x5a3a2a)});
    return img;
}

Image skeleton(uint64_t seed, bool wither) {
    Image img(64, 32);
    const Rgba bone = wither ? rgb(0x2e2e30) : rgb(0xc8c8b8);
    const Rgba dark = wither ? rgb(0x121214) : rgb(0x6a6a60);
    paintBox(img, kHead, flat(bone, seed, 0.1f));
    onFace(img, kHead, face::kFront, 0, 0,
           {"        ", "        ", "        ", " dd  dd ", " dd  dd ", "   dd   ", " d dd d ", "  dddd  "},
           "d", {dark});
    // Ribs with gaps (drawn alpha-tested), thin limbs.
    paintBox(img, kBody, [=](int f, int x, int y, int fw, int) {
        if (f == face::kFront || f == face::kBack) {
            // Clears rows 2, 4 and 6, which leaves ribs at the odd rows between. The outermost
            // columns stay, so the ribs remain joined at the sides.
            if (y >= 1 && y <= 7 && y % 2 == 0 && x > 0 && x < fw - 1) {
                return kClear;
            }
            // Below the ribs, rows 9 to 11 lose columns 2 to 5 of the 8, leaving two columns at
            // each side.
            if (y > 8 && x > 1 && x < fw - 2) {
                return kClear;
            }
        }
        return shade(bone, 0.95f + 0.1f * hash01(seed, x + f * 9, y));
    });
    // The limbs keep the sheet positions of kArm and kLeg but are 2 by 2 thick, so their faces lie
    // elsewhere within that area. A model using this picture needs the same box sizes.
    const Box thinArm{40, 16, 2, 12, 2};
    const Box thinLeg{0, 16, 2, 12, 2};
    paintBox(img, thinArm, flat(bone, seed ^ 1ull, 0.12f));
    paintBox(img, thinLeg, flat(bone, seed ^ 2ull, 0.12f));
    return img;
}

Image skin(uint64_t seed, bool slim, const Outfit* outfit = nullptr) {
    // Rowan: auburn hair, green eyes, a green tunic with a belt, brown
    // trousers. Wren: pale blond hair, amber eyes, a violet jacket with a
    // light blue scarf, grey trousers. Both are our own characters.
    Image img(64, 64);
    const Outfit rowan{rgb(0xd9a47c), rgb(0x8c3a1c), rgb(0xf2f2ee),
                       rgb(0x2e8a3a), rgb(0x3f7d3a), rgb(0x3f7d3a),
                       rgb(0x5a3e26), rgb(0x2e2218), 4};
    const Outfit wren{rgb(0xe8bea0), rgb(0xe6dca4), rgb(0xf2f2ee),
                      rgb(0xc07a1a), rgb(0x5a4aa8), rgb(0x5a4aa8),
                      rgb(0x5e6470), rgb(0xe8e8e8), 10};
    // An outfit passed in wins; without one, slim chooses between the two standard characters.
    const Outfit& o = outfit != nullptr ? *outfit : slim ? wren : rowan;
    // The arm width moves the arm's faces in the sheet, so slim must agree with the model that
    // wears the skin.
    const int aw = slim ? 3 : 4;
    const Box rightArm{40, 16, aw, 12, 4};
    const Box leftArm{32, 48, aw, 12, 4};
    const Box leftLeg{16, 48, 4, 12, 4};
    person(img, o, seed, rightArm, kLeg);
    // person() also paints a head and a body, so the left limbs are made on a scratch image and
    // just their faces are copied over. The changed seed gives them noise of their own.
    Image lower(64, 64);
    person(lower, o, seed ^ 9ull, leftArm, leftLeg);
    // The left limbs and their own areas of the 64 by 64 layout.
    for (const Box& b : {leftArm, leftLeg}) {
        for (int f = 0; f < 6; ++f) {
            const Rect r = faceRect(b, f);
            // Replaces pixels instead of blending, so the copy is exact, alpha included.
            img.draw(lower.crop(r), r.x, r.y, true);
        }
    }
    // The choice follows slim alone, so an outfit passed in receives these details as well.
    if (slim) {
        // Wren's scarf and short hair over the ears.
        fillFace(img, kBody, face::kFront, {0, 0, 8, 2}, rgb(0x8ac8f0));
        fillFace(img, kBody, face::kFront, {5, 2, 2, 4}, rgb(0x8ac8f0));
        // Hair on the two edge columns, rows 2 to 4. The eyes lie at columns 1 to 6 and stay
        // uncovered.
        fillFace(img, kHead, face::kFront, {0, 2, 1, 3}, o.hair);
        fillFace(img, kHead, face::kFront, {7, 2, 1, 3}, o.hair);
    } else {
        // Rowan's belt and freckles.
        for (const int f : {face::kFront, face::kBack, face::kLeft, face::kRight}) {
            const Rect r = faceRect(kBody, f);
            // One row around the four sides. The buckle has to follow, since it lies on the same
            // row 9.
            img.fillRect({r.x, r.y + 9, r.w, 1}, rgb(0x4a2e18));
        }
        fillFace(img, kBody, face::kFront, {3, 9, 2, 1}, rgb(0xd8b040));
        img.set(faceRect(kHead, face::kFront).x + 1, faceRect(kHead, face::kFront).y + 5, rgb(0xb87a52));
        img.set(faceRect(kHead, face::kFront).x + 6, faceRect(kHead, face::kFront).y + 5, rgb(0xb87a52));
    }
    return img;
}

// Armour in the humanoid layout: layer 1 is helmet, chestplate and boots,
// layer 2 the leggings.
Image armor(uint64_t seed, int material, bool legs) {
    Image img(64, 32);
    const uint32_t colors[5] = {0x9a5a32, 0x9c9ca4, 0xd4d4d8, 0xf0c634, 0x46d8c8};
    const Rgba c = rgb(colors[material]);
    auto metal = [=](int f, int x, int y, int, int) {
        if (material == 1 && (x + y) % 2 == 0) {
            return kClear; // chain mail shows what is below
        }
        float s = 1.0f + (hash01(seed, x + f * 11, y) - 0.5f) * 0.16f;
        // The upper edge of each face catches light: a hash of 0.5 gives 1.2 here and 1.0 on the
        // other rows.
        if (y == 0) {
            s += 0.2f;
        }
        return shade(c, s);
    };
    if (!legs) {
        paintBox(img, kHead, [=](int f, int x, int y, int fw, int fh) {
            if (f == face::kBottom) {
                return kClear;
            }
            // Leaves two brow rows and one column at each cheek; on the 8 by 8 front, columns 1 to
            // 6 open from row 2 down.
            if (f == face::kFront && y >= 2 && x > 0 && x < fw - 1) {
                return kClear; // the opening for the face
            }
            if ((f == face::kLeft || f == face::kRight) && y > 5 && x < 3) {
                return kClear;
            }
            return metal(f, x, y, fw, fh);
        });
        paintBox(img, kBody, [=](int f, int x, int y, int fw, int fh) {
            // Columns 3 and 4 stay open for the neck.
            if (f == face::kTop && x > 2 && x < 5) {
                return kClear;
            }
            return metal(f, x, y, fw, fh);
        });
        paintBox(img, kArm, [=](int f, int x, int y, int fw, int fh) {
            return y < 5 || f == face::kTop ? metal(f, x, y, fw, fh) : kClear;
        });
        paintBox(img, kLeg, [=](int f, int x, int y, int fw, int fh) {
            // Boots cover rows 8 to 11. The sole needs its own test, as its rows number 0 to 3.
            return y >= 8 || f == face::kBottom ? metal(f, x, y, fw, fh) : kClear;
        });
    } else {
        paintBox(img, kBody, [=](int f, int x, int y, int fw, int fh) {
            // The leggings layer takes just the waist from the body box; the legs below stop
            // before row 10.
            return y >= 8 || f == face::kBottom ? metal(f, x, y, fw, fh) : kClear;
        });
        paintBox(img, kLeg, [=](int f, int x, int y, int fw, int fh) {
            return y < 10 || f == face::kTop ? metal(f, x, y, fw, fh) : kClear;
        });
    }
    return img;
}

const Box kVHead{0, 0, 8, 10, 8};
// Fits into the corner right of the head's top and bottom faces, which end at column 23.
const Box kVNose{24, 0, 2, 4, 2};
const Box kVBody{16, 20, 8, 12, 6};
const Box kVRobe{0, 38, 8, 18, 6};
const Box kVArmsBar{40, 38, 8, 4, 4};
const Box kVArms{44, 22, 4, 8, 4};
const Box kVLeg{0, 22, 4, 12, 4};
// Overlaps kVArmsBar in the sheet, since both begin at row 38. The one painted later wins there.
const Box kZArm{44, 38, 4, 12, 4};

struct Profession {
    const char* name;
    Rgba robe;
    Rgba trim;
};
// villager() recognises entries 0, 3 and 4 by their robe colour. Keep the robes distinct, and
// change those indices together with the order here. The names go into file names and seeds.
const Profession kProfessions[5] = {
    {"farmer", rgb(0x7a5232), rgb(0xd8c070)},  {"librarian", rgb(0xe6e2d8), rgb(0x5a3a22)},
    {"priest", rgb(0x6a2a8a), rgb(0xe8c040)},  {"smith", rgb(0x3a3a3e), rgb(0x8a8a90)},
    {"butcher", rgb(0xe8e4dc), rgb(0xa02a2a)},
};

Image villager(uint64_t seed, const Profession& p, bool zombie) {
    Image img(64, 64);
    const Rgba skinColor = zombie ? rgb(0x5d8c3c) : rgb(0xc4946e);
    paintBox(img, kVHead, flat(skinColor, seed, 0.1f));
    // Keys and colours pair up by position: b is a dark skin shade, w the eye white, g the iris,
    // which is red for zombies, and m the mouth.
    onFace(img, kVHead, face::kFront, 0, 0, {"", "", "", "bbbbbbbb", " wg  gw ", "", "", "  mmmm  "}, "bwgm",
           {shade(skinColor, 0.45f), rgb(0xf0f0ea), zombie ? rgb(0xc02020) : rgb(0x2a7a3a),
            shade(skinColor, 0.6f)});
    if (p.robe == kProfessions[0].robe) {
        // The farmer's straw hat brim.
        const FacePaint straw = flat(rgb(0xd8c070), seed ^ 7ull);
        for (const int f : {face::kTop, face::kFront, face::kBack, face::kLeft, face::kRight}) {
            const Rect r = faceRect(kVHead, f);
            // The whole top face but just the two upper rows of each side, which is why the
            // painter is called by hand instead of through paintBox.
            for (int y = 0; y < (f == face::kTop ? r.h : 2); ++y) {
                for (int x = 0; x < r.w; ++x) {
                    img.set(r.x + x, r.y + y, straw(f, x, y, r.w, r.h));
                }
            }
        }
    }
    paintBox(img, kVNose, flat(shade(skinColor, 0.9f), seed ^ 1ull));
    paintBox(img, kVBody, flat(p.robe, seed ^ 2ull));
    paintBox(img, kVRobe, [=](int f, int x, int y, int, int) {
        // This test comes before the tatters, so the trim down the front stays whole on a zombie
        // too.
        if (y == 0 || (f == face::kFront && (x == 3 || x == 4))) {
            return p.trim;
        }
        // Rows 15 to 17 of the 18 lose about half their pixels, for a ragged hem.
        if (zombie && y > 14 && hash01(seed ^ 3ull, x + f * 9, y) < 0.5f) {
            return kClear;
        }
        return shade(p.robe, 0.95f + 0.1f * hash01(seed ^ 4ull, x + f * 9, y));
    });
    // Goes over the finished robe and hides the front trim from row 2 to row 15. The butcher's
    // marks then go on top of the apron.
    if (p.robe == kProfessions[3].robe || p.robe == kProfessions[4].robe) {
        // An apron over the front.
        fillFace(img, kVRobe, face::kFront, {1, 2, 6, 14},
                 p.robe == kProfessions[3].robe ? rgb(0x2a2a2a) : rgb(0xf4f4f0));
        if (p.robe == kProfessions[4].robe) {
            fillFace(img, kVRobe, face::kFront, {2, 8, 2, 2}, p.trim);
            fillFace(img, kVRobe, face::kFront, {5, 11, 1, 2}, p.trim);
        }
    }
    paintBox(img, kVArmsBar, flat(p.robe, seed ^ 5ull));
    paintBox(img, kVArms, [=](int f, int x, int y, int, int) {
        return shade(y > 5 ? skinColor : p.robe, 0.95f + 0.1f * hash01(seed ^ 6ull, x + f * 9, y));
    });
    paintBox(img, kVLeg, flat(shade(p.robe, 0.7f), seed ^ 8ull));
    // Must come after kVArmsBar, whose area these straight arms partly overwrite.
    if (zombie) {
        paintBox(img, kZArm, [=](int f, int x, int y, int, int) {
            return shade(y < 6 ? p.robe : skinColor, 0.95f + 0.1f * hash01(seed ^ 9ull, x + f * 9, y));
        });
    }
    return img;
}

} // namespace

void addHumanoidImages(uint64_t seed, Output& out) {
    // Each picture takes its seed from a name, not from its place in the list, so the calls can be
    // reordered freely.
    auto s = [&](const char* name) { return pictureSeed(seed, name); };
    addImage(out, "mob/zombie.png", zombie(s("zombie")));
    addImage(out, "mob/pigzombie.png", pigZombie(s("pigzombie")));
    addImage(out, "mob/skeleton.png", skeleton(s("skeleton"), false));
    addImage(out, "mob/wither_skeleton.png", skeleton(s("wither_skeleton"), true));
    addImage(out, "mob/rowan.png", skin(s("rowan"), false));
    addImage(out, "mob/wren.png", skin(s("wren"), true));
    // The Meadow pack. Fern: dark brown skin, black curls, an orange shirt,
    // olive trousers. Tamsin: red hair, grey eyes, a teal coat, dark blue
    // trousers. Our own characters too.
    const Outfit fern{rgb(0x7a4a2c), rgb(0x1c1410), rgb(0xf2f2ee), rgb(0x3a2a1a), rgb(0xd8782a),
                      rgb(0xd8782a), rgb(0x6a6a30), rgb(0x2a2418), 6};
    const Outfit tamsin{rgb(0xf0c8b0), rgb(0xb0401c), rgb(0xf2f2ee), rgb(0x707880), rgb(0x1e8a8a),
                        rgb(0x1e8a8a), rgb(0x243a6a), rgb(0x1a1a1a), 12};
    addImage(out, "mob/skins/Meadow/Fern.png", skin(s("fern"), true, &fern));
    addImage(out, "mob/skins/Meadow/Tamsin.png", skin(s("tamsin"), false, &tamsin));
    const char* materials[5] = {"cloth", "chain", "iron", "gold", "diamond"};
    // Maps a name's position to the colour index in armor(). Chain has to map to 1, where armor()
    // makes the mail pattern.
    const int colorOf[5] = {0, 1, 2, 3, 4};
    for (int m = 0; m < 5; ++m) {
        const std::string base = std::string("armor/") + materials[m];
        // Both layers take the same seed, so they share one noise field.
        addImage(out, base + "_1.png", armor(s(materials[m]), colorOf[m], false));
        addImage(out, base + "_2.png", armor(s(materials[m]), colorOf[m], true));
    }
    for (const Profession& p : kProfessions) {
        // The living and the zombie villager share a seed, so their robes carry the same grain.
        addImage(out, std::string("mob/villager/") + p.name + ".png", villager(s(p.name), p, false));
        addImage(out, std::string("mob/zombie_villager/zombie_") + p.name + ".png",
                 villager(s(p.name), p, true));
    }
}

} // namespace texgen
