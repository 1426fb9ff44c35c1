// Tile-entity models, vehicles, projectiles, the orb and the paintings.
#include "texgen/BoxPainter.h"
#include "texgen/IconArt.h"
#include "texgen/ModelTextures.h"
#include "texgen/Noise.h"
#include "texgen/Pictures.h"
#include "texgen/TerrainTextures.h"
#include "texgen/TileArt.h"

#include <cmath>

namespace texgen {

namespace {

// Ordered from dark to light, the order boards() relies on when it lowers its value to darken a
// seam.
const Ramp kChestWood = {rgb(0x6a4216), rgb(0x7e521e), rgb(0x925f25), rgb(0xa26c2e), rgb(0xb27a38)};

// Returns a painter that works out each pixel from its face number and its position on that face.
// It captures the seed and the ramp by value, so it stays usable after a temporary ramp, such as
// the shadeRamp() result in sign(), is gone.
FacePaint boards(uint64_t seed, const Ramp& wood) {
    return [=](int f, int x, int y, int, int) {
        // Scaling x by 0.3 and y by 2 stretches the noise along x, so the grain runs lengthwise.
        // Adding f to the seed gives each face its own grain. Noise from 0 to 1 lands between 0.2
        // and 0.7 here.
        float v =
            0.45f + (valueNoise(seed + static_cast<uint64_t>(f), x * 0.3f, y * 2.0f, 2, 16) - 0.5f) * 0.5f;
        v += (hash01(seed ^ 1ull, x + f * 31, y) - 0.5f) * 0.15f;
        // Rows 3, 7, 11 and so on are darkened as seams, which makes boards four pixels high.
        if (y % 4 == 3) {
            v -= 0.3f;
        }
        return pick(wood, v);
    };
}

// The boxes share one sheet by the usual unwrap, depth + height rows by 2 * (width + depth)
// columns. The lid takes 14 + 5 = 19 rows, which is why the bottom starts at v 19. A single chest
// needs 56 columns and a double one 88, hence the 128 wide sheet. The small lock fits in the
// corner the lid's unwrap leaves free.
Image chest(uint64_t seed, bool large) {
    const int w = large ? 30 : 14;
    Image img(large ? 128 : 64, 64);
    const Box lid{0, 0, w, 5, 14}, bottom{0, 19, w, 10, 14}, lock{0, 0, 2, 4, 1};
    const Rgba band = rgb(0x3a2a14);
    const FacePaint wood = boards(seed, kChestWood);
    // x and y count from the corner of the face, so the band follows the border of every face
    // whatever its size. The other pixels go on to the wood painter.
    auto framed = [=](int f, int x, int y, int fw, int fh) {
        if (x == 0 || y == 0 || x == fw - 1 || y == fh - 1) {
            return band;
        }
        return wood(f, x, y, fw, fh);
    };
    paintBox(img, lid, framed);
    paintBox(img, bottom, framed);
    // The inside, seen when the lid opens.
    fillFace(img, bottom, face::kTop, {1, 1, w - 2, 12}, rgb(0x2a1a0a));
    // Inset by one pixel, 12 of the 14 rows of depth, so the band stays visible round the opening.
    // This has to follow paintBox(), which paints the same face.
    fillFace(img, lid, face::kBottom, {1, 1, w - 2, 12}, rgb(0x3a2410));
    paintBox(img, lock,
             [](int, int x, int y, int, int) { return (x + y) % 3 == 0 ? rgb(0xf0f0f0) : rgb(0xb8b8bc); });
    return img;
}

Image sign(uint64_t seed) {
    Image img(64, 32);
    const Ramp wood = {rgb(0x7a5a30), rgb(0x8e6a3a), rgb(0xa27a44), rgb(0xb2884e), rgb(0xc09658)};
    paintBox(img, Box{0, 0, 24, 12, 2}, boards(seed, wood));
    // The board uses 2 + 12 rows, so the post starts at v 14. Another seed and a ramp at 0.75
    // brightness set it off from the board.
    paintBox(img, Box{0, 14, 2, 14, 2}, boards(seed ^ 1ull, shadeRamp(wood, 0.75f)));
    return img;
}

// The shadow variant is drawn as the normal book first and then recoloured, so both sheets cover
// exactly the same pixels.
Image book(uint64_t seed, bool shadow) {
    Image img(64, 32);
    const Rgba leather = rgb(0x7a3a1e);
    auto cover = [=](int, int x, int y, int, int) {
        return shade(leather, 0.9f + 0.2f * hash01(seed, x, y));
    };
    paintBox(img, Box{0, 0, 6, 10, 0}, cover);
    paintBox(img, Box{16, 0, 6, 10, 0}, cover);
    // The spine gets a gilt line on rows 0, 3, 6 and 9 of its ten.
    paintBox(img, Box{12, 0, 2, 10, 0},
             [=](int, int, int y, int, int) { return y % 3 == 0 ? rgb(0xd8b040) : leather; });
    // Grey text fills the odd rows at x 1 to 3, which leaves a one-pixel margin on either side of
    // a page five pixels wide.
    auto page = [](int, int x, int y, int, int) {
        return (y % 2 == 1 && x > 0 && x < 4) ? rgb(0x7a7268) : rgb(0xf0eadc);
    };
    paintBox(img, Box{0, 10, 5, 8, 1}, page);
    paintBox(img, Box{12, 10, 5, 8, 1}, page);
    paintBox(img, Box{24, 10, 5, 8, 0}, page);
    if (shadow) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Any pixel that isn't fully transparent becomes the same black at alpha 110, and
                // empty ones stay empty. The silhouette is kept while colour and shading are lost.
                if (img.get(x, y).a != 0) {
                    img.set(x, y, rgba(0x000000, 110));
                }
            }
        }
    }
    return img;
}

