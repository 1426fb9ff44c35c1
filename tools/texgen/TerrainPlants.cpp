// Plants, crops, flowers, mushrooms and fruit.
#include "texgen/Noise.h"
#include "texgen/TerrainTextures.h"
#include "texgen/TileArt.h"

#include <cmath>

namespace texgen {

namespace {

// Wraps a full tile of character art: rows start at the top left corner, and the character at
// position i of keys takes the colour at position i of colors.
Image art(const std::vector<std::string>& rows, const std::string& keys, const std::vector<Rgba>& colors) {
    Image img(16, 16);
    img.pattern(0, 0, rows, keys, colors);
    return img;
}

// Shared greens for the flower stems, the root crops and the sunflower, so that a change here
// recolours all of them together.
const Rgba kStem = rgb(0x3c7424);
const Rgba kLeaf = rgb(0x4d9a2d);
const Rgba kLeafDark = rgb(0x2f681c);

// Flower heads share one stem with two leaves.
Image flower(const std::vector<std::string>& head, const std::string& keys, const std::vector<Rgba>& colors,
             int stemTop) {
    Image img(16, 16);
    // The base picture has the stem starting at row 7 and its leaves from row 9 down. The loops
    // below adapt its top to the height of the head.
    const std::vector<std::string> stem = {
        "                ", "                ", "                ", "                ",
        "                ", "                ", "                ", "       s        ",
        "       s        ", "       s  l     ", "   l   s ll     ", "   ll  sll      ",
        "    ll sl       ", "     lls        ", "       s        ", "       s        ",
    };
    std::vector<std::string> rows(stem.begin(), stem.end());
    // Rows above stemTop are blanked so that no stem shows through gaps in the head. A value of 10
    // also removes the leaf pixel at row 9, while 7 leaves the picture as it is.
    for (int y = 0; y < stemTop && y < 16; ++y) {
        rows[static_cast<size_t>(y)] = "                ";
    }
    // A stemTop below 7 lengthens the stem instead: with 5, rows 5 and 6 are filled in.
    for (int y = stemTop; y < 7; ++y) {
        rows[static_cast<size_t>(y)] = "       s        ";
    }
    img.pattern(0, 0, rows, "sl", {kStem, kLeaf});
    // The head goes on after the stem so that its petals cover the stem where they meet. Its rows
    // count from the top of the tile, and empty strings serve as spacers for rows the head does
    // not use.
    img.pattern(0, 0, head, keys, colors);
    return img;
}

// Blades of grass from the bottom edge; grey unless coloured.
Image grassBlades(uint64_t seed, const Ramp& ramp, int tallest) {
    Image img(16, 16);
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        int x = rng.range(0, 16);
        // Height runs from half of tallest up to tallest, so 12 gives blades of 6 to 12 pixels.
        // With 16 the highest blade just reaches row 0.
        const int h = rng.range(tallest / 2, tallest + 1);
        const int lean = rng.range(-1, 2);
        for (int k = 0; k < h; ++k) {
            const int y = 15 - k;
            // Brightness climbs from 0.25 at the root towards 0.95 at the tip. For a blade of 8
            // pixels, the one at k = 4 gets 0.25 + 0.7 * 0.5 = 0.6 before the jitter.
            const float v = 0.25f + 0.7f * static_cast<float>(k) / static_cast<float>(h);
            // The random draws do not depend on the ramp, so the same seed and height give the
            // same blades in any colours. The grey and green versions of a plant rely on this.
            img.set(x, y, pick(ramp, v + (rng.unit() - 0.5f) * 0.15f));
            // A blade bends once, halfway up, by a single column. The clamp keeps blades at the
            // border inside the tile.
            if (k == h / 2 && lean != 0) {
                x = std::max(0, std::min(15, x + lean));
            }
        }
    }
    return img;
}

Image fern(uint64_t seed, const Ramp& ramp) {
    Image img(16, 16);
    const int stems[3] = {4, 8, 12};
    for (int i = 0; i < 3; ++i) {
        const int cx = stems[i];
        // The outer stems start at row 3 and the middle one at row 5, and the hash can lower each
        // by one row.
        const int top = 3 + i % 2 * 2 + static_cast<int>(hash01(seed, i, 0) * 2.0f);
        for (int y = top; y < 16; ++y) {
            // Integer division comes first, so the outer stems move out by one column for each six
            // rows below their top. With top = 3 the left stem is at column 4 at its tip and at
            // column 2 on row 15.
            const int x = cx + (y - top) / 6 * (i == 0 ? -1 : (i == 2 ? 1 : 0));
            img.set(x, y, pick(ramp, 0.3f));
            if (y % 2 == 0 && y < 14) {
                // Fronds widen downwards to at most 3 pixels: with top = 3, row 8 gives 5 / 3 + 1
                // = 2. The outermost pixel is raised by a row so the frond curls up, and rows 14
                // and 15 keep a bare stem.
                const int reach = std::min(3, (y - top) / 3 + 1);
                for (int r = 1; r <= reach; ++r) {
                    img.set(x - r, y - (r == reach ? 1 : 0), pick(ramp, 0.55f + 0.1f * r));
                    img.set(x + r, y - (r == reach ? 1 : 0), pick(ramp, 0.65f + 0.1f * r));
                }
            }
        }
    }
    return img;
}

Image deadBush() {
    Image img(16, 16);
    const Rgba twig = rgb(0x7a5426);
    const Rgba light = rgb(0x9a7038);
    struct Branch {
        int x;
        int y;
        int dx;
        int len;
    };
    // The bush grows from a stack of pending branches, beginning with an upright trunk of 6 pixels
    // at the bottom edge. No randomness is involved, so the result is the same each time.
    std::vector<Branch> todo = {{7, 15, 0, 6}};
    while (!todo.empty()) {
        const Branch b = todo.back();
        todo.pop_back();
        int x = b.x;
        int y = b.y;
        for (int k = 0; k < b.len; ++k) {
            img.set(x, y, k % 3 == 0 ? light : twig);
            y -= 1;
            // Branches climb one row per pixel but move sideways at each second one, which gives
            // them a steep slant. The trunk has dx 0 and stays straight.
            if (k % 2 == 1) {
                x += b.dx;
            }
            // A branch forks once, halfway along, into a left and a right child that are shorter
            // by 2 and 1. The trunk of 6 yields lengths 4 and 5. Branches of 3 or less do not
            // fork, which is what ends the loop.
            if (k == b.len / 2 && b.len > 3 && todo.size() < 8) {
                todo.push_back({x, y, -1, b.len - 2});
                todo.push_back({x, y, 1, b.len - 1});
            }
        }
    }
    return img;
}

// Crops: stalks from the bottom edge, taller and riper with the stage.
Image crop(uint64_t seed, int stage, int stages, Rgba young, Rgba ripe, Rgba head) {
    Image img(16, 16);
    // The growth runs from 0 at the first stage to 1 at the last, so stages must be at least 2 to
    // avoid dividing by zero.
    const float t = static_cast<float>(stage) / static_cast<float>(stages - 1);
    // Stalks grow from 3 to 14 pixels. Stage 3 of 8 gives 3 / 7 * 11 = 4.7, cut to 4, and so a
    // height of 7.
    const int h = 3 + static_cast<int>(t * 11.0f);
    // Squaring the growth keeps the young colour for longer: at stage 3 of 8 only about 18 percent
    // of the ripe colour is mixed in.
    const Rgba c = mix(young, ripe, t * t);
    const int xs[6] = {1, 4, 6, 9, 11, 14};
    for (int i = 0; i < 6; ++i) {
        // Each stalk loses up to 2 pixels for hash values below 1. The smallest height of 3
        // therefore leaves at least 1, and the division by hh below stays valid.
        const int hh = h - static_cast<int>(hash01(seed, i, stage) * 3.0f);
        for (int k = 0; k < hh; ++k) {
            // Stalks with an odd index lean right in their upper half, by one column per three
            // pixels. At hh = 14 the topmost pixel, k = 13, is shifted by (13 - 7) / 3 = 2.
            const int x = xs[i] + (k > hh / 2 ? (i % 2 == 0 ? 0 : (k - hh / 2) / 3) : 0);
            img.set(x, 15 - k, shade(c, 0.8f + 0.3f * static_cast<float>(k) / static_cast<float>(hh)));
            // Leaves sit at k = 1, 4, 7 and so on. The parity of k alternates along that series,
            // so the leaves switch sides on the way up, and the last two pixels of a stalk stay
            // bare.
            if (k % 3 == 1 && k < hh - 2) {
                img.set(x + (k % 2 == 0 ? 1 : -1), 15 - k, shade(c, 1.05f));
            }
        }
        // Heads appear for the last three stages, half blended with the stalk colour until the
        // final one. They start at row 16 - hh, the tip of the stalk, and run down over it, so the
        // plant does not get taller.
        if (stage >= stages - 3) {
            for (int k = 0; k < 3; ++k) {
                const Rgba hc = stage == stages - 1 ? head : mix(c, head, 0.5f);
                img.set(xs[i], 16 - hh + k, shade(hc, 1.1f - 0.1f * k));
                if (k == 1) {
                    img.set(xs[i] + 1, 16 - hh + k, shade(hc, 0.9f));
                }
            }
        }
    }
    return img;
}

// Leafy crops with a root showing at the last stage.
Image rootCrop(uint64_t seed, int stage, Rgba root, Rgba rootDark) {
    Image img(16, 16);
    // Heights are 3, 5, 7 and 9 for stages 0 to 3, less up to one pixel per plant from the hash.
    const int h = 3 + stage * 2;
    const int xs[4] = {2, 6, 9, 13};
    for (int i = 0; i < 4; ++i) {
        const int cx = xs[i];
        const int hh = h - static_cast<int>(hash01(seed, i, stage) * 2.0f);
        for (int k = 0; k < hh; ++k) {
            img.set(cx, 15 - k, k < hh - 2 ? kStem : kLeaf);
            // Leaves leave the stem at even steps from k = 2 up. The right one sits a row higher
            // than the left, so that they do not form a straight bar.
            if (k > 1 && k % 2 == 0) {
                img.set(cx - 1, 15 - k, kLeaf);
                img.set(cx + 1, 14 - k, kLeafDark);
            }
        }
        // The root is painted last because it replaces the stem pixels at rows 14 and 15. The test
        // is for stage 3 itself, so a crop with another number of stages would need it changed.
        if (stage == 3) {
            img.set(cx, 15, root);
            img.set(cx - 1, 15, root);
            img.set(cx, 14, rootDark);
        }
    }
    return img;
}

Image netherWart(int stage) {
    Image img(16, 16);
    const Rgba stalk = rgb(0x6e1a1a);
    const Rgba bulb = rgb(0xa82a2a);
    const Rgba light = rgb(0xd0504a);
    const int xs[4] = {3, 6, 10, 13};
    for (int i = 0; i < 4; ++i) {
        // Stalks are 2, 5 or 8 pixels high by stage, and every second one is a pixel shorter so
        // the bulbs do not line up.
        const int h = 2 + stage * 3 - (i % 2);
        for (int k = 0; k < h; ++k) {
            img.set(xs[i], 15 - k, stalk);
        }
        // This is the row just above the stalk's last pixel, where the bulb is centred. Its radius
        // grows from 0.8 to 2 over the three stages.
        const int top = 15 - h;
        const float r = 0.8f + stage * 0.6f;
        img.fillEllipse(xs[i] + 0.5f, top + 0.5f, r, r, bulb);
        // The highlight moves up and left of the centre once the bulb is large enough. At stage 0
        // it stays on the centre, because a bulb that small has no room beside it.
        img.set(xs[i] - (stage > 0 ? 1 : 0), top - (stage > 0 ? 1 : 0), light);
    }
    return img;
}

Image mushroom(bool red) {
    const Rgba cap = red ? rgb(0xc82a22) : rgb(0x9a6a46);
    const Rgba capLight = red ? rgb(0xf2f0e8) : rgb(0xb88a62);
    const Rgba capDark = red ? rgb(0x8c1a16) : rgb(0x6e4a30);
    const Rgba stem = rgb(0xe0d6c4);
    // Both mushrooms share one outline and differ by palette. The L pixels are pale spots on the
    // red cap but just a lighter brown on the other.
    return art(
        {
            "                ",
            "                ",
            "                ",
            "                ",
            "                ",
            "                ",
            "      cccc      ",
            "    ccLcccLc    ",
            "   cccccLcccc   ",
            "   dcLcccccLd   ",
            "    ddddddddd   ",
            "       ss       ",
            "       ss       ",
            "       ss       ",
            "      ssss      ",
            "                ",
        },
        "cLds", {cap, capLight, capDark, stem});
}

Image mushroomCap(uint64_t seed, bool red) {
    const Ramp r = red ? Ramp{rgb(0x8e1712), rgb(0xa81e18), rgb(0xbd251e), rgb(0xcc2e25), rgb(0xd83a2e)}
                       : Ramp{rgb(0x6e4a30), rgb(0x7e573a), rgb(0x8c6243), rgb(0x996d4c), rgb(0xa57855)};
    Image img = noiseTile(seed, r, 4, 1.0f, 0.2f);
    Rng rng(seed ^ 1ull);
    const Rgba spot = red ? rgb(0xf0eee6) : rgb(0xc4a07c);
    for (int i = 0; i < (red ? 6 : 5); ++i) {
        // The ranges stop short of the edge so that a spot of 2 by 2 pixels fits in the tile
        // whole. Spots may overlap one another.
        const int x = rng.range(1, 14);
        const int y = rng.range(1, 14);
        img.fillRect({x, y, 2, 2}, spot);
        if (red) {
            img.set(x + 1, y + 1, rgb(0xd8d4c8));
        }
    }
    return img;
}

Image pores(uint64_t seed) {
    Image img = noiseTile(seed, makeRamp(0xb8a78a, 0xd6c8ac, 5), 4, 0.7f, 0.2f);
    for (int y = 1; y < 16; y += 3) {
        // Holes are three pixels apart, and the rows alternate between starting at column 0 and
        // column 1: y = 1 gives 0, y = 4 gives 1 and y = 7 gives 0 again.
        for (int x = (y / 3) % 2; x < 16; x += 3) {
            img.set(x, y, rgb(0x9c8b70));
        }
    }
    return img;
}

Image mushroomStem(uint64_t seed) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The first hash takes y / 4, so a column keeps one tone for four rows and reads as a
            // vertical fibre. The second varies per pixel and adds a fine grain on top.
            const float v = 0.6f + 0.3f * hash01(seed, x, y / 4) + (hash01(seed ^ 1ull, x, y) - 0.5f) * 0.15f;
            img.set(x, y, pick(makeRamp(0xb2a892, 0xe8e2d4, 5), v));
        }
    }
    return img;
}

