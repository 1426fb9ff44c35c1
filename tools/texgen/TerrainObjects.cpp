// Crafted and functional tiles: containers, doors, rails, glass, torches.
#include "texgen/Noise.h"
#include "texgen/PixelFont.h"
#include "texgen/TerrainTextures.h"
#include "texgen/TileArt.h"

#include <cmath>

namespace texgen {

namespace {

// Ramps hold five colours from dark to light. Code below also picks single steps by index, such as
// kStone[0] for the darkest, so the order matters.
const Ramp kStone = {rgb(0x616161), rgb(0x6f6f6f), rgb(0x7c7c7c), rgb(0x898989), rgb(0x979797)};
const Ramp kOak = {rgb(0x6b5231), rgb(0x7f623e), rgb(0x937248), rgb(0xa28051), rgb(0xb08e5d)};
const Ramp kIron = {rgb(0x3a3a3e), rgb(0x4a4a50), rgb(0x5a5a60), rgb(0x6a6a72), rgb(0x7c7c84)};
const Ramp kChest = {rgb(0x6a4216), rgb(0x7e521e), rgb(0x925f25), rgb(0xa26c2e), rgb(0xb27a38)};

// All kinds start from the same bevelled stone. The top and side return early, and both fronts
// share the opening, so the lit one differs from the unlit one by its flames alone.
Image furnaceFace(uint64_t seed, int kind) {
    // kind 0 front, 1 lit front, 2 side, 3 top.
    Image img = noiseTile(seed, kStone, 4, 1.1f, 0.15f);
    bevelFrame(img, {0, 0, 16, 16}, 1.15f, 0.7f);
    if (kind == 3) {
        img.frame({2, 2, 12, 12}, shade(kStone[1], 0.85f));
        return img;
    }
    if (kind == 2) {
        // Two scored lines darken the pixels already there, so the stone grain still shows
        // through. Columns 0 and 15 are left out to keep the bevel whole.
        for (int x = 1; x < 15; ++x) {
            img.set(x, 5, shade(img.get(x, 5), 0.8f));
            img.set(x, 10, shade(img.get(x, 10), 0.8f));
        }
        return img;
    }
    // The opening covers columns 3 to 12 and rows 8 to 13. The frame after it is one pixel larger
    // on each side, so it rings the hole without covering any of it.
    img.fillRect({3, 8, 10, 6}, rgb(0x1c1c1c));
    img.frame({2, 7, 12, 8}, shade(kStone[0], 0.7f));
    for (int x = 3; x < 13; x += 2) {
        img.set(x, 4, rgb(0x2a2a2a));
    }
    if (kind == 1) {
        // The flames are 10 columns by 6 rows placed at (3, 8), exactly the size of the opening.
        // They have to be drawn after the dark fill, which would otherwise hide them.
        img.pattern(3, 8,
                    {"  f   f  f", " fFf fFffF", "fFyFfFyFFy", "FyyyFyyyyy", "yyyyyyyyyy", "oyyoyyoyyo"},
                    "fFyo", {rgb(0xc8420c), rgb(0xf07a1a), rgb(0xffd24a), rgb(0xff9a2a)});
    }
    return img;
}

// The front is the side with a latch added on top, so given one seed the two faces carry the same
// wood grain and the same lid seam.
Image chestFace(uint64_t seed, int kind) {
    // kind 0 top/bottom, 1 side, 2 front.
    Image img = noiseTile(seed, kChest, 4, 0.9f, 0.2f);
    const Rgba edge = rgb(0x3a220a);
    img.frame({0, 0, 16, 16}, edge);
    if (kind != 0) {
        for (int x = 0; x < 16; ++x) {
            // The seam and the highlight under it run the full width, over the outline already
            // drawn, so that they continue round the corner onto the neighbouring face.
            img.set(x, 5, edge);
            img.set(x, 6, shade(kChest[4], 1.05f));
        }
    } else {
        img.frame({1, 1, 14, 14}, shade(kChest[2], 1.12f));
    }
    if (kind == 2) {
        // The latch spans rows 4 to 7 and so crosses the seam at row 5. It must come after the
        // seam or the line would cut through it.
        img.fillRect({7, 4, 2, 4}, rgb(0xc8c8c8));
        img.set(7, 4, rgb(0xf0f0f0));
        img.set(8, 7, rgb(0x6e6e6e));
    }
    return img;
}

// Draws one half of a door. Material and half are independent: the material picks the base, frame
// colour and studs, and the half picks between a window and a solid panel with a handle.
Image door(uint64_t seed, bool iron, bool upper) {
    Image img =
        iron ? noiseTile(seed, {rgb(0x9a9a9a), rgb(0xaeaeae), rgb(0xbebebe), rgb(0xcccccc), rgb(0xdadada)}, 8,
                         0.6f, 0.1f)
             : planks(seed, kOak);
    const Rgba frame = iron ? rgb(0x6e6e6e) : rgb(0x4a3620);
    img.frame({0, 0, 16, 16}, frame);
    if (iron) {
        // Studs sit at rows 1, 5, 9 and 13 in columns 2 and 13, mirrored about the middle of the
        // tile.
        for (int y = 0; y < 16; y += 4) {
            img.set(2, y + 1, rgb(0x5a5a5a));
            img.set(13, y + 1, rgb(0x5a5a5a));
        }
    }
    if (upper) {
        // A window of two panes.
        img.fillRect({3, 3, 4, 5}, kClear);
        // The panes are holes cut through the finished base, at columns 3 to 6 and 9 to 12 over
        // rows 3 to 7. The frame goes on afterwards around both, and columns 7 and 8 become the
        // bar between them.
        img.fillRect({9, 3, 4, 5}, kClear);
        img.frame({2, 2, 12, 7}, frame);
        for (int y = 2; y < 9; ++y) {
            img.set(7, y, frame);
            img.set(8, y, frame);
        }
    } else {
        img.frame({2, 2, 12, 12}, shade(frame, 1.2f));
        // The handle covers columns 12 and 13 and so overlaps the panel frame at column 13. Drawn
        // earlier, it would lose half its width.
        img.fillRect({12, 6, 2, 2}, iron ? rgb(0x505050) : rgb(0x2a2a2a));
    }
    return img;
}

Image trapdoor(uint64_t seed) {
    Image img = planks(seed, kOak);
    const Rgba frame = rgb(0x4a3620);
    img.frame({0, 0, 16, 16}, frame);
    img.frame({1, 1, 14, 14}, shade(kOak[3], 1.1f));
    // Holes start at rows 3, 6, 9 and 12 and are two rows tall, which leaves single slats at rows
    // 5, 8 and 11. The last pair ends at row 13, just inside the inner frame at row 14.
    for (int y = 3; y < 13; y += 3) {
        img.fillRect({3, y, 4, 2}, kClear);
        img.fillRect({9, y, 4, 2}, kClear);
    }
    return img;
}

Image ladder() {
    Image img(16, 16);
    const Rgba rail = rgb(0x7a5a30), light = rgb(0x9a7642), dark = rgb(0x4e3a1c);
    for (int y = 0; y < 16; ++y) {
        img.set(2, y, light);
        img.set(3, y, rail);
        img.set(12, y, light);
        img.set(13, y, dark);
    }
    // Rungs start at rows 1, 5, 9 and 13. Their spacing of 4 divides the tile height, so the
    // rhythm carries on unbroken when ladders are stacked.
    for (int y = 1; y < 16; y += 4) {
        for (int x = 4; x < 12; ++x) {
            img.set(x, y, light);
            img.set(x, y + 1, rail);
        }
    }
    return img;
}

Image rail(int kind) {
    // kind 0 straight, 1 turned, 2 golden, 3 golden powered.
    Image img(16, 16);
    const Rgba tie = rgb(0x6a4a26), tieDark = rgb(0x4a3216);
    Rgba metal = rgb(0xa8a8a8), metalDark = rgb(0x6e6e6e);
    // Both golden kinds replace the two metal colours and then share the straight track code. They
    // differ from each other by the studs alone.
    if (kind >= 2) {
        metal = rgb(0xe8c030);
        metalDark = rgb(0xa07a14);
    }
    if (kind == 1) {
        for (int i = 0; i < 4; ++i) {
            // Ties on a quarter circle around the corner (16, 16).
            const float a = (i + 0.5f) * 0.39f;
            // The four ties sit at about 0.2, 0.59, 0.98 and 1.37 radians, spreading them over the
            // quarter turn. The first lands near (6.7, 14.2), close to the lower edge. They are
            // drawn before the rails so that the metal passes over them.
            const float cx = 16.0f - 9.5f * std::cos(a);
            const float cy = 16.0f - 9.5f * std::sin(a);
            img.fillEllipse(cx, cy, 2.2f, 2.2f, tie);
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Distance runs from the pixel's centre to the corner (16, 16), hence the half
                // pixel offsets. Pixel (3, 15) is 12.5 away and becomes bright metal, while (2,
                // 15) is 13.5 away and falls in the dark band outside it. The bright test comes
                // first and wins where the two bands overlap.
                const float d = std::sqrt((16.0f - x - 0.5f) * (16.0f - x - 0.5f) +
                                          (16.0f - y - 0.5f) * (16.0f - y - 0.5f));
                if (std::abs(d - 12.5f) < 0.7f || std::abs(d - 5.5f) < 0.7f) {
                    img.set(x, y, metal);
                } else if (std::abs(d - 13.3f) < 0.4f || std::abs(d - 6.3f) < 0.4f) {
                    img.set(x, y, metalDark);
                }
            }
        }
        return img;
    }
    // A tie is two rows tall, and the second fill darkens its lower row. With a spacing of 4 the
    // ties stay evenly spaced from one track tile to the next.
    for (int y = 1; y < 16; y += 4) {
        img.fillRect({1, y, 14, 2}, tie);
        img.fillRect({1, y + 1, 14, 1}, tieDark);
    }
    for (int y = 0; y < 16; ++y) {
        img.set(3, y, metal);
        img.set(4, y, metalDark);
        img.set(11, y, metal);
        img.set(12, y, metalDark);
    }
    if (kind == 3) {
        // The studs lie at rows 2, 6, 10 and 14, the lower row of each tie. The unpowered kind
        // below uses the same pixels in dull colours, so switching between the two pictures
        // changes nothing else.
        for (int y = 2; y < 16; y += 4) {
            img.set(7, y, rgb(0xff3a2a));
            img.set(8, y, rgb(0xc81a10));
        }
    } else if (kind == 2) {
        for (int y = 2; y < 16; y += 4) {
            img.set(7, y, rgb(0x5a1010));
            img.set(8, y, rgb(0x3a0a0a));
        }
    }
    return img;
}

Image glass(bool paneEdge) {
    Image img(16, 16);
    const Rgba frame = rgb(0xd8ecf2);
    const Rgba shine = rgba(0xffffff, 200);
    // The edge view is a strip two pixels wide at columns 7 and 8, and the rest of the tile is
    // left unpainted.
    if (paneEdge) {
        for (int y = 0; y < 16; ++y) {
            img.set(7, y, frame);
            img.set(8, y, shade(frame, 0.85f));
        }
        return img;
    }
    img.frame({0, 0, 16, 16}, frame);
    // The inner ring is mostly transparent and softens the step from the opaque frame to the empty
    // middle.
    img.frame({1, 1, 14, 14}, rgba(0xb8d8e2, 90));
    // Glints come in pairs mirrored across the diagonal, such as (3, 5) and (5, 3), which makes
    // them read as slanted streaks.
    img.set(3, 4, shine);
    img.set(4, 3, shine);
    img.set(3, 5, shine);
    img.set(5, 3, shine);
    img.set(11, 12, shine);
    img.set(12, 11, shine);
    return img;
}

Image ironBars() {
    Image img(16, 16);
    const Rgba bar = rgb(0x8c8c90), light = rgb(0xc0c0c4), dark = rgb(0x5a5a60);
    // Uprights start at columns 1, 5, 9 and 13 and are two wide, so the pattern repeats evenly
    // across neighbouring tiles.
    for (int x = 1; x < 16; x += 4) {
        for (int y = 0; y < 16; ++y) {
            img.set(x, y, light);
            img.set(x + 1, y, bar);
        }
    }
    // The cross bars are drawn second, so they pass in front of the uprights at rows 3, 4, 11 and
    // 12.
    for (int x = 0; x < 16; ++x) {
        img.set(x, 3, bar);
        img.set(x, 4, dark);
        img.set(x, 11, bar);
        img.set(x, 12, dark);
    }
    return img;
}

Image web() {
    Image img(16, 16);
    const Rgba thread = rgba(0xf0f0f0, 220);
    // One loop draws all the straight threads: both diagonals, column 7 and row 8.
    for (int i = 0; i < 16; ++i) {
        img.set(i, i, thread);
        img.set(15 - i, i, thread);
        img.set(7, i, thread);
        img.set(i, 8, thread);
    }
    // Rings of radius 3, 5 and 7 share the centre 7.5. The largest spans 0.5 to 14.5 and so stays
    // within the tile.
    for (int r = 3; r <= 7; r += 2) {
        img.ellipse(7.5f, 7.5f, static_cast<float>(r), static_cast<float>(r), rgba(0xdcdcdc, 170));
    }
    return img;
}

Image torch() {
    // The tile shape reads the stick at columns 7-8 from row 6 down and its
    // top (the flame) at rows 6-7.
    Image img(16, 16);
    // The art is 4 columns by 12 rows placed at (6, 4), so its two middle columns land on 7 and 8
    // and its last row on 15. Moving the origin or changing the row count would shift the stick
    // away from where the tile shape reads it.
    img.pattern(
        6, 4,
        {" fy ", "fyYf", " yy ", " hH ", " hH ", " hH ", " hH ", " hH ", " hH ", " hH ", " hH ", " dD "},
        "fyYhHdD",
        {rgba(0xff9a2a, 160), rgb(0xffcc44), rgb(0xfff4a8), rgb(0x8a6432), rgb(0x6a4a22), rgb(0x5a3e1c),
         rgb(0x4a3216)});
    return img;
}

Image tnt(uint64_t seed, int face) {
    Image img(16, 16);
    const Rgba red = rgb(0xc4281c), redDark = rgb(0x8a1a12), paper = rgb(0xe8e2d0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgba c = shade(red, 0.9f + 0.2f * hash01(seed, x, y));
            // The side alone gets darker lines, at columns 0, 4, 8 and 12, which split it into
            // sticks. The band painted later covers their middle.
            img.set(x, y, (face == 0 && x % 4 == 0) ? shade(c, 0.75f) : c);
        }
    }
    if (face == 0) {
        // The paper band fills rows 4 to 10, and the dark lines at rows 3 and 11 edge it from
        // outside. The lettering takes rows 5 to 9, leaving one row of paper above and below.
        img.fillRect({0, 4, 16, 7}, paper);
        img.pattern(2, 5, {"### #  # ###", " #  ## #  # ", " #  # ##  # ", " #  #  #  # ", " #  #  #  # "},
                    "#", {rgb(0x1a1a1a)});
        for (int x = 0; x < 16; ++x) {
            img.set(x, 3, redDark);
            img.set(x, 11, redDark);
        }
    } else {
        img.frame({0, 0, 16, 16}, redDark);
        // Both loops take the values 4 and 8, giving four squares of 3 by 3 with a one pixel gap.
        // Face 1 has them in grey and the other end in dark red.
        for (int y = 4; y < 12; y += 4) {
            for (int x = 4; x < 12; x += 4) {
                img.fillRect({x, y, 3, 3}, face == 1 ? rgb(0x6a6a6a) : redDark);
            }
        }
        if (face == 1) {
            // The dark spot covers (7, 7) to (8, 8) and overlaps a corner of the lower right
            // square, so it has to follow the squares.
            img.fillRect({7, 7, 2, 2}, rgb(0x2a2a2a));
        }
    }
    return img;
}