Image boat(uint64_t seed, const Ramp& wood) {
    Image img(128, 32);
    // One plank tile is repeated every 16 pixels over the whole hull area, with no regard for
    // where one face ends and the next begins.
    const Image tile = planks(seed, wood);
    for (int y = 0; y < 27; ++y) {
        for (int x = 0; x < 62; ++x) {
            img.set(x, y, tile.get(x % 16, y % 16));
        }
    }
    // Paddles: a handle and a wide blade.
    for (int y = 0; y < 20; ++y) {
        for (int x = 67; x < 107; ++x) {
            img.set(x, y, shade(wood[1], 0.9f + 0.15f * hash01(seed, x, y)));
        }
    }
    // The blade covers the top left 16 by 13 pixels of the area just filled for the handle, so it
    // has to be painted second.
    for (int y = 0; y < 13; ++y) {
        for (int x = 67; x < 83; ++x) {
            img.set(x, y, shade(wood[3], 0.9f + 0.15f * hash01(seed ^ 1ull, x, y)));
        }
    }
    return img;
}

Image minecart(uint64_t seed) {
    Image img(64, 32);
    // Tests run from the outside in: border pixels become the dark rim, then the four pixels one
    // step in from the corners become rivets. On a 20 by 16 face these are (1, 1), (18, 1), (1,
    // 14) and (18, 14).
    const FacePaint plate = [=](int f, int x, int y, int fw, int fh) {
        Rgba c = shade(rgb(0x8a8a92), 0.9f + 0.15f * hash01(seed, x + f * 23, y));
        if (x == 0 || y == 0 || x == fw - 1 || y == fh - 1) {
            c = rgb(0x4a4a52);
        } else if ((x == 1 || x == fw - 2) && (y == 1 || y == fh - 2)) {
            c = rgb(0xc8c8d0); // rivets
        }
        return c;
    };
    paintBox(img, Box{0, 10, 20, 16, 2}, plate);
    // This box takes 2 + 8 = 10 rows, which is why the one above starts at v 10.
    paintBox(img, Box{0, 0, 16, 8, 2}, plate);
    return img;
}