Image sapling(int kind) {
    const Rgba trunk = kind == 1 ? rgb(0xd8d8cc) : (kind == 5 ? rgb(0x3a2812) : rgb(0x6a4a26));
    const Rgba leafColors[6] = {rgb(0x3d8a26), rgb(0x6aa040), rgb(0x2c5a34),
                                rgb(0x34901c), rgb(0x5a9a2a), rgb(0x2a5a1e)};
    // The kind indexes six leaf colours directly, so it has to be from 0 to 5. The position in the
    // list that addPlantTextures builds is the same number.
    const Rgba leaf = leafColors[kind];
    const Rgba leafLight = shade(leaf, 1.3f);
    const Rgba leafDark = shade(leaf, 0.7f);
    switch (kind) {
    case 2: // spruce: a small cone
        return art({"                ", "       l        ", "      lLl       ", "      lll       ",
                    "     lLlll      ", "      lll       ", "    lllLlll     ", "     lllll      ",
                    "   llLlllLll    ", "    lllllll     ", "   dlllllldd    ", "       b        ",
                    "       b        ", "       b        ", "       b        ", "       b        "},
                   "lLdb", {leaf, leafLight, leafDark, trunk});
    case 4: // acacia: a flat crown on a leaning trunk
        return art({"                ", "                ", "                ", "                ",
                    "  llLlll lLll   ", " lllllllllllll  ", "  ddlldd  dld   ", "     b  b       ",
                    "      b b       ", "       b        ", "       b        ", "      b         ",
                    "      b         ", "      b         ", "      b         ", "      b         "},
                   "lLdb", {leaf, leafLight, leafDark, trunk});
    default: {
        // A round crown, denser for dark oak and jungle.
        std::vector<std::string> rows = {
            "                ", "                ", "      llL       ", "    llllLll     ",
            "   lLllllllll   ", "   llllLlllLl   ", "   lllllllll    ", "    dlLllld     ",
            "     dllld      ", "       b        ", "       b        ", "      bb        ",
            "       b        ", "       b        ", "       b        ", "       b        ",
        };
        // These two kinds swap two rows of the shared crown for wider ones, which is why the rows
        // are held in a vector that can be changed. The trunk below stays the same.
        if (kind == 3 || kind == 5) {
            rows[1] = "     llLl       ";
            rows[8] = "    dlllldd     ";
        }
        return art(rows, "lLdb", {leaf, leafLight, leafDark, trunk});
    }
    }
}

