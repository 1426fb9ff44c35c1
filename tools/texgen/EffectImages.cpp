// Particles, animation strips, the glint and the clock and compass frames.
#include "texgen/Animations.h"
#include "texgen/IconArt.h"
#include "texgen/Noise.h"
#include "texgen/Pictures.h"
#include "texgen/TerrainTextures.h"

#include <algorithm>
#include <cmath>

namespace texgen {

namespace {

constexpr float kPi = 3.14159265f;

// Cells are numbered row by row, 16 to a row: cell 65 starts at (16, 64).
Rect cell(int n) {
    return {(n % 16) * 16, (n / 16) * 16, 16, 16};
}

// A soft round puff of the given radius, white for the particle's colour.
void puff(Image& sheet, Rect at, float r, uint64_t seed) {
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = x + 0.5f - 8.0f;
            const float dy = y + 0.5f - 8.0f;
            // Distance is measured in radii, so 1 is the rim. The hash roughens it texel by texel,
            // and texels beyond it are left untouched.
            const float d = std::sqrt(dx * dx + dy * dy) / r + (hash01(seed, x, y) - 0.5f) * 0.25f;
            if (d > 1.0f) {
                continue;
            }
            // Fades from 1.0 at the centre to 0.75 at the rim, with 0.15 less on the lower right
            // so the puff looks lit from the upper left. The clamp on the next line keeps the byte
            // cast in range if the jitter makes d negative.
            const float v = 0.75f + 0.25f * (1.0f - d) - (dx + dy > r * 0.6f ? 0.15f : 0.0f);
            const uint8_t g = static_cast<uint8_t>(std::clamp(v * 255.0f, 0.0f, 255.0f));
            // The outermost fifth is half transparent, which softens the edge.
            sheet.set(at.x + x, at.y + y, {g, g, g, static_cast<uint8_t>(d > 0.8f ? 160 : 255)});
        }
    }
}

void glyph(Image& sheet, Rect at, uint64_t seed) {
    // Our own rune shapes: three or four strokes on a 5 by 7 grid.
    Rng rng(seed);
    const int ox = at.x + 5;
    const int oy = at.y + 4;
    for (int s = 0; s < 4; ++s) {
        // The four draws happen in written order, x0, y0, x1, y1, so a seed keeps giving the same
        // rune.
        const int x0 = rng.range(0, 5), y0 = rng.range(0, 8);
        const int x1 = rng.range(0, 5), y1 = rng.range(0, 8);
        sheet.line(ox + x0, oy + y0, ox + x1, oy + y1, rgb(0xffffff));
    }
    // This bar is common to all runes, so a mark remains even when the random strokes shrink to
    // points.
    sheet.line(ox, oy, ox + 4, oy, rgb(0xffffff));
}