Image cake(uint64_t seed, int face) {
    // 0 top, 1 bottom, 2 side, 3 inner.
    Image img(16, 16);
    const Rgba frost = rgb(0xf4f0ec), sponge = rgb(0xc88a4a), base = rgb(0xa86a34);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float f = 0.92f + 0.12f * hash01(seed, x, y);
            if (face == 0) {
                img.set(x, y, shade(frost, f));
            } else if (face == 1) {
                img.set(x, y, shade(base, f));
            } else {
                img.set(x, y, shade(y < 8 ? frost : sponge, f));
                // The frosting's lower edge is uneven: columns where x % 3 is 0, 1 or 2 get a
                // frost pixel at row 8, 9 or 10. The cut inner face skips this and keeps a
                // straight line at row 8.
                if (face == 2 && y == 8 + x % 3) {
                    img.set(x, y, shade(frost, f));
                }
            }
        }
    }
    if (face == 0) {
        for (int i = 0; i < 5; ++i) {
            // Scaling by 14 and adding 1 gives positions from 1 to 14 for hash values below 1,
            // clear of the border. Two dots may fall on the same pixel, so fewer than five can
            // show.
            img.set(static_cast<int>(hash01(seed, i, 1) * 14) + 1,
                    static_cast<int>(hash01(seed, i, 2) * 14) + 1, rgb(0xd8283a));
        }
    }
    if (face == 3) {
        for (int y = 9; y < 16; y += 2) {
            // Rows 9, 11, 13 and 15 start alternately at column 1 and 3, which staggers the crumb
            // holes by half their spacing.
            for (int x = y % 4; x < 16; x += 4) {
                img.set(x, y, shade(sponge, 0.8f));
            }
        }
    }
    return img;
}