Image cactus(uint64_t seed, int face) {
    const Ramp green = {rgb(0x0f4a14), rgb(0x17601b), rgb(0x1f7423), rgb(0x2a882c), rgb(0x389c38)};
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float v = 0.5f + (hash01(seed, x, y) - 0.5f) * 0.2f;
            if (face == 1) {
                // The side leaves its first and last column clear, matching the clear outer ring
                // of the two end faces, so the block looks narrower than a full tile from all
                // directions.
                if (x == 0 || x == 15) {
                    img.set(x, y, kClear);
                    continue;
                }
                // Dark grooves fall on columns 1, 5, 9 and 13 and light ridges on 3, 7 and 11.
                if (x % 4 == 1) {
                    v -= 0.3f;
                } else if (x % 4 == 3) {
                    v += 0.25f;
                }
            } else {
                // Gives the number of the square ring a pixel lies on, counted from the middle.
                // Column 0 gives 15 / 2 = 7, column 1 gives 13 / 2 = 6, and the four middle pixels
                // give 0. Doubling the coordinates avoids fractions around the centre at 7.5.
                const int d = std::max(std::abs(2 * x - 15), std::abs(2 * y - 15)) / 2;
                if (d >= 7) {
                    img.set(x, y, kClear);
                    continue;
                }
                if (d == 6) {
                    v -= 0.25f;
                }
                // Face 0 alone gets the light rings, which tells the top from the bottom. The dark
                // edge at ring 6 is common to both.
                if (face == 0 && (d == 2 || d == 4)) {
                    v += 0.25f;
                }
            }
            img.set(x, y, pick(green, v));
        }
    }
    if (face == 1) {
        for (int y = 1; y < 16; y += 4) {
            for (int x = 3; x < 15; x += 4) {
                // Spines sit on the light ridges at columns 3, 7 and 11. The middle column is a
                // row lower, and the lowest spine falls on row 14, still inside the tile.
                img.set(x, y + (x / 4) % 2, rgb(0xe8e2b0));
            }
        }
    }
    return img;
}