Image arrows() {
    Image img(32, 32);
    // Shaft along u 0..16, v 0..5; the tail square at u 0..5, v 5..10.
    for (int x = 3; x < 14; ++x) {
        img.set(x, 2, rgb(0x8a6a3a));
    }
    img.fillPolygon({12.0f, 0.0f, 16.0f, 2.5f, 12.0f, 5.0f}, rgb(0xb8b8bc));
    // Painted over the start of the shaft, so the feathers hide its first pixel at x 3.
    img.fillRect({0, 1, 4, 3}, rgb(0xf0f0f0));
    img.fillRect({1, 2, 3, 1}, rgb(0xc8c8c8));
    img.fillRect({0, 5, 5, 5}, rgb(0xf0f0f0));
    // Column 2 and row 7 are the middle of the 5 by 5 square that starts at (0, 5), so the two
    // strips form a centred cross.
    img.fillRect({2, 5, 1, 5}, rgb(0x8a6a3a));
    img.fillRect({0, 7, 5, 1}, rgb(0x8a6a3a));
    return img;
}

Image experienceOrbs() {
    Image img(64, 64);
    // Eleven sizes fill a grid of 16 pixel cells, four to a row. The last has radius 1.6 + 10 *
    // 0.55 = 7.1 and centre (40, 40). Its outline at 7.6 still stays inside the half cell of 8, so
    // a larger step would run into the neighbours.
    for (int i = 0; i < 11; ++i) {
        const float r = 1.6f + i * 0.55f;
        const float cx = (i % 4) * 16 + 8.0f;
        const float cy = (i / 4) * 16 + 8.0f;
        img.fillEllipse(cx, cy, r, r, rgb(0xc8e838));
        img.fillEllipse(cx + r * 0.2f, cy + r * 0.2f, r * 0.65f, r * 0.65f, rgb(0x8ac82a));
        // The lower bound of 0.6 matters for the smallest orb, whose highlight would otherwise
        // have a radius of 0.48.
        img.fillEllipse(cx - r * 0.35f, cy - r * 0.35f, std::max(0.6f, r * 0.3f), std::max(0.6f, r * 0.3f),
                        rgb(0xffffc8));
        img.ellipse(cx, cy, r + 0.5f, r + 0.5f, rgb(0x3a6a0a));
    }
    return img;
}

Image fireball(uint64_t seed) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = x + 0.5f - 8.0f;
            const float dy = y + 0.5f - 8.0f;
            // Distance is in units of 7 pixels, with a jitter of up to 0.1 either way, which
            // roughens both the outline and the borders between the colour rings. Pixels beyond 1
            // are skipped and stay transparent.
            const float d = std::sqrt(dx * dx + dy * dy) / 7.0f + (hash01(seed, x, y) - 0.5f) * 0.2f;
            if (d > 1.0f) {
                continue;
            }
            const Rgba c = d < 0.4f ? rgb(0xfff0a0) : (d < 0.7f ? rgb(0xffa030) : rgb(0xc83a10));
            img.set(x, y, c);
        }
    }
    return img;
}

Image fishHook() {
    // Eight columns of 8: the six faces of the bobber, then the hook.
    Image img(64, 8);
    for (int c = 0; c < 6; ++c) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Face 2 is all red, face 3 all white, and the four others are red in their upper
                // half only. This makes the colours meet halfway up the bobber.
                const bool top = c == 2 || (c != 3 && y < 4);
                img.set(c * 8 + x, y, top ? rgb(0xd02a22) : rgb(0xf0f0f0));
            }
        }
    }
    img.pattern(
        48, 0,
        {"   g    ", "   g    ", "   g    ", "   g    ", "g  g    ", "gg g    ", " ggg    ", "  g     "}, "g",
        {rgb(0xa8a8ac)});
    img.fillRect({59, 0, 1, 8}, rgb(0xd8d8d8));
    return img;
}