Image bed(uint64_t seed, int kind) {
    // 0 foot top, 1 foot end, 2 foot side, 3 head top, 4 head end, 5 head side.
    Image img(16, 16);
    const Rgba blanket = rgb(0xa82828), blanketLight = rgb(0xc83a3a), sheet = rgb(0xe8e4dc);
    const Rgba wood = rgb(0x8a6436), woodDark = rgb(0x5a4020);
    const bool head = kind >= 3;
    // Kinds come in two groups of three with the same face order, so the remainder gives the face
    // and the group gives the half. Kind 4, for example, is face 1 of the head.
    const int face = kind % 3;
    if (face == 0) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Later tests override earlier ones: blanket, then sheet, then the pillow inside
                // the sheet, then the wooden edges at columns 0 and 15. Reordering them would let
                // the cloth cover the wood.
                Rgba c = blanket;
                if (head && y < 6) {
                    c = sheet;
                }
                if (head && y >= 1 && y < 5 && x >= 2 && x < 14) {
                    c = rgb(0xfcfcfa); // pillow
                }
                if (x == 0 || x == 15) {
                    c = wood;
                }
                img.set(x, y, shade(c, 0.94f + 0.1f * hash01(seed, x, y)));
            }
        }
        if (!head) {
            for (int x = 1; x < 15; ++x) {
                img.set(x, 12, blanketLight);
            }
        }
        return img;
    }
    // Ends and sides: the frame from row 7 (the bed is 9/16 high) down.
    for (int y = 7; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Rows 7 to 9 are cloth and rows 10 to 12 are wood. From row 13 down, three columns at
            // either side are legs and the gap between them is clear. On the head's side the first
            // five columns show the sheet instead of the blanket.
            Rgba c = y < 10 ? (face == 2 ? (head && x < 5 ? sheet : blanket) : blanket) : wood;
            if (y >= 13 && (x < 3 || x > 12)) {
                c = woodDark; // legs
            } else if (y >= 13) {
                c = kClear;
            }
            img.set(x, y, c);
        }
    }
    return img;
}