Image melon(uint64_t seed, bool top) {
    Image img(16, 16);
    const Ramp green = {rgb(0x2e5e14), rgb(0x3d7a1a), rgb(0x4f9420), rgb(0x62a82a), rgb(0x7abb38)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float v = 0.5f + (hash01(seed, x, y) - 0.5f) * 0.3f;
            if (top) {
                const float d = std::sqrt((x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f));
                const float a = std::atan2(y - 7.5f, x - 7.5f);
                // The stripes are wedges by angle: a step of 0.78 is about an eighth of a turn,
                // and the first third of each step is dark. Adding 3.2 makes the angle positive,
                // since atan2 goes down to about -3.14 and fmod would keep the sign. The distance
                // term twists the stripes slightly.
                if (std::fmod(a + 3.2f + d * 0.05f, 0.78f) < 0.26f) {
                    v -= 0.35f;
                }
                // Sets the tone outright instead of lowering it, so the dark spot in the middle is
                // even whatever stripe runs into it.
                if (d < 1.5f) {
                    v = 0.1f;
                }
            } else if ((x + static_cast<int>(hash01(seed, 0, y / 4) * 2.0f)) % 4 == 0) {
                // Side stripes are four columns apart. The hash depends on y / 4 alone, so a block
                // of four rows moves as a whole by 0 or 1 column and the stripes wobble on their
                // way down.
                v -= 0.35f;
            }
            img.set(x, y, pick(green, v));
        }
    }
    return img;
}