// The painting sheet: the motive rectangles hold our own pictures, the cell
// at (192, 0) the wooden back and edges.
void sceneInto(Image& img, Rect r, int kind, uint64_t seed) {
    // Every case draws its numbers from this one sequence, so adding, removing or reordering a
    // range() call changes all that follows it in the picture.
    Rng rng(seed);
    // Takes coordinates relative to r and drops those outside it. The shape calls on img below
    // don't pass through here: they need r.x and r.y added and get no clipping to r.
    auto at = [&](int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < r.w && y < r.h) {
            img.set(r.x + x, r.y + y, c);
        }
    };
    const Rgba skies[4] = {rgb(0x7ab4e8), rgb(0xe8905a), rgb(0x1e2a5a), rgb(0xb8d4e8)};
    // The sky repeats every 4 kinds and the subject every 6, so the kinds 0 to 10 used by
    // paintings() each give a different pair.
    const Rgba sky = skies[kind % 4];
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            at(x, y, mix(sky, shade(sky, 1.25f), static_cast<float>(y) / r.h));
        }
    }
    switch (kind % 6) {
    case 0:
    case 1: { // hills, a sun or moon, trees
        const Rgba hill = kind % 6 == 0 ? rgb(0x4a8a3a) : rgb(0x6a5a3a);
        const float sunX = rng.range(0.2f, 0.8f) * r.w;
        const float sunY = rng.range(0.15f, 0.35f) * r.h;
        const float sr = std::max(1.5f, r.w * 0.08f);
        // The pale disc goes with the dark sky, index 2. Among the kinds paintings() passes, that
        // is kind 6.
        img.fillEllipse(r.x + sunX, r.y + sunY, sr, sr, kind % 4 == 2 ? rgb(0xe8e8f0) : rgb(0xfff0a0));
        for (int x = 0; x < r.w; ++x) {
            // The sine runs through 6 radians over the width, almost one full wave, with the seed
            // shifting its start. The ridge lies between 0.40 and 0.70 of the height, so rows 6 to
            // 11 in a picture 16 high.
            const int top = static_cast<int>(r.h * (0.55f + 0.15f * std::sin(x * 6.0f / r.w + seed % 7)));
            for (int y = top; y < r.h; ++y) {
                at(x, y, shade(hill, 0.85f + 0.3f * static_cast<float>(y - top) / r.h));
            }
            // About one column in eight gets a tree. The limits on x leave room for the crown
            // pixels on both sides.
            if (hash01(seed, x, 0) < 0.12f && x > 1 && x < r.w - 2) {
                for (int k = 1; k < 4; ++k) {
                    at(x, top - k, rgb(0x2a5a1e));
                }
                at(x - 1, top - 3, rgb(0x2a5a1e));
                at(x + 1, top - 3, rgb(0x2a5a1e));
                at(x, top - 4, rgb(0x2a5a1e));
            }
        }
        break;
    }
    case 2: { // the sea with a sail
        for (int y = r.h / 2; y < r.h; ++y) {
            for (int x = 0; x < r.w; ++x) {
                // Each row shifts the light pixels two to the left, which gives slanting glints
                // instead of upright stripes.
                at(x, y, (x + y * 2) % 7 == 0 ? rgb(0xa8d0f0) : rgb(0x2a5aa8));
            }
        }
        // The hull is 8 wide, so the limit r.w - 8 keeps it inside the picture. The max() keeps
        // the range from being empty in a narrow one.
        const int bx = rng.range(2, std::max(3, r.w - 8));
        img.fillPolygon({r.x + bx + 3.0f, r.y + r.h * 0.15f, r.x + bx + 3.0f, r.y + r.h * 0.48f,
                         r.x + bx + 7.0f, r.y + r.h * 0.48f},
                        rgb(0xf0ece0));
        img.fillRect({r.x + bx, r.y + r.h / 2, 8, 2}, rgb(0x6a4a2a));
        break;
    }
    case 3: { // blocks of colour
        const Rgba colors[5] = {rgb(0xc83a2a), rgb(0xe8c040), rgb(0x3a5ab8), rgb(0xf0ece0), rgb(0x2a2a2a)};
        for (int i = 0; i < 6; ++i) {
            // The max() calls keep the upper limit above 3 when the picture is small. Later blocks
            // cover earlier ones, and the loops below cut them off at the picture's edge.
            const int w = rng.range(3, std::max(4, r.w / 2));
            const int h = rng.range(3, std::max(4, r.h / 2));
            const int bx = rng.range(0, r.w - 2);
            const int by = rng.range(0, r.h - 2);
            // Relies on range() leaving out its upper limit, since colors ends at index 4.
            const Rgba c = colors[rng.range(0, 5)];
            for (int y = by; y < std::min(by + h, r.h); ++y) {
                for (int x = bx; x < std::min(bx + w, r.w); ++x) {
                    at(x, y, c);
                }
            }
        }
        break;
    }
    case 4: { // a vase of flowers
        for (int y = 0; y < r.h; ++y) {
            for (int x = 0; x < r.w; ++x) {
                at(x, y, y > r.h * 0.7f ? rgb(0x6a4a2a) : rgb(0x8a7a5a));
            }
        }
        const float cx = r.x + r.w / 2.0f;
        img.fillEllipse(cx, r.y + r.h * 0.65f, r.w * 0.15f, r.h * 0.18f, rgb(0x3a6aa8));
        for (int i = 0; i < 5; ++i) {
            const float fx = cx + rng.range(-0.3f, 0.3f) * r.w;
            const float fy = r.y + rng.range(0.15f, 0.4f) * r.h;
            // Stems start at 0.5 of the height, just below the vase's rim at 0.47. Each flower is
            // drawn after its own stem and hides the stem's end.
            img.line(static_cast<int>(cx), static_cast<int>(r.y + r.h * 0.5f), static_cast<int>(fx),
                     static_cast<int>(fy), rgb(0x2a6a1e));
            img.fillEllipse(fx, fy, 1.6f, 1.6f, i % 2 == 0 ? rgb(0xe83a4a) : rgb(0xf0d040));
        }
        break;
    }
    default: { // a figure
        const float cx = r.x + r.w / 2.0f;
        // Both radii come from the width, so the head stays round in the tall 16 by 32 motives
        // too.
        img.fillEllipse(cx, r.y + r.h * 0.35f, r.w * 0.16f, r.w * 0.16f, rgb(0xd8a47c));
        img.fillPolygon({cx - r.w * 0.3f, r.y + r.h * 1.0f, cx - r.w * 0.2f, r.y + r.h * 0.55f,
                         cx + r.w * 0.2f, r.y + r.h * 0.55f, cx + r.w * 0.3f, r.y + r.h * 1.0f},
                        kind % 4 == 1 ? rgb(0x3f7d3a) : rgb(0x5a4aa8));
        break;
    }
    }
    // Comes last so that the frame lies over whatever the subject painted along the edge.
    img.frame(r, rgb(0x4a3018));
}