Image flowerPot() {
    Image img(16, 16);
    const Rgba clay = rgb(0x8e4a2e), light = rgb(0xa85c3a), dark = rgb(0x6a3420);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The grain uses a fixed seed, so the pot looks the same whatever seed the texture set
            // is built with.
            img.set(x, y, shade(clay, 0.94f + 0.1f * hash01(0xF1F0ull, x, y)));
        }
    }
    img.fillRect({0, 0, 16, 2}, light);
    img.fillRect({0, 2, 16, 1}, dark);
    img.fillRect({0, 15, 16, 1}, dark);
    return img;
}

Image spawner(uint64_t seed) {
    Image img(16, 16);
    const Rgba bar = rgb(0x2a3038), light = rgb(0x4a5868);
    for (int i = 0; i < 16; ++i) {
        // Bars at 0, 5, 10 and 15 in both directions leave nine openings of 4 by 4 pixels. The
        // light pixels are shifted by one step between the two directions, so the glints do not
        // line up.
        for (int k : {0, 5, 10, 15}) {
            img.set(k, i, i % 3 == 0 ? light : bar);
            img.set(i, k, i % 3 == 1 ? light : bar);
        }
    }
    speckle(img, seed, 0.04f, rgba(0x1a2a3a, 255));
    return img;
}