Image pumpkin(uint64_t seed, int face) {
    const Ramp orange = {rgb(0x9c4e08), rgb(0xb65e0c), rgb(0xcb7012), rgb(0xdc831c), rgb(0xe8962a)};
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float v = 0.55f + (hash01(seed, x, y) - 0.5f) * 0.2f;
            if (face == 0) {
                // Numbers the square rings from the middle, from 0 up to 7 at the border.
                // Darkening 7 and 4 draws an edge and one inner square.
                const int d = std::max(std::abs(2 * x - 15), std::abs(2 * y - 15)) / 2;
                if (d == 7 || d == 4) {
                    v -= 0.3f;
                }
            } else {
                // Ribs repeat every five columns: dark at 0, 5, 10 and 15, light at 2, 7 and 12.
                // Both outer columns are dark, so the groove continues where two side faces meet.
                if (x % 5 == 0) {
                    v -= 0.35f;
                } else if (x % 5 == 2) {
                    v += 0.2f;
                }
                if (y == 0 || y == 15) {
                    v -= 0.15f;
                }
            }
            img.set(x, y, pick(orange, v));
        }
    }
    if (face == 0) {
        img.fillRect({7, 6, 2, 3}, rgb(0x5a3a12));
        img.set(8, 6, rgb(0x7a5220));
    }
    // Faces 2 and 3 start from the plain side and cut the same face into it, dark for one and
    // glowing for the other. Face 1 skips this step and stays uncut.
    if (face >= 2) {
        const Rgba hole = face == 3 ? rgb(0xffe04a) : rgb(0x2a1404);
        const Rgba rim = face == 3 ? rgb(0xffb020) : rgb(0x6a3206);
        img.pattern(0, 0,
                    {"                ", "                ", "                ", "                ",
                     "   hh      hh   ", "  hhhr    rhhh  ", "  hhhr    rhhh  ", "                ",
                     "       hh       ", "                ", "  h          h  ", "  hhh hhhh hhh  ",
                     "   hhhhhhhhhh   ", "    rhh  hhr    ", "                ", "                "},
                    "hr", {hole, rim});
    }
    return img;
}

// A stem bent towards its fruit when `connected`, grey for the tint.
Image stem(bool connected) {
    const Rgba c = rgb(0xa8a8a8);
    const Rgba d = rgb(0x7a7a7a);
    // Both pictures use the same two greys, so one tint colours the bent and the upright stem
    // alike.
    if (connected) {
        return art({"                ", "                ", "                ", "                ",
                    "                ", "                ", "          cccc  ", "        cc   cc ",
                    "       c     d  ", "      c          ", "      c         ", "     dc         ",
                    "      c         ", "     cc         ", "      c         ", "      c         "},
                   "cd", {c, d});
    }
    return art({"                ", "                ", "                ", "                ",
                "                ", "                ", "       cc       ", "       c        ",
                "   dd  c  cc    ", "    dd c cc     ", "      ccc       ", "       c        ",
                "    cc c        ", "      cc dd     ", "       cd       ", "       c        "},
               "cd", {c, d});
}

Image reeds() {
    const Rgba cane = rgb(0xb6b6b6);
    const Rgba ring = rgb(0x8a8a8a);
    const Rgba leaf = rgb(0x9c9c9c);
    Image img(16, 16);
    const int xs[3] = {3, 8, 12};
    for (int i = 0; i < 3; ++i) {
        for (int y = 0; y < 16; ++y) {
            // Joints are six rows apart and shifted by three for the middle cane, which has them
            // at rows 3, 9 and 15 while the outer two have them at 0, 6 and 12.
            const bool joint = (y + i * 3) % 6 == 0;
            img.set(xs[i], y, joint ? ring : cane);
            img.set(xs[i] + 1, y, joint ? ring : shade(cane, 0.85f));
        }
        // Leaf rows wrap with % 16 because the offsets run past the bottom: the third cane's right
        // leaf is at (10 + 10) % 16 = 4. The columns need no wrap, as they stay between 1 and 14.
        img.set(xs[i] - 1, (i * 5 + 3) % 16, leaf);
        img.set(xs[i] - 2, (i * 5 + 2) % 16, leaf);
        img.set(xs[i] + 2, (i * 5 + 10) % 16, leaf);
    }
    return img;
}

Image cocoa(int age) {
    // The pod's side sits at the right-hand columns 15 - w .. 15 from row 4,
    // its top at the top-left s by s corner (the tile shape reads them there).
    const int w = 2 * age + 4;
    // For ages 0, 1 and 2 the side is 4, 6 and 8 wide and 5, 7 and 9 high.
    const int m = 2 * age + 5;
    // The top is 4, 6 and 7 pixels square. Age 2 gets no extra pixel: its side starts at column 15
    // - 8 = 7, and a top of 8 would run into it.
    const int s = 2 * age + 3 + (age < 2 ? 1 : 0);
    const Rgba colors[3] = {rgb(0x6e8a2a), rgb(0xb08a2e), rgb(0x96562a)};
    const Rgba base = colors[age];
    Image img(16, 16);
    for (int y = 4; y < 4 + m; ++y) {
        for (int x = 15 - w; x < 15; ++x) {
            // Grooves are counted from the pod's left edge and not from the tile's, so they keep
            // their place on the pod as it widens with age.
            const bool groove = (x - (15 - w)) % 3 == 1;
            img.set(x, y, shade(base, groove ? 0.78f : (y == 4 ? 1.15f : 1.0f)));
        }
    }
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            img.set(x, y, shade(base, (x + y) % 3 == 0 ? 0.85f : 1.05f));
        }
    }
    // The stalk that joins the pod to the log.
    img.set(12, 0, rgb(0x5a4220));
    // The stalk uses rows 0 to 3 and ends right above the side picture, which begins at row 4.
    img.set(12, 1, rgb(0x5a4220));
    img.set(13, 2, rgb(0x5a4220));
    img.set(13, 3, rgb(0x5a4220));
    return img;
}