Image particles(uint64_t seed) {
    Image sheet(256, 256);
    for (int k = 0; k <= 8; ++k) {
        // The radius falls from 7.0 at k = 0 to 1.24 at k = 8, just above the floor of 1.2. Each
        // step has its own seed, so the rough edge changes as the puff shrinks.
        puff(sheet, cell(k), std::max(1.2f, 7.0f - k * 0.72f), seed + static_cast<uint64_t>(k));
    }
    // Water drops and splashes.
    const Rgba water = rgb(0x6aa8ff);
    for (int k = 19; k <= 23; ++k) {
        const Rect c = cell(k);
        const int n = k - 18;
        Rng rng(seed ^ static_cast<uint64_t>(k));
        // Cells 19 to 23 get 2 to 6 drops. Each drop is two texels high with a darker lower one;
        // drops may land on each other, so fewer can be visible.
        for (int i = 0; i < n + 1; ++i) {
            const int x = c.x + rng.range(4, 12);
            const int y = c.y + rng.range(5, 12);
            sheet.set(x, y, water);
            sheet.set(x, y + 1, shade(water, 0.8f));
        }
    }
    // Bubble, flame, lava.
    sheet.ellipse(cell(32).x + 7.5f, cell(32).y + 7.5f, 3.0f, 3.0f, rgb(0xc8e8ff));
    sheet.set(cell(32).x + 6, cell(32).y + 6, rgb(0xffffff));
    sheet.pattern(
        cell(48).x + 4, cell(48).y + 3,
        {"   y    ", "  yY    ", "  yYy   ", " yYYoy  ", " yYoooy ", " yooroy ", "  orro  ", "   rr   "},
        "yYor", {rgb(0xffb43a), rgb(0xfff0a0), rgb(0xf07a1a), rgb(0xc83a0a)});
    sheet.fillEllipse(cell(49).x + 8.0f, cell(49).y + 8.0f, 2.5f, 2.5f, rgb(0xff8a2a));
    sheet.set(cell(49).x + 7, cell(49).y + 7, rgb(0xfff0a0));
    // Crit: a four-pointed star.
    sheet.pattern(cell(65).x + 4, cell(65).y + 4,
                  {"   w    ", "   w    ", "  www   ", "wwwWwww ", "  www   ", "   w    ", "   w    "}, "wW",
                  {rgb(0xe8e8e8), rgb(0xffffff)});
    // Heart, angry villager, happy villager.
    sheet.pattern(cell(80).x + 3, cell(80).y + 4,
                  {" rr  rr  ", "rRrrrrrr ", "rRrrrrrr ", "rrrrrrrr ", " rrrrrr  ", "  rrrr   ", "   rr    "},
                  "rR", {rgb(0xe02a3a), rgb(0xff8a9a)});
    sheet.pattern(cell(81).x + 2, cell(81).y + 3,
                  {"  ggg  ggg  ", " ggggggggggg", "gggggggggggg", " ggggggggggg", "    yy      ",
                   "   yy       ", "    yy      ", "   y        "},
                  "gy", {rgb(0x4a4a52), rgb(0xffd040)});
    sheet.pattern(cell(82).x + 4, cell(82).y + 4,
                  {"   g    ", "  gGg   ", " gGGGg  ", "gGGGGGg ", " gGGGg  ", "  gGg   ", "   g    "}, "gG",
                  {rgb(0x2aa83a), rgb(0x9af08a)});
    // The drip: a 2 by 4 strip at u 7..9, v 112..116.
    sheet.fillRect({7, 112, 2, 4}, rgb(0xffffff));
    // Spell sparkles, eight frames each, shrinking.
    for (int base : {128, 144}) {
        for (int f = 0; f < 8; ++f) {
            const Rect c = cell(base + f);
            // The arms lengthen in pairs, 1, 1, 2, 2, 3, 3, 4, 4, so the sparkle shrinks when the
            // frames are read from last to first. At 4 they span texels 4 to 12 and stay inside
            // the cell.
            const int r = 1 + f / 2;
            for (int i = -r; i <= r; ++i) {
                sheet.set(c.x + 8 + i, c.y + 8, rgb(0xffffff));
                sheet.set(c.x + 8, c.y + 8 + i, rgb(0xffffff));
            }
            // The second row of sparkles differs by two dimmer texels at opposite corners of the
            // cross.
            if (base == 144) {
                sheet.set(c.x + 8 - r, c.y + 8 - r, rgb(0xd8d8d8));
                sheet.set(c.x + 8 + r, c.y + 8 + r, rgb(0xd8d8d8));
            }
        }
    }
    // The large explosion: 16 frames of a billowing cloud that breaks up.
    for (int f = 0; f < 16; ++f) {
        const Rect c = cell(160 + f);
        // Runs from 0 to 1 inclusive over the 16 frames.
        const float t = f / 15.0f;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const float dx = x + 0.5f - 8.0f;
                const float dy = y + 0.5f - 8.0f;
                // The cloud's radius grows from 3 to 8 texels, quickly at first because of the
                // square root.
                const float d = std::sqrt(dx * dx + dy * dy) / (3.0f + 5.0f * std::sqrt(t));
                // The seed is the same for all frames and the sample moves 3 texels per frame, so
                // the pattern drifts instead of jumping to unrelated noise.
                const float n = fbm(seed ^ 0xE1ull, x + f * 3.0f, y + 0.5f, 64, 4, 3);
                // The first test makes the outline ragged. The second cuts holes where the noise
                // is low; its threshold rises from 0 to 0.55, which breaks the cloud up towards
                // the end.
                if (d + (n - 0.5f) * 0.8f > 1.0f || n < t * 0.55f) {
                    continue;
                }
                // Darkens towards the rim and with time: the centre goes from 1.0 in the first
                // frame to 0.75 in the last.
                const float v = 1.0f - d * 0.45f - t * 0.25f;
                const uint8_t g = static_cast<uint8_t>(std::clamp(v * 255.0f, 0.0f, 255.0f));
                sheet.set(c.x + x, c.y + y, {g, g, g, 255});
            }
        }
    }
    for (int k = 225; k <= 250; ++k) {
        // The cell number alters the seed, giving each of the 26 cells its own rune.
        glyph(sheet, cell(k), seed ^ static_cast<uint64_t>(k * 31));
    }
    return sheet;
}

// Stacks the frames downwards, frame i starting at row 16 * i. Frames must be 16 by 16 to fit
// their slots.
Image strip(const std::vector<Image>& frames) {
    Image out(16, 16 * static_cast<int>(frames.size()));
    for (size_t i = 0; i < frames.size(); ++i) {
        out.draw(frames[i], 0, static_cast<int>(i) * 16, true);
    }
    return out;
}

Image glint(uint64_t seed) {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Diagonal bands that repeat every 32 texels along either axis. Since 32 divides 64,
            // the bands meet at opposite edges when the image is tiled.
            const float band = std::sin((x + y) * 2.0f * kPi / 32.0f) * 0.5f + 0.5f;
            const float n = fbm(seed, x + 0.5f, y + 0.5f, 64, 16, 3);
            // The offset of 0.25 pushes weak spots below zero, where the clamp turns them black
            // and leaves gaps between the streaks.
            const float v = std::clamp(band * 0.7f + n * 0.5f - 0.25f, 0.0f, 1.0f);
            // Alpha is constant, so the strength of the glint lies in the colour alone.
            img.set(x, y,
                    {static_cast<uint8_t>(v * 150.0f), static_cast<uint8_t>(v * 70.0f),
                     static_cast<uint8_t>(v * 220.0f), 255});
        }
    }
    return img;
}