Image brewingStand() {
    // The rod is read from the middle columns; each arm plane reads the left
    // half (from the rod out) when a bottle hangs there, the right half when
    // none does.
    Image img(16, 16);
    // The rod stays in columns 7 and 8 through the picture, and the bottle fills columns 0 to 4
    // beneath the left arm. The key string and the colour list run in parallel, so a new character
    // needs a colour at the same position.
    img.pattern(0, 0,
                {"       yy       ", "       hh       ", "       hh       ", " aaaaaahhaaaaaa ",
                 " a     hh     a ", " c     hh     a ", "ggg    hh       ", "gLlg   hh       ",
                 "glllg  hh       ", "gpppg  hh       ", "gpppg  hh       ", "gpppg  hh       ",
                 " ggg   hh       ", "       hh       ", "       hh       ", "       hh       "},
                "yhacgLlp",
                {rgb(0xffd84a), rgb(0x5a5a5e), rgb(0x7a6a4a), rgb(0x9a6a3a), rgba(0xc8dce8, 200),
                 rgb(0xffffff), rgba(0xd8ecf4, 150), rgb(0xc83a8a)});
    return img;
}

Image anvil(uint64_t seed, int damage) {
    Image img = noiseTile(seed, kIron, 4, 0.8f, 0.15f);
    bevelFrame(img, {0, 0, 16, 16}, 1.25f, 0.7f);
    // Cracks get their own random stream, apart from the noise. For one seed that stream restarts
    // identically, so the first three cracks at damage 2 are the three seen at damage 1, and
    // damage 0 draws none.
    Rng rng(seed ^ 7ull);
    for (int i = 0; i < damage * 3; ++i) {
        int x = rng.range(1, 15);
        int y = rng.range(1, 15);
        for (int k = 0; k < 4; ++k) {
            img.set(x, y, rgb(0x1c1c20));
            // A crack wanders sideways by at most a pixel while going down. The clamps hold it
            // between 1 and 14, off the bevelled border, so near the bottom it runs along row 14.
            x = std::min(14, std::max(1, x + rng.range(-1, 2)));
            y = std::min(14, y + 1);
        }
    }
    return img;
}