Image vine(uint64_t seed, const Ramp& ramp) {
    Image img(16, 16);
    Rng rng(seed);
    for (int strand = 0; strand < 4; ++strand) {
        int x = rng.range(0, 16);
        for (int y = 0; y < 16; ++y) {
            img.set(x, y, pick(ramp, 0.3f));
            if (rng.chance(0.45f)) {
                // Columns wrap round the tile, with + 15 standing for one step left without going
                // negative: from column 0 it gives 15. Leaves cut off at one edge so continue at
                // the other, and vines side by side join up.
                img.set((x + 1) % 16, y, pick(ramp, 0.7f));
                img.set((x + 15) % 16, y, pick(ramp, 0.55f));
            }
            // A strand moves one column left or right on about three rows in ten, wrapping in the
            // same way. It is continuous from row to row but need not end in the column it began
            // in.
            if (rng.chance(0.3f)) {
                x = (x + (rng.chance(0.5f) ? 1 : 15)) % 16;
            }
        }
    }
    return img;
}

Image lilyPad(const Ramp& ramp) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = x - 7.5f;
            const float dy = y - 7.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the disc are skipped and stay unpainted, which gives the pad its
            // round outline.
            if (d > 7.4f) {
                continue;
            }
            // A notch from the middle to the lower edge.
            if (dy > 0.0f && std::abs(dx) < dy * 0.35f) {
                continue;
            }
            const float a = std::atan2(dy, dx);
            // Seven light rays fan out from the centre. Scaling by d / 7.4 fades them towards the
            // middle, where neighbouring pixels have very different angles and would otherwise
            // look noisy.
            float v = 0.55f + 0.2f * std::cos(a * 7.0f) * (d / 7.4f);
            if (d > 6.5f) {
                v -= 0.25f;
            }
            img.set(x, y, pick(ramp, v));
        }
    }
    return img;
}

// Double plants: the lower and upper halves and the sunflower's head.
Image tallStalks(uint64_t seed, const Ramp& ramp, bool top) {
    Image img = grassBlades(seed, ramp, 16);
    // The lower half gets a second set of blades from another seed, so it is denser at the base
    // than the upper half.
    if (!top) {
        Image more = grassBlades(seed ^ 1ull, ramp, 16);
        img.draw(more, 0, 0);
    }
    return img;
}

Image bushHalf(uint64_t seed, Rgba bloom, Rgba bloomLight, bool top, int kind) {
    Image img(16, 16);
    const Ramp leafRamp = {rgb(0x24551a), rgb(0x2f6a20), rgb(0x3b7f27), rgb(0x48942f), rgb(0x56a838)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float n = fbm(seed, x + 0.5f, y + 0.5f, 16, 4, 2);
            // Leaves thin out towards the top of the upper half: this runs from about -0.23 at row
            // 0 to 0.92 at row 15. The lower half has a constant 1, so its density does not change
            // with height.
            const float edge = top ? (y - 3.0f) / 13.0f : 1.0f;
            // In the lower half noise above 0.3 is enough for a leaf, since 0.3 * 1.5 + 0.5 =
            // 0.95. At row 3 of the upper half it takes about 0.63. The last condition always
            // fills columns 7 and 8 of the lower half, so the bush has an unbroken stalk.
            if (n * 1.5f + edge * 0.5f > 0.95f || (!top && std::abs(x - 7.5f) < 1.0f)) {
                img.set(x, y, pick(leafRamp, n + (hash01(seed, x, y) - 0.5f) * 0.3f));
            }
        }
    }
    Rng rng(seed ^ 2ull);
    // The upper half carries most of the flowers. Below, they are fewer and kept to the upper
    // rows, nearer the other half.
    const int blooms = top ? 6 : (kind == 1 ? 2 : 3);
    for (int i = 0; i < blooms; ++i) {
        const int x = rng.range(2, 13);
        const int y = top ? rng.range(2, 12) : rng.range(1, 8);
        // Kind 1 is the one value that changes the shape. Other kinds share round blooms and are
        // told apart by the colours passed in.
        if (kind == 1) { // lilac: upright clusters
            img.fillRect({x, y, 2, 3}, bloom);
            img.set(x, y, bloomLight);
        } else {
            img.fillEllipse(x + 0.5f, y + 0.5f, 1.6f, 1.6f, bloom);
            img.set(x, y, bloomLight);
        }
    }
    return img;
}

Image sunflowerStem(bool top) {
    // The stem of the upper half begins at row 8, leaving the rows above empty, and leaves the
    // tile at column 7 of row 15. The lower half begins at column 7 of row 0, so the two join
    // without a step.
    if (top) {
        return art({"                ", "                ", "                ", "                ",
                    "                ", "                ", "                ", "                ",
                    "       s        ", "       s        ", "       s  ll    ", "       s lll    ",
                    "   ll  sll      ", "  llll s        ", "     lls        ", "       s        "},
                   "sl", {kStem, kLeaf});
    }
    return art({"       s        ", "       s        ", "  ll   s        ", " llll  s   ll   ",
                "    lls s lllll ", "       sll      ", "       s        ", "       s        ",
                "   l   s        ", "  lll  s  ll    ", "    ll sllll    ", "      ls        ",
                "       s        ", "       s  l     ", "    l  sll      ", "     lls        "},
               "sl", {kStem, kLeaf});
}