// Each picture is drawn on its own canvas, so that nothing spills over a
// neighbouring motive.
void scene(Image& sheet, Rect r, int kind, uint64_t seed) {
    Image canvas(r.w, r.h);
    // The rectangle is moved to the origin because the canvas holds this motive alone. The offset
    // comes back when the canvas is copied to the sheet.
    sceneInto(canvas, {0, 0, r.w, r.h}, kind, seed);
    sheet.draw(canvas, r.x, r.y, true);
}

Image paintings(uint64_t seed) {
    Image img(256, 256);
    // The motive table: 16 by 16 at v 0, 32 by 16 at v 32, 16 by 32 at v 64,
    // 64 by 32 at (0, 96), 32 by 32 at v 128 and 160, 64 by 64 at v 192 and
    // the two 64 by 48 at u 192.
    std::vector<Rect> motives;
    for (int i = 0; i < 7; ++i) {
        motives.push_back({16 * i, 0, 16, 16});
    }
    for (int i = 0; i < 5; ++i) {
        motives.push_back({32 * i, 32, 32, 16});
    }
    motives.push_back({0, 64, 16, 32});
    motives.push_back({16, 64, 16, 32});
    for (int i = 0; i < 6; ++i) {
        motives.push_back({32 * i, 128, 32, 32});
    }
    motives.push_back({0, 96, 64, 32});
    for (int i = 0; i < 3; ++i) {
        motives.push_back({64 * i, 192, 64, 64});
    }
    motives.push_back({192, 64, 64, 48});
    motives.push_back({192, 112, 64, 48});
    for (int i = 0; i < 4; ++i) {
        motives.push_back({32 * i, 160, 32, 32});
    }
    for (size_t i = 0; i < motives.size(); ++i) {
        // 7 and 11 share no factor, so the kinds run 0, 7, 3, 10, 6 and so on through all eleven
        // before repeating. Repeats still differ, as seed + i changes the details.
        scene(img, motives[i], static_cast<int>(i * 7 % 11), seed + i);
    }
    const Image back =
        planks(seed ^ 0xBAull, {rgb(0x5a4024), rgb(0x6a4c2c), rgb(0x7a5834), rgb(0x8a643c), rgb(0x9a7044)});
    img.draw(back, 192, 0, true);
    return img;
}

} // namespace