Image endFrame(uint64_t seed, int kind) {
    // 0 the eye, 1 side, 2 top.
    const Ramp endStone = {rgb(0xcaca8e), rgb(0xd4d49a), rgb(0xdcdca4), rgb(0xe3e3ae), rgb(0xeaeab8)};
    const Ramp frame = {rgb(0x1c3a30), rgb(0x2a5044), rgb(0x366254), rgb(0x427464), rgb(0x508676)};
    // The eye is three shrinking discs on an otherwise empty tile, drawn from the largest to the
    // smallest so that the pupil ends on top.
    if (kind == 0) {
        Image img(16, 16);
        img.fillEllipse(7.5f, 7.5f, 3.5f, 3.5f, rgb(0x1e6a4a));
        img.fillEllipse(7.5f, 7.5f, 2.2f, 2.2f, rgb(0x58c898));
        img.fillEllipse(7.5f, 7.5f, 1.1f, 1.1f, rgb(0x0a1a14));
        return img;
    }
    Image img = noiseTile(seed, kind == 2 ? frame : endStone, 4, 1.0f, 0.2f);
    if (kind == 1) {
        // The top four rows of the side come from a second tile in the frame colours. Its seed
        // differs from the base one, so the band does not repeat the grain of the stone below it.
        Image band = noiseTile(seed ^ 1ull, frame, 4, 1.0f, 0.2f);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 16; ++x) {
                img.set(x, y, band.get(x, y));
            }
        }
    } else {
        // The socket fills 4 to 11 in both directions and the lighter ring runs just outside it,
        // at 3 and 12.
        img.fillRect({4, 4, 8, 8}, rgb(0x0e2a20));
        img.frame({3, 3, 10, 10}, rgb(0x6a9a84));
    }
    return img;
}