Image sunflowerHead() {
    return art({"                ", "     yy  yy     ", "   y yyyyyy y   ", "   yyyYyyYyyy   ",
                "  yyybbbbbyyy   ", " yyybbBbbBbyyy  ", "  yybbbbbbbyy   ", " yyybBbbbBbyyy  ",
                "  yybbbbbbbyy   ", " yyybbBbbbbyyy  ", "  yyybbbbbyyy   ", "   yyyYyyYyy    ",
                "   y yyyyyy y   ", "     yy  yy     ", "                ", "                "},
               "yYbB", {rgb(0xf2c81c), rgb(0xffe866), rgb(0x5a3412), rgb(0x7a4a1e)});
}

} // namespace

void addPlantTextures(uint64_t seed, EntryMap& out) {
    auto s = [&](const char* name, int v = 0) { return pictureSeed(seed, name, v); };
    // Plants that take a tint are drawn in grey, so that the tint alone sets their colour. The
    // green ramp is for pictures that carry their colour themselves.
    const Ramp greyPlant = makeRamp(0x5e5e5e, 0xc4c4c4, 5);
    const Ramp greenPlant = {rgb(0x2c6418), rgb(0x3a7c22), rgb(0x48942c), rgb(0x58aa36), rgb(0x6cbf44)};

    const Rgba yellow = rgb(0xf0d020), yellowLight = rgb(0xfff27a), centre = rgb(0xc88a10);
    out["flower1"] = {"flower1",
                      {flower({"", "", "", "", "      yyy       ", "     yYyYy      ", "     yyoyy      ",
                               "     yYyYy      ", "      yyy       "},
                              "yYo", {yellow, yellowLight, centre}, 8)}};

    const Rgba red = rgb(0xd42020), redLight = rgb(0xf05a4a), dark = rgb(0x2a1010);
    const Rgba blue = rgb(0x2aa0e8), blueLight = rgb(0x8ad4ff);
    const Rgba purple = rgb(0xa450d8), purpleLight = rgb(0xd49af4);
    const Rgba white = rgb(0xf0f0f0);
    // Builds a tulip from a single colour. The highlight is the same colour brightened, so the
    // four tulips share shape and shading.
    auto tulip = [&](Rgba c) {
        return flower({"", "", "", "      t t t     ", "      ttttt     ", "      tLttt     ",
                       "      ttttt     ", "       ttt      "},
                      "tL", {c, shade(c, 1.3f)}, 8);
    };
    // Nine flowers, identified by position: four drawn heads, the four tulips, then one more drawn
    // head. The last argument of each is where its stem begins, chosen to meet the lowest rows of
    // the head, and the blue one draws part of its own stem.
    out["flower2"] = {
        "flower2",
        {flower({"", "", "", "     rr rr      ", "    rLrrrLr     ", "    rrrkrrr     ", "     rrrrr      ",
                 "      rrr       "},
                "rLk", {red, redLight, dark}, 8),
         flower({"", "", "  bb      bb    ", " bLb      bLb   ", "  b  bb    b    ", "  s bLb  s      ",
                 "  s  b   s      ", "   s s  s       "},
                "bLs", {blue, blueLight, kStem}, 7),
         flower({"", "", "      ppp       ", "     pLpLp      ", "     ppppp      ", "     pLppp      ",
                 "      ppp       "},
                "pL", {purple, purpleLight}, 7),
         flower({"", "", "", "    w  w  w     ", "   wyw wyw w    ", "    w  w wyw    ", "   w     w      ",
                 "  wyw  w        ", "   w  wyw       "},
                "wy", {white, yellow}, 9),
         tulip(rgb(0xd22a20)), tulip(rgb(0xe8701c)), tulip(rgb(0xeeeeee)), tulip(rgb(0xee90b0)),
         flower({"", "", "", "     w w w      ", "    wwwwwww     ", "    wwyyyww     ", "   wwwyoywww    ",
                 "    wwyyyww     ", "    wwwwwww     ", "     w w w      "},
                "wyo", {white, yellow, centre}, 10)}};

    out["sapling"] = {"sapling", {sapling(0), sapling(1), sapling(2), sapling(3), sapling(4), sapling(5)}};

    // The grey and green pictures use the same seeds, so both show the same blades and fronds. The
    // looks line up with the pictures by position, which makes the dead bush in second place the
    // plain one.
    out["tallgrass"] = {"tallgrass",
                        {grassBlades(s("tallgrass"), greyPlant, 12), deadBush(),
                         fern(s("tallgrass", 2), greyPlant), grassBlades(s("tallgrass"), greenPlant, 12),
                         fern(s("tallgrass", 2), greenPlant)},
                        1,
                        {SheetLook::Tinted, SheetLook::Plain, SheetLook::Tinted}};

    std::vector<Image> wheat;
    for (int i = 0; i < 8; ++i) {
        // The stages share a seed, but crop() also hashes the stage, so the small differences in
        // stalk height change from one stage to the next.
        wheat.push_back(crop(s("wheat"), i, 8, rgb(0x3c9a1c), rgb(0xb89a32), rgb(0xd8b848)));
    }
    out["wheat"] = {"wheat", wheat};
    std::vector<Image> carrots, potatoes, beets;
    for (int i = 0; i < 4; ++i) {
        // The three root crops differ in seed and root colours alone, so they look much alike
        // until the root shows at the last stage.
        carrots.push_back(rootCrop(s("carrots"), i, rgb(0xf08a1c), rgb(0xb85a10)));
        potatoes.push_back(rootCrop(s("potatoes"), i, rgb(0xc89a52), rgb(0x8a6a32)));
        beets.push_back(rootCrop(s("beetroot"), i, rgb(0xa8202e), rgb(0x6e1420)));
    }
    out["carrots"] = {"carrots", carrots};
    out["potatoes"] = {"potatoes", potatoes};
    out["beetroot"] = {"beetroot", beets};
    out["nether_wart"] = {"nether_wart", {netherWart(0), netherWart(1), netherWart(2)}};

    out["mushroom_brown"] = {"mushroom_brown", {mushroom(false)}};
    out["mushroom_red"] = {"mushroom_red", {mushroom(true)}};
    out["mushroom_block"] = {"mushroom_block",
                             {mushroomCap(s("mushroom_block"), false),
                              mushroomCap(s("mushroom_block", 1), true), pores(s("mushroom_block", 2)),
                              mushroomStem(s("mushroom_block", 3))}};

    out["cactus"] = {"cactus",
                     {cactus(s("cactus"), 0), cactus(s("cactus", 1), 1), cactus(s("cactus", 2), 2)}};
    out["melon"] = {"melon", {melon(s("melon"), false), melon(s("melon", 1), true)}};
    // The plain side, the carved face and the glowing face share a seed, so the skin around the
    // cut-out does not change when one replaces another.
    out["pumpkin"] = {"pumpkin",
                      {pumpkin(s("pumpkin"), 0), pumpkin(s("pumpkin", 1), 1), pumpkin(s("pumpkin", 1), 2),
                       pumpkin(s("pumpkin", 1), 3)}};
    // The melon and pumpkin stems are the same two greyscale pictures under two names. The upright
    // one is first and the bent one second.
    out["melon_stem"] = {"melon_stem", {stem(false), stem(true)}, 1, {SheetLook::Tinted, SheetLook::Tinted}};
    out["pumpkin_stem"] = {
        "pumpkin_stem", {stem(false), stem(true)}, 1, {SheetLook::Tinted, SheetLook::Tinted}};
    out["reeds"] = {"reeds", {reeds()}, 1, {SheetLook::Tinted}};
    out["cocoa"] = {"cocoa", {cocoa(0), cocoa(1), cocoa(2)}};
    // The grey vine is marked for tinting and the second is already green. Both use one seed, and
    // vine() makes the same random draws whatever the ramp, so the strands match.
    out["vine"] = {"vine", {vine(s("vine"), greyPlant), vine(s("vine"), greenPlant)}, 1, {SheetLook::Tinted}};
    out["waterlily"] = {"waterlily", {lilyPad(greyPlant), lilyPad(greenPlant)}, 1, {SheetLook::Tinted}};

    // Double plants, by kind: sunflower, lilac, tall grass, large fern, rose
    // bush, peony.
    const Rgba lilac = rgb(0xb878d0), rose = rgb(0xc41e28), peony = rgb(0xe8a0c8);
    // The place in the list is the kind, so both halves must keep the same order. Grass and fern,
    // at positions 2 and 3, are the grey ones and are marked as tinted.
    out["double_plant_bottom"] = {
        "double_plant_bottom",
        {sunflowerStem(false), bushHalf(s("double_plant_bottom", 1), lilac, shade(lilac, 1.3f), false, 1),
         tallStalks(s("double_plant_bottom", 2), greyPlant, false),
         fern(s("double_plant_bottom", 3), greyPlant),
         bushHalf(s("double_plant_bottom", 4), rose, shade(rose, 1.4f), false, 4),
         bushHalf(s("double_plant_bottom", 5), peony, shade(peony, 1.15f), false, 5)},
        1,
        {SheetLook::Plain, SheetLook::Plain, SheetLook::Tinted, SheetLook::Tinted}};
    // The seeds here come from this entry's own name, so the noise of the upper half is not a copy
    // of the lower one.
    out["double_plant_top"] = {
        "double_plant_top",
        {sunflowerStem(true), bushHalf(s("double_plant_top", 1), lilac, shade(lilac, 1.3f), true, 1),
         tallStalks(s("double_plant_top", 2), greyPlant, true), fern(s("double_plant_top", 3), greyPlant),
         bushHalf(s("double_plant_top", 4), rose, shade(rose, 1.4f), true, 4),
         bushHalf(s("double_plant_top", 5), peony, shade(peony, 1.15f), true, 5)},
        1,
        {SheetLook::Plain, SheetLook::Plain, SheetLook::Tinted, SheetLook::Tinted}};
    // Takes the seeds of the lower halves at positions 2 and 3 on purpose: the shapes equal the
    // placed plants, in green instead of grey. Changing those seeds in one place alone would make
    // the two differ.
    out["double_plant_carried"] = {"double_plant_carried",
                                   {tallStalks(s("double_plant_bottom", 2), greenPlant, false),
                                    fern(s("double_plant_bottom", 3), greenPlant)}};
    out["sunflower_additional"] = {"sunflower_additional", {sunflowerHead()}};
}

} // namespace texgen