void addModelImages(uint64_t seed, Output& out) {
    addHumanoidImages(seed, out);
    addAnimalImages(seed, out);
    addMonsterImages(seed, out);
}

void addEntityImages(uint64_t seed, Output& out) {
    // Each picture gets its seed from its own name, so adding or reordering pictures leaves the
    // rest as they were.
    auto s = [&](const char* name) { return pictureSeed(seed, name); };
    addImage(out, "item/chest/normal.png", chest(s("chest"), false));
    // Uses the same seed name as the single chest, so both start from the same wood grain.
    addImage(out, "item/chest/double_normal.png", chest(s("chest"), true));
    addImage(out, "item/sign.png", sign(s("sign")));
    addImage(out, "entity/enchanting_table_book.png", book(s("book"), false));
    addImage(out, "entity/enchanting_table_book_shadow.png", book(s("book"), true));
    struct BoatWood {
        const char* file;
        Ramp ramp;
    };
    // The name serves twice, as the end of the file name and as the seed name, so renaming a wood
    // also changes its grain.
    const BoatWood woods[6] = {
        {"oak", {rgb(0x6b5231), rgb(0x7f623e), rgb(0x937248), rgb(0xa28051), rgb(0xb08e5d)}},
        {"spruce", {rgb(0x48321c), rgb(0x583e23), rgb(0x66492b), rgb(0x745433), rgb(0x815f3b)}},
        {"birch", {rgb(0xa4905c), rgb(0xb6a26a), rgb(0xc4b076), rgb(0xd0bd82), rgb(0xdac98e)}},
        {"jungle", {rgb(0x6e472e), rgb(0x835637), rgb(0x956440), rgb(0xa47049), rgb(0xb27d54)}},
        {"acacia", {rgb(0x8a4222), rgb(0xa1502a), rgb(0xb35c32), rgb(0xc2693b), rgb(0xcf7847)}},
        {"darkoak", {rgb(0x2d1d0d), rgb(0x392612), rgb(0x452f17), rgb(0x51381d), rgb(0x5e4224)}},
    };
    for (const BoatWood& w : woods) {
        addImage(out, std::string("entity/boat/boat_") + w.file + ".png", boat(s(w.file), w.ramp));
    }
    addImage(out, "entity/minecart.png", minecart(s("minecart")));
    addImage(out, "item/arrows.png", arrows());
    addImage(out, "entity/experience_orb.png", experienceOrbs());
    addImage(out, "entity/fireball.png", fireball(s("fireball")));
    addImage(out, "entity/fishhook.png", fishHook());
    addImage(out, "art/paintings.png", paintings(s("paintings")));
}

} // namespace texgen