Image reactor(uint64_t seed, int state) {
    const Ramp metals[3] = {
        {rgb(0x5a5e6a), rgb(0x6e7280), rgb(0x828896), rgb(0x969caa), rgb(0xaab0be)},
        {rgb(0x8a2a10), rgb(0xb23c14), rgb(0xd8581c), rgb(0xf08428), rgb(0xffb84a)},
        {rgb(0x2a2a30), rgb(0x34343c), rgb(0x3e3e48), rgb(0x4a4a54), rgb(0x565660)},
    };
    // State indexes the three ramps directly, so it has to be 0, 1 or 2. With the same seed the
    // grain is the same for each state and only the colours change.
    Image img = noiseTile(seed, metals[state], 8, 0.7f, 0.15f);
    bevelFrame(img, {0, 0, 16, 16}, 1.25f, 0.7f);
    const Rgba line = shade(metals[state][0], 0.7f);
    // Grooves at 5 and 10 cross in both directions and stop short of the bevel. They enclose a
    // square from 6 to 9, which is exactly the area the core fills below.
    for (int i = 2; i < 14; ++i) {
        img.set(i, 5, line);
        img.set(i, 10, line);
        img.set(5, i, line);
        img.set(10, i, line);
    }
    img.fillRect({6, 6, 4, 4}, state == 1 ? rgb(0xfff0a0) : shade(metals[state][4], 1.1f));
    return img;
}

Image stonecutter(uint64_t seed, int face) {
    Image img = noiseTile(seed, kStone, 4, 1.0f, 0.15f);
    bevelFrame(img, {0, 0, 16, 16}, 1.2f, 0.7f);
    // Face 3 matches none of the branches and stays plain bevelled stone. Faces 1 and 2 share a
    // layout and differ in the colour of the inner panel.
    if (face == 0) {
        img.fillRect({2, 7, 12, 2}, rgb(0x2a2a2a));
        img.ellipse(7.5f, 7.5f, 4.5f, 4.5f, rgb(0xc8c8cc));
        img.fillRect({7, 3, 2, 10}, rgb(0xe0e0e4));
    } else if (face == 1 || face == 2) {
        img.fillRect({0, 0, 16, 4}, shade(kStone[3], 1.1f));
        img.fillRect({3, 6, 10, 6}, rgb(0x3a3a3a));
        img.fillRect({4, 7, 8, 4}, face == 1 ? rgb(0x6a6a72) : rgb(0x5a4a3a));
    }
    return img;
}

Image missingTile() {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Integer division splits the tile into four squares of 8 pixels. (3, 3) adds up to 0
            // and is bright, while (10, 3) adds up to 1 and is dark.
            img.set(x, y, ((x / 8) + (y / 8)) % 2 == 0 ? rgb(0xf000f0) : rgb(0x181818));
        }
    }
    PixelFont::draw(img, 6, 5, "?", rgb(0xffffff));
    return img;
}

} // namespace