// One clock face: the day and night disc turned by `turn` (0..1 of a full
// turn, 0 with the sun at the top) behind a gold rim.
Image clockFace(float turn) {
    Image img(16, 16);
    img.fillEllipse(8.0f, 8.0f, 7.0f, 7.0f, rgb(0xc89a1e));
    const float a = turn * 2.0f * kPi;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = x + 0.5f - 8.0f;
            const float dy = y + 0.5f - 8.0f;
            // Texels outside radius 5.6 keep the gold laid down before, leaving a rim about 1.4
            // wide.
            if (dx * dx + dy * dy > 5.6f * 5.6f) {
                continue;
            }
            // Up is the sun's direction at the given turn.
            const float ux = std::sin(a);
            // Image rows grow downwards, hence the minus: angles run clockwise from the top, and
            // turn 0.25 puts the sun at the right.
            const float uy = -std::cos(a);
            // The sign of the projection on the sun's direction splits the disc in two. The limit
            // of -0.5 moves the border half a texel into the night side.
            const bool day = dx * ux + dy * uy > -0.5f;
            img.set(x, y, day ? rgb(0x6ab4e8) : rgb(0x1e2a58));
        }
    }
    const float sx = 8.0f + std::sin(a) * 3.3f;
    const float sy = 8.0f - std::cos(a) * 3.3f;
    img.fillEllipse(sx, sy, 1.5f, 1.5f, rgb(0xffe040));
    // The moon is the sun mirrored through the centre (8, 8): at turn 0 the sun is at (8, 4.7) and
    // the moon at (8, 11.3).
    img.fillEllipse(16.0f - sx, 16.0f - sy, 1.3f, 1.3f, rgb(0xe8e8f0));
    img.set(7, 0, rgb(0x8a6a10));
    img.set(8, 0, rgb(0x8a6a10));
    img.outline(rgb(0x3a2a08));
    return img;
}

// One compass frame: the needle turned clockwise from straight up by
// (frame - 16) / 32 of a full turn, so frame 16 points ahead.
Image compassFace(int frame) {
    Image img(16, 16);
    img.fillEllipse(8.0f, 8.0f, 7.0f, 7.0f, rgb(0x7a7a80));
    img.fillEllipse(8.0f, 8.0f, 5.8f, 5.8f, rgb(0xd8d4c8));
    // Frame 0 gives minus half a turn and points straight down, frame 16 gives 0 and points up,
    // and frame 24 gives a quarter turn to the right.
    const float a = (static_cast<float>(frame) - 16.0f) / 32.0f * 2.0f * kPi;
    const float ux = std::sin(a);
    const float uy = -std::cos(a);
    // The red end reaches 4.8 from the centre and the grey tail 4.0, so the two can be told apart
    // by length as well as colour. The tail is drawn second and covers the red near the middle.
    thickLine(img, 8.0f, 8.0f, 8.0f + ux * 4.8f, 8.0f + uy * 4.8f, 0.8f, rgb(0xd02a22));
    thickLine(img, 8.0f, 8.0f, 8.0f - ux * 4.0f, 8.0f - uy * 4.0f, 0.7f, rgb(0x4a4a50));
    img.set(7, 7, rgb(0x2a2a2a));
    img.outline(rgb(0x2a2a2e));
    return img;
}

} // namespace

// The random pictures each get a seed under their own name and share no generator, so adding or
// reordering one leaves the others as they were. The clock and compass use no random numbers.
void addEffectImages(uint64_t seed, Output& out) {
    addImage(out, "particles.png", particles(pictureSeed(seed, "particles")));
    addImage(out, "fire_atlas.png", strip(fireFrames(pictureSeed(seed, "fire_atlas"), 32)));
    addImage(out, "portal.png", strip(portalFrames(pictureSeed(seed, "portal"), 32)));
    addImage(out, "misc/enchanted_item_glint.png", glint(pictureSeed(seed, "glint")));
    Image watch(128, 128);
    for (int k = 0; k < 64; ++k) {
        // Frames run down the columns, not along the rows: frame 8 is at (16, 0) and frame 9 at
        // (16, 16). Dividing by 64 makes the frame after the last equal to the first.
        watch.draw(clockFace(k / 64.0f), (k / 8) * 16, (k % 8) * 16, true);
    }
    addImage(out, "watch-atlas.png", watch);
    std::vector<Image> needles;
    for (int k = 0; k < 32; ++k) {
        needles.push_back(compassFace(k));
    }
    addImage(out, "compass.png", strip(needles));
}

} // namespace texgen