void addObjectTextures(uint64_t seed, EntryMap& out) {
    // Passing the same name and number again yields the same seed. Faces that must match in grain
    // share a number, and the others get their own.
    auto s = [&](const char* name, int v = 0) { return pictureSeed(seed, name, v); };

    // The unlit and lit fronts share a seed, so the stone does not shift when the furnace lights
    // up. Throughout this function the position in the list is the variant, so entries must not be
    // reordered.
    out["furnace"] = {"furnace",
                      {furnaceFace(s("furnace"), 0), furnaceFace(s("furnace"), 1),
                       furnaceFace(s("furnace", 2), 2), furnaceFace(s("furnace", 3), 3)}};
    out["chest_inventory"] = {"chest_inventory",
                              {chestFace(s("chest_inventory"), 0), chestFace(s("chest_inventory", 1), 1),
                               chestFace(s("chest_inventory", 1), 2)}};
    out["door"] = {"door",
                   {door(s("door"), false, false), door(s("door", 1), false, true),
                    door(s("door", 2), true, false), door(s("door", 3), true, true)}};
    out["trapdoor"] = {"trapdoor", {trapdoor(s("trapdoor"))}};
    out["ladder"] = {"ladder", {ladder()}};
    out["rail_normal"] = {"rail_normal", {rail(0)}};
    out["rail_normal_turned"] = {"rail_normal_turned", {rail(1)}};
    out["rail_golden"] = {"rail_golden", {rail(2)}};
    out["rail_golden_powered"] = {"rail_golden_powered", {rail(3)}};
    out["glass"] = {"glass", {glass(false)}};
    out["glass_pane_top"] = {"glass_pane_top", {glass(true)}};
    out["iron_bars"] = {"iron_bars", {ironBars()}};
    out["web"] = {"web", {web()}};
    out["torch_on"] = {"torch_on", {torch()}};
    out["tnt"] = {"tnt", {tnt(s("tnt"), 0), tnt(s("tnt", 1), 1), tnt(s("tnt", 2), 2)}};
    out["cake_top"] = {"cake_top", {cake(s("cake_top"), 0)}};
    out["cake_bottom"] = {"cake_bottom", {cake(s("cake_bottom"), 1)}};
    out["cake_side"] = {"cake_side", {cake(s("cake_side"), 2)}};
    out["cake_inner"] = {"cake_inner", {cake(s("cake_inner"), 3)}};
    std::vector<Image> beds;
    // The loop index is both the kind and the position in the list, so the six pictures come out
    // in the order bed() numbers them.
    for (int k = 0; k < 6; ++k) {
        beds.push_back(bed(s("bed", k), k));
    }
    out["bed"] = {"bed", beds};
    out["flower_pot"] = {"flower_pot", {flowerPot()}};
    out["mob_spawner"] = {"mob_spawner", {spawner(s("mob_spawner"))}};
    out["brewing_stand"] = {"brewing_stand", {brewingStand()}};
    Image brewingBase = noiseTile(s("brewing_stand_base"), kStone, 4, 0.8f, 0.15f);
    brewingBase.frame({0, 0, 16, 16}, rgb(0x4a4a4a));
    out["brewing_stand_base"] = {"brewing_stand_base", {brewingBase}};
    out["anvil_base"] = {"anvil_base", {anvil(s("anvil_base"), 0)}};
    // One seed for all three damage levels makes the cracks add up instead of jumping to new
    // places.
    out["anvil_top_damaged_x"] = {"anvil_top_damaged_x",
                                  {anvil(s("anvil_top_damaged_x"), 0), anvil(s("anvil_top_damaged_x"), 1),
                                   anvil(s("anvil_top_damaged_x"), 2)}};
    out["endframee"] = {
        "endframee",
        {endFrame(s("endframee"), 0), endFrame(s("endframee", 1), 1), endFrame(s("endframee", 2), 2)}};
    out["reactor_core"] = {
        "reactor_core",
        {reactor(s("reactor_core"), 0), reactor(s("reactor_core"), 1), reactor(s("reactor_core"), 2)}};
    out["stonecutter"] = {"stonecutter",
                          {stonecutter(s("stonecutter"), 0), stonecutter(s("stonecutter", 1), 1),
                           stonecutter(s("stonecutter", 2), 2), stonecutter(s("stonecutter", 3), 3)}};
    out["missing_tile"] = {"missing_tile", {missingTile()}};
}

} // namespace texgen
