// The GUI sheets: every region the screens and the HUD cut from them.
#include "texgen/IconArt.h"
#include "texgen/ItemTextures.h"
#include "texgen/Noise.h"
#include "texgen/Pictures.h"
#include "texgen/PixelFont.h"
#include "texgen/TerrainTextures.h"
#include "texgen/TileArt.h"

#include <cmath>

namespace texgen {

namespace {

// Paints the interface pictures texel by texel at fixed coordinates and files them in an Output.
// addGuiImages is the entry point: it calls one builder per sheet, and each builder fills a fresh
// Image and returns it by value, so the builders share no mutable state. The helpers draw straight
// into the image they are given, so order matters inside a builder: backgrounds first, then
// symbols, then outlines. The seed reaches the button grain of guiSheet and the background tile;
// the other pictures use fixed colours, and the title a fixed noise seed.
constexpr Rgba kOutline = rgb(0x0e0f12);
constexpr Rgba kWhite = rgb(0xf4f4f4);

// A bevelled panel: outline, a light top-left edge, a dark bottom-right
// edge and a flat face, `edge` pixels wide.
void panel(Image& img, Rect r, Rgba face, int edge = 1, bool outline = true) {
    // The border consumes `edge` texels per side, plus one when outlined, and what remains is flat
    // face. A 22 by 22 panel with edge 1 keeps an 18 by 18 face, which is the size of an effect
    // icon.
    img.fillRect(r, face);
    const Rgba light = mix(face, rgb(0xffffff), 0.35f);
    const Rgba dark = shade(face, 0.6f);
    Rect in = r;
    if (outline) {
        img.frame(r, kOutline);
        in = {r.x + 1, r.y + 1, r.w - 2, r.h - 2};
    }
    // Each pass draws one ring of the bevel, a texel further in than the last. With edge 3 and an
    // outline the rings sit 1, 2 and 3 texels from the rim, giving a nine-patch border of 4.
    for (int e = 0; e < edge; ++e) {
        const Rect f{in.x + e, in.y + e, in.w - 2 * e, in.h - 2 * e};
        for (int x = f.x; x < f.x + f.w; ++x) {
            img.set(x, f.y, light);
            img.set(x, f.y + f.h - 1, dark);
        }
        // The columns are written after the rows, so they decide the two mixed corners:
        // bottom-left ends up light and top-right ends up dark.
        for (int y = f.y; y < f.y + f.h; ++y) {
            img.set(f.x, y, light);
            img.set(f.x + f.w - 1, y, dark);
        }
    }
}

// The inset well of a slot: dark face, dark top-left edge, light bottom-right.
void inset(Image& img, Rect r, Rgba face) {
    // Unlike panel, this has no outline of its own: the shaded edges take the outermost texels of
    // r, so a 16 by 16 well keeps a 14 by 14 face.
    img.fillRect(r, face);
    for (int x = r.x; x < r.x + r.w; ++x) {
        img.set(x, r.y, shade(face, 0.55f));
        img.set(x, r.y + r.h - 1, mix(face, rgb(0xffffff), 0.3f));
    }
    // Running second, the columns own the corners here too: bottom-left becomes dark and top-right
    // light, the reverse of panel.
    for (int y = r.y; y < r.y + r.h; ++y) {
        img.set(r.x, y, shade(face, 0.55f));
        img.set(r.x + r.w - 1, y, mix(face, rgb(0xffffff), 0.3f));
    }
}

// A translucent rounded tile with a white symbol: the touch controls.
void touchTile(Image& img, Rect r) {
    // The four corner texels are skipped here and in both edge loops below, so they keep whatever
    // the sheet held before. That gap is what makes the tile look rounded.
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const bool corner = (x == r.x || x == r.x + r.w - 1) && (y == r.y || y == r.y + r.h - 1);
            if (!corner) {
                img.set(x, y, rgba(0x1a1c22, 150));
            }
        }
    }
    // The edges start one texel in from each end. Running them over the full width would fill the
    // corners and square the tile off.
    for (int x = r.x + 1; x < r.x + r.w - 1; ++x) {
        img.set(x, r.y, rgba(0xd8d8d8, 200));
        img.set(x, r.y + r.h - 1, rgba(0x0a0a0a, 200));
    }
    for (int y = r.y + 1; y < r.y + r.h - 1; ++y) {
        img.set(r.x, y, rgba(0xd8d8d8, 200));
        img.set(r.x + r.w - 1, y, rgba(0x0a0a0a, 200));
    }
}

// An arrow inside a square, pointing by (dx, dy); `twice` draws two.
void arrowGlyph(Image& img, Rect r, int dx, int dy, bool twice = false) {
    // Every length derives from the width alone, so r has to be square for the arrow to fit. A
    // 26-texel tile gives s = 7.28.
    const float cx = r.x + r.w / 2.0f;
    const float cy = r.y + r.h / 2.0f;
    const float s = r.w * 0.28f;
    // Draws one triangular head shifted by (ox, oy). The tip lies s ahead of the centre and the
    // base 0.3 s behind it; (px, py) is the direction turned by a quarter, which spreads the base
    // s to either side. Pointing up in the tile at (0, 107), the centre is (13, 120), the tip is
    // at y = 112.72 and the base runs from x = 5.72 to 20.28 at y = 122.18.
    auto one = [&](float ox, float oy) {
        const float tx = cx + ox + dx * s, ty = cy + oy + dy * s;
        const float bx = cx + ox - dx * s * 0.3f, by = cy + oy - dy * s * 0.3f;
        const float px = -dy, py = dx;
        img.fillPolygon({tx, ty, bx + px * s, by + py * s, bx - px * s, by - py * s}, kWhite);
    };
    // The doubled form places two heads one s apart along the direction and leaves out the shaft;
    // the single form adds a shaft that begins 0.2 s behind the centre, inside the head, so that
    // no gap shows.
    if (twice) {
        one(-dx * s * 0.55f, -dy * s * 0.55f);
        one(dx * s * 0.45f, dy * s * 0.45f);
    } else {
        one(0.0f, 0.0f);
        thickLine(img, cx - dx * s * 0.2f, cy - dy * s * 0.2f, cx - dx * s * 1.1f, cy - dy * s * 1.1f,
                  s * 0.35f, kWhite);
    }
}

// Draws a bevelled panel, then regrains its face. The grain depends on the seed and on the
// position relative to r, so moving a button keeps its pattern while another seed changes it.
void button(Image& img, Rect r, Rgba face, uint64_t seed) {
    panel(img, r, face, 1);
    // Starting 2 texels in spares the outline and the bevel that panel has just drawn, one texel
    // each.
    for (int y = r.y + 2; y < r.y + r.h - 2; ++y) {
        for (int x = r.x + 2; x < r.x + r.w - 2; ++x) {
            // A faint stone grain; repeating every 16 columns so that the two
            // halves of a button join without a seam.
            const float n = hash01(seed, (x - r.x) % 16, y - r.y);
            // For n from 0 to 1 the factor runs from 0.94 to 1.04, so the grain both darkens and
            // lightens the face a little.
            img.set(x, y, shade(face, 0.94f + 0.1f * n));
        }
    }
}

// 18 by 18 icons of the mob effects, by icon index.
void effectIcon(Image& img, int index, int ox, int oy) {
    // The icon is built on its own 18 by 18 image so that the final outline sees this icon's
    // shapes and not its neighbours on the sheet. The coordinates below are local to it.
    Image icon(18, 18);
    // Translates the icon index into the effect number that effectColor takes: index 5 gives 18
    // and index 6 gives 19. The table has 19 entries and the lookup is unchecked, so index must
    // lie in 0 to 18. A new icon needs an entry here as well as a case below.
    const Rgba c = effectColor(std::vector<int>{1, 2, 3, 4, 5, 18, 19, 10, 14, 17, 8, 9, 16, 15, 11, 12, 13,
                                                20, 21}[static_cast<size_t>(index)]);
    const Rgba light = mix(c, rgb(0xffffff), 0.45f);
    switch (index) {
    case 0: // speed: rushing lines and a boot
        for (int i = 0; i < 3; ++i) {
            thickLine(icon, 2.0f, 5.0f + i * 3, 8.0f, 5.0f + i * 3, 0.6f, light);
        }
        icon.fillPolygon({9.0f, 3.0f, 13.0f, 3.0f, 13.0f, 11.0f, 16.0f, 12.0f, 16.0f, 15.0f, 9.0f, 15.0f}, c);
        break;
    case 1: // slowness: a heavy weight
        icon.fillPolygon({4.0f, 15.0f, 6.0f, 6.0f, 12.0f, 6.0f, 14.0f, 15.0f}, c);
        icon.ellipse(9.0f, 4.5f, 2.5f, 2.0f, c);
        break;
    case 2: // haste: a pickaxe with a spark
    case 3: // mining fatigue: a pickaxe with a crack
        thickLine(icon, 4.0f, 15.0f, 12.0f, 7.0f, 0.8f, rgb(0x8a6030));
        thickPath(icon, {3.0f, 6.0f, 7.0f, 3.0f, 12.0f, 3.0f, 15.0f, 7.0f, 15.0f, 11.0f}, 1.0f, c);
        // Both effects share the tool and differ in this detail alone, besides their colour.
        if (index == 2) {
            icon.set(3, 2, rgb(0xffffa0));
            icon.set(2, 3, rgb(0xffffa0));
        } else {
            icon.line(11, 2, 13, 6, rgb(0x101010));
        }
        break;
    case 4: // strength: a raised sword
    case 5: // weakness: a broken sword
        // Both blades start at (4, 14). The whole one reaches (14, 4), while the broken one stops
        // at (9, 9), exactly halfway.
        thickLine(icon, 4.0f, 14.0f, index == 4 ? 14.0f : 9.0f, index == 4 ? 4.0f : 9.0f, 1.1f, c);
        thickLine(icon, 2.5f, 11.0f, 7.0f, 15.5f, 0.7f, rgb(0x6a4a26));
        break;
    case 6:  // poison: a drop
    case 16: // water breathing: a bubble
        icon.fillEllipse(9.0f, 11.0f, 4.5f, 4.5f, c);
        // The pointed top turns the round bubble into a drop; its base at y = 10 lies inside the
        // ellipse, so the two shapes merge.
        if (index == 6) {
            icon.fillPolygon({5.0f, 10.0f, 9.0f, 2.0f, 13.0f, 10.0f}, c);
        }
        icon.set(7, 9, light);
        icon.set(7, 10, light);
        break;
    case 7: // regeneration, 17 wither, 18 health boost: hearts
    case 17:
    case 18:
        // Each character of the key string picks the colour at the same position in the list: h
        // takes the effect colour and H the lighter one. The art covers columns 2 to 12 and rows 3
        // to 11.
        icon.pattern(2, 3,
                     {" hhh  hhh  ", "hHhhhhhhhh ", "hHhhhhhhhh ", "hhhhhhhhhhh", " hhhhhhhhh ",
                      "  hhhhhhh  ", "   hhhhh   ", "    hhh    ", "     h     "},
                     "hH", {c, light});
        // Regeneration adds a plus sign centred on (14, 11), over the lower right of the heart.
        if (index == 7) {
            icon.fillRect({12, 11, 5, 1}, kWhite);
            icon.fillRect({14, 9, 1, 5}, kWhite);
        }
        break;
    case 8: // invisibility: a dotted figure
        for (int y = 2; y < 16; ++y) {
            for (int x = 5; x < 13; ++x) {
                // The mask has a head in columns 7 to 10, a torso over all eight columns, and from
                // row 12 two legs, made by leaving out columns 8 and 9.
                const bool body =
                    (y < 7 && x > 6 && x < 11) || (y >= 7 && y < 12) || (y >= 12 && (x < 8 || x > 9));
                // Keeping every second texel in a checkerboard leaves the figure half see-through.
                if (body && (x + y) % 2 == 0) {
                    icon.set(x, y, light);
                }
            }
        }
        break;
    case 9: // hunger: a drumstick
        icon.fillEllipse(7.0f, 7.0f, 4.0f, 3.5f, c);
        thickLine(icon, 9.0f, 9.0f, 14.0f, 14.0f, 1.0f, rgb(0xe8e2d0));
        break;
    case 10: // jump boost: an arrow over a spring
        icon.fillPolygon({9.0f, 2.0f, 14.0f, 8.0f, 4.0f, 8.0f}, c);
        for (int y = 10; y < 16; y += 2) {
            icon.line(5, y, 13, y + 1, light);
        }
        break;
    case 11: // nausea: a spiral
        // The angle reaches 14.75 radians, a little over two turns, while the radius grows from 1
        // to 7.49. Around the centre at 9 that stays within texels 1 to 16, which leaves a margin
        // for the outline.
        for (int i = 0; i < 60; ++i) {
            const float a = i * 0.25f;
            const float r = 1.0f + i * 0.11f;
            icon.set(static_cast<int>(9.0f + std::cos(a) * r), static_cast<int>(9.0f + std::sin(a) * r), c);
        }
        break;
    case 12: // night vision: an open eye
    case 13: // blindness: a closed eye
        // The same ellipse serves both states: a vertical radius of 4 opens the eye and 1.2
        // squeezes it to a lid line. The iris and pupil are added to the open eye alone.
        icon.fillEllipse(9.0f, 9.0f, 7.0f, index == 12 ? 4.0f : 1.2f, index == 12 ? rgb(0xe8e8f0) : c);
        if (index == 12) {
            icon.fillEllipse(9.0f, 9.0f, 2.6f, 2.6f, c);
            icon.set(9, 9, rgb(0x0a0a0a));
        }
        break;
    case 14: // resistance: a shield
    case 15: // fire resistance: a shield with a flame
        icon.fillPolygon({3.0f, 3.0f, 15.0f, 3.0f, 15.0f, 9.0f, 9.0f, 16.0f, 3.0f, 9.0f}, c);
        if (index == 15) {
            icon.fillPolygon({7.0f, 12.0f, 9.0f, 5.0f, 11.0f, 12.0f}, rgb(0xffe060));
        } else {
            icon.fillRect({8, 5, 2, 7}, light);
        }
        break;
    }
    // This has to follow the switch, since it traces the finished shape, and precede the copy, so
    // that the border travels with the icon.
    icon.outline(kOutline);
    img.draw(icon, ox, oy);
}

// Builds the main sheet. The seed is used for the three buttons and nothing else here.
Image guiSheet(uint64_t seed) {
    Image img(256, 256);
    // The hot bar: nine cells of 20 and a 2-texel right end.
    for (int i = 0; i < 9; ++i) {
        // Cells advance by 20 but their frames are 21 wide, so each right border lies on the first
        // column of the next cell. That next cell paints over it and then redraws it, leaving a
        // single shared line; the ninth frame ends at column 180.
        const int x = i * 20;
        img.fillRect({x, 0, 20, 22}, rgba(0x1c1e24, 190));
        img.frame({x, 0, 21, 22}, kOutline);
        img.frame({x + 1, 1, 19, 20}, rgba(0x6a6e78, 230));
        inset(img, {x + 3, 3, 16, 16}, rgba(0x2a2c34, 200));
    }
    // Columns 180 and 181 close the bar, for a total width of 182.
    img.fillRect({180, 0, 2, 22}, kOutline);
    img.set(180, 0, kOutline);
    // The selected cell's frame.
    img.frame({0, 22, 24, 22}, kOutline);
    // Three nested frames, black, white and grey, each one texel further in, make a ring 3 texels
    // thick around a centre that is never painted.
    img.frame({1, 23, 22, 20}, kWhite);
    img.frame({2, 24, 20, 18}, rgb(0xb8b8b8));
    // Buttons: inactive, normal, hovered.
    button(img, {0, 46, 200, 20}, rgb(0x3a3c42), seed);
    // Flipping low bits of the seed gives each button state its own grain while all three stay
    // reproducible.
    button(img, {0, 66, 200, 20}, rgb(0x6c7080), seed ^ 1ull);
    button(img, {0, 86, 200, 20}, rgb(0x7e8eb8), seed ^ 2ull);
    // Touch controls.
    const int moves[10][3] = {{0, 107, 0}, {26, 107, 1}, {52, 107, 2}, {78, 107, 3}, {104, 107, 4},
                              {0, 133, 5}, {26, 133, 6}, {52, 133, 7}, {78, 133, 8}, {104, 133, 9}};
    // Each entry holds the tile's left and top and the number of its symbol. Tiles abut at steps
    // of 26, in rows starting at y = 107 and 133; the last button ends at row 105, so nothing
    // overlaps.
    for (const auto& m : moves) {
        const Rect r{m[0], m[1], 26, 26};
        touchTile(img, r);
        switch (m[2]) {
        case 0: arrowGlyph(img, r, 0, -1); break;
        case 1: arrowGlyph(img, r, -1, 0); break;
        case 2: arrowGlyph(img, r, 0, 1); break;
        case 3: arrowGlyph(img, r, 1, 0); break;
        case 4: // jump: a ring
            // Two one-texel ellipses with radii a texel apart thicken the ring.
            img.ellipse(r.x + 13.0f, r.y + 13.0f, 6.5f, 6.5f, kWhite);
            img.ellipse(r.x + 13.0f, r.y + 13.0f, 5.5f, 5.5f, kWhite);
            break;
        case 5: // up and to the left
            img.fillPolygon({r.x + 6.0f, r.y + 6.0f, r.x + 16.0f, r.y + 7.0f, r.x + 7.0f, r.y + 16.0f},
                            kWhite);
            thickLine(img, r.x + 10.0f, r.y + 10.0f, r.x + 18.0f, r.y + 18.0f, 1.5f, kWhite);
            break;
        case 6:
            // The mirror image of the previous arrow: every x offset becomes 26 minus itself, so 6
            // turns into 20 and 16 into 10.
            img.fillPolygon({r.x + 20.0f, r.y + 6.0f, r.x + 19.0f, r.y + 16.0f, r.x + 10.0f, r.y + 7.0f},
                            kWhite);
            thickLine(img, r.x + 16.0f, r.y + 10.0f, r.x + 8.0f, r.y + 18.0f, 1.5f, kWhite);
            break;
        case 7: arrowGlyph(img, r, 0, -1, true); break;
        case 8: arrowGlyph(img, r, 0, 1, true); break;
        case 9: // flying: a wing
            img.fillPolygon({r.x + 5.0f, r.y + 15.0f, r.x + 20.0f, r.y + 6.0f, r.x + 18.0f, r.y + 12.0f,
                             r.x + 14.0f, r.y + 17.0f, r.x + 9.0f, r.y + 19.0f},
                            kWhite);
            break;
        }
    }
    // Pause, chat and the two sneak states.
    touchTile(img, {200, 64, 18, 18});
    // Bars in columns 205 to 207 and 210 to 212 leave 5 texels free on either side of the 18-wide
    // tile.
    img.fillRect({205, 68, 3, 10}, kWhite);
    img.fillRect({210, 68, 3, 10}, kWhite);
    touchTile(img, {200, 82, 18, 18});
    img.fillRect({203, 86, 12, 7}, kWhite);
    // The triangle hangs from the bubble's lower edge at y = 93 and forms its tail.
    img.fillPolygon({205.0f, 93.0f, 209.0f, 93.0f, 205.0f, 97.0f}, kWhite);
    touchTile(img, {218, 64, 18, 18});
    // This state is drawn as a solid figure, the one below it as a hollow one, so the two differ
    // by shape and not just by colour.
    img.fillEllipse(227.0f, 70.0f, 2.5f, 2.5f, kWhite);
    img.fillRect({223, 73, 8, 4}, kWhite);
    img.fillRect({222, 77, 10, 2}, kWhite);
    touchTile(img, {218, 82, 18, 18});
    img.ellipse(227.0f, 87.0f, 2.5f, 2.5f, kWhite);
    img.frame({224, 90, 6, 8}, kWhite);
    // The interact bar.
    touchTile(img, {0, 164, 118, 20});
    // Slot background with a framed track.
    inset(img, {200, 46, 16, 16}, rgb(0x2a2c34));
    img.frame({200, 46, 16, 16}, rgb(0x8a8e98));
    // Row icons: remove (a cross) and edit (a pencil).
    thickLine(img, 184.0f, 12.0f, 191.0f, 19.0f, 0.9f, rgb(0xd83a3a));
    thickLine(img, 191.0f, 12.0f, 184.0f, 19.0f, 0.9f, rgb(0xd83a3a));
    thickLine(img, 184.0f, 30.0f, 191.0f, 23.0f, 1.2f, rgb(0xe8c050));
    img.set(183, 31, rgb(0x2a2a2a));
    // Server status: answering (green bars) and not (grey bars with a cross).
    for (int b = 0; b < 4; ++b) {
        // Top and height change together, so all bars stand on the same baseline: for b = 3 the
        // bar starts at y = 2 and is 8 tall, for b = 0 it starts at 8 and is 2 tall, and both end
        // above row 10.
        img.fillRect({200 + b * 2, 8 - b * 2, 1, 2 + b * 2}, rgb(0x3ad84a));
        img.fillRect({182 + b * 2, 8 - b * 2, 1, 2 + b * 2}, rgb(0x5a5a5a));
    }
    img.set(189, 1, rgb(0xe03030));
    img.set(190, 2, rgb(0xe03030));
    img.set(190, 1, rgb(0xe03030));
    img.set(189, 2, rgb(0xe03030));
    // Tooltip and effect-list frame: a nine-patch with 4-texel corners.
    img.fillRect({130, 106, 120, 32}, rgba(0x180a22, 235));
    // Three one-texel frames cover the outer rings of the fill. The fill itself begins at the
    // fourth texel, which completes the 4-texel corner.
    img.frame({130, 106, 120, 32}, rgb(0x0a0410));
    img.frame({131, 107, 118, 30}, rgb(0x5a2a8a));
    img.frame({132, 108, 116, 28}, rgb(0x36185a));
    // Scroll bar thumb and track.
    panel(img, {236, 64, 17, 17}, rgb(0x8a8e98), 1);
    img.fillRect({229, 0, 7, 7}, rgba(0x0a0a0c, 160));
    img.frame({229, 0, 7, 7}, rgba(0x5a5a60, 200));
    // The "more" mark of the touch hot bar, add-server and add-invite icons.
    for (int d = 0; d < 3; ++d) {
        img.fillRect({232 + d * 8, 250, 4, 4}, kWhite);
    }
    // The two bars cross around (199, 26) and form a plus sign.
    img.fillRect({198, 21, 3, 11}, rgb(0x5ad84a));
    img.fillRect({194, 25, 11, 3}, rgb(0x5ad84a));
    img.fillRect({221, 1, 8, 6}, rgb(0xe8e0c8));
    // The lines run down from both upper corners to the neighbouring texels (224, 4) and (225, 4),
    // which draws the flap of an envelope.
    img.line(221, 1, 224, 4, rgb(0x8a8270));
    img.line(228, 1, 225, 4, rgb(0x8a8270));
    // The effect frame and the effect icons.
    panel(img, {144, 184, 22, 22}, rgba(0x2a2c34, 220), 1);
    // Icons fill rows of eight: index 18 goes to column 2, row 2, at (36, 220). A full row is 144
    // wide and so ends right where the effect frame begins.
    for (int i = 0; i < 19; ++i) {
        effectIcon(img, i, (i % 8) * 18, 184 + (i / 8) * 18);
    }
    return img;
}

// Builds the sheet of frames, gauges and controller glyphs. It takes no seed, so its bytes depend
// on nothing but the code here and the drawing helpers.
Image spriteSheet() {
    Image img(256, 256);
    const Rgba face = rgb(0x4a4e5a);
    // Container background (nine-patch, border 4).
    panel(img, {0, 0, 16, 16}, rgb(0x3a3d46), 3);
    // List frame, slot and button frames.
    panel(img, {0, 20, 8, 8}, rgb(0x2a2c34), 1);
    panel(img, {8, 32, 8, 8}, face, 1);
    panel(img, {0, 32, 8, 8}, rgb(0x7e8eb8), 1);
    // Rows of the pause list and the pane behind them.
    img.fillRect({0, 53, 3, 4}, rgba(0x202228, 220));
    // The upper row is lightened after the fill to give the 3 by 4 patch a highlight.
    img.fillRect({0, 53, 3, 1}, rgba(0x8a8e98, 220));
    img.set(1, 55, rgba(0x2c2e36, 220));
    // Highlight of the focused cell (border 5).
    img.frame({10, 42, 16, 16}, kWhite);
    img.frame({11, 43, 14, 14}, rgb(0xc8c8c8));
    img.frame({12, 44, 12, 12}, rgba(0xffffff, 90));
    // The 10 by 10 centre left by the three frames gets a faint white, thin enough to act as a
    // tint.
    img.fillRect({13, 45, 10, 10}, rgba(0xffffff, 40));
    // Pane frame (border 1), panel and tabs (border 3).
    img.frame({28, 42, 4, 4}, rgb(0x8a8e98));
    // Edge 2 plus the outline makes the border of 3 named above; changing the edge would put the
    // bevel out of step with a border-3 cut.
    panel(img, {34, 43, 14, 14}, rgb(0x3a3d46), 2);
    panel(img, {49, 43, 14, 14}, rgb(0x5a5e6a), 2);
    panel(img, {65, 55, 14, 14}, rgb(0x5a5e6a), 2);
    // Close, send and keyboard icons.
    panel(img, {60, 0, 18, 18}, rgb(0x8a2a2a), 1);
    thickLine(img, 64.0f, 4.0f, 73.5f, 13.5f, 1.2f, kWhite);
    thickLine(img, 73.5f, 4.0f, 64.0f, 13.5f, 1.2f, kWhite);
    // The fourth point, at x = 50.5, notches the back of the arrowhead. The shape fits between the
    // neighbouring icons, which end at column 48 and begin at column 60.
    img.fillPolygon({48.5f, 5.0f, 59.5f, 10.0f, 48.5f, 15.0f, 50.5f, 10.0f}, kWhite);
    panel(img, {36, 0, 13, 11}, rgb(0x6a6e78), 1);
    // Six dots in three columns and two rows, 3 texels apart: k = 5 lands on (44, 6).
    for (int k = 0; k < 6; ++k) {
        img.set(38 + (k % 3) * 3, 3 + (k / 3) * 3, kWhite);
    }
    // This body covers rows 9 and 10 of the panel above it, so it has to be drawn after that
    // panel.
    img.fillRect({36, 9, 12, 8}, rgb(0x8a8e98));
    img.frame({36, 9, 12, 8}, kOutline);
    img.fillRect({38, 13, 8, 2}, kWhite);
    // Furnace and brewing gauges: flame empty and lit, arrow empty and full.
    const std::vector<std::string> flame = {
        "       ff       ", "      ffff      ", "     ffffff     ", "     fffffff    ",
        "    fffffffff   ", "   ffffffffff   ", "   fffffffffff  ", "  ffffffffffff  ",
        "  ffffffffffff  ", "  fffffffffffff ", "  fffffffffffff ", "  ffffffffffff  ",
        "   ffffffffff   ", "    ffffffff    ", "                ", "                "};
    // The same art in both colours, 16 texels apart, so the lit flame can be laid over the empty
    // one texel for texel.
    img.pattern(40, 20, flame, "f", {rgb(0x4a4c56)});
    img.pattern(56, 20, flame, "f", {rgb(0xf08a1a)});
    // Recolours the upper seven rows of the lit flame, 20 to 26, to yellow. The alpha test keeps
    // the clear surroundings clear, which is why this runs after the pattern is drawn.
    for (int y = 20; y < 36; ++y) {
        for (int x = 56; x < 72; ++x) {
            if (img.get(x, y).a != 0 && y < 27) {
                img.set(x, y, rgb(0xffd040));
            }
        }
    }
    // v is both the top row of the arrow and the switch for its colour. Adding 0.0f turns it into
    // a float, since a plain int variable inside a braced list of floats would be a narrowing
    // conversion.
    for (const int v : {20, 36}) {
        const Rgba c = v == 20 ? rgb(0x4a4c56) : kWhite;
        img.fillRect({73, v + 5, 14, 5}, c);
        img.fillPolygon({86.0f, v + 0.0f, 95.0f, v + 7.5f, 86.0f, v + 15.0f}, c);
    }
    // Image-button backgrounds (8 by 67, border 2): normal and pressed.
    panel(img, {112, 0, 8, 67}, face, 1);
    panel(img, {120, 0, 8, 67}, rgb(0x7e8eb8), 1);
    // Signal animation: three 24 by 24 frames of rising bars.
    for (int f = 0; f < 3; ++f) {
        for (int b = 0; b < 4; ++b) {
            // One bar fewer is lit in each frame: all four for f = 0, three for f = 1 and two for
            // f = 2. The unlit ones stay visible in dark grey.
            const bool on = b <= 3 - f;
            // As b grows, the bar starts 4 texels higher and is 4 taller, so its foot stays at f *
            // 24 + 22.
            img.fillRect({194 + b * 5, f * 24 + 18 - b * 4, 4, 4 + b * 4},
                         on ? rgb(0x5ad84a) : rgb(0x3a3c42));
        }
    }
    // Controller glyphs (and the same at u + 128 for the alternative set).
    for (const int off : {0, 128}) {
        // The two sets have the same geometry and differ in base colour; every x below must
        // include off, or a glyph would land in the first set twice.
        const Rgba g = off == 0 ? rgb(0xd8d8d8) : rgb(0xc8d8f0);
        // 4: the stick, 5 and 6: the two shoulder buttons.
        img.fillEllipse(off + 101.5f, 117.5f, 9.5f, 9.5f, shade(g, 0.5f));
        img.fillEllipse(off + 101.5f, 117.5f, 6.0f, 6.0f, g);
        panel(img, {off + 113, 71, 13, 27}, shade(g, 0.7f), 1);
        panel(img, {off + 94, 71, 13, 27}, shade(g, 0.7f), 1);
        PixelFont::draw(img, off + 117, 81, "R", kOutline);
        PixelFont::draw(img, off + 98, 81, "L", kOutline);
        // 8: left and right; 9: a face button.
        img.fillPolygon({off + 95.0f, 62.5f, off + 99.0f, 58.0f, off + 99.0f, 67.0f}, g);
        img.fillPolygon({off + 107.0f, 62.5f, off + 103.0f, 58.0f, off + 103.0f, 67.0f}, g);
        img.fillEllipse(off + 120.5f, 121.5f, 6.5f, 6.0f, shade(g, 0.35f));
        img.ellipse(off + 120.5f, 121.5f, 6.5f, 6.0f, g);
    }
    // The pad's face buttons with their letters, for the screens' hints: A,
    // B, X and Y, 16 by 16 each from (0, 160).
    const struct {
        const char* letter;
        uint32_t colour;
    } faces[] = {{"A", 0x3f9a34}, {"B", 0xb8362e}, {"X", 0x345fb8}, {"Y", 0xc89e22}};
    // Each button is layered from back to front: a dark disc, a coloured disc one texel smaller
    // that leaves a rim, a pale sheen shifted up and to the left, then the letter.
    for (int i = 0; i < 4; ++i) {
        const float cx = 16.0f * static_cast<float>(i) + 8.0f;
        img.fillEllipse(cx, 168.0f, 7.5f, 7.5f, kOutline);
        img.fillEllipse(cx, 168.0f, 6.5f, 6.5f, rgb(faces[i].colour));
        img.fillEllipse(cx - 1.0f, 166.5f, 4.5f, 3.5f, mix(rgb(faces[i].colour), kWhite, 0.18f));
        PixelFont::drawShadow(img, 16 * i + 6, 165, faces[i].letter, kWhite, kOutline);
    }
    return img;
}

// Builds a sheet whose pieces keep clear gaps: columns 152 and 161 and row 51 stay empty between
// the header parts, so neighbouring pieces never touch.
Image touchGui() {
    Image img(256, 256);
    // Header pieces: left edge, middle, right edge, bottom line.
    const Rgba head = rgb(0x3a3d46);
    img.fillRect({150, 26, 2, 25}, head);
    img.fillRect({150, 26, 1, 25}, rgb(0x8a8e98));
    img.fillRect({153, 26, 8, 25}, head);
    img.fillRect({153, 26, 8, 1}, rgb(0x8a8e98));
    img.fillRect({162, 26, 2, 25}, head);
    img.fillRect({163, 26, 1, 25}, kOutline);
    img.fillRect({153, 52, 8, 3}, rgb(0x1a1c22));
    img.fillRect({153, 52, 8, 1}, rgb(0x6a6e78));
    // The option toggle, off then on.
    for (int on = 0; on < 2; ++on) {
        const int x = 160 + on * 38;
        panel(img, {x, 206, 38, 20}, on ? rgb(0x3a8a3a) : rgb(0x3a3c42), 1);
        // The knob rests 2 texels from the end it has moved to: 38 - 16 - 2 gives the offset of 20
        // for the on state.
        panel(img, {on ? x + 20 : x + 2, 208, 16, 16}, rgb(0xb8bcc8), 1);
    }
    // Slider thumb.
    panel(img, {225, 125, 11, 17}, rgb(0xb8bcc8), 1);
    // Options (a gear) and language (a globe) icons.
    img.fillEllipse(229.0f, 10.5f, 8.0f, 8.0f, rgb(0xb8bcc8));
    for (int t = 0; t < 8; ++t) {
        // 0.785 is about an eighth of a turn in radians, so eight teeth go once round. The start
        // point is a texel left of and above the gear's centre because each tooth is a 2 by 2
        // block.
        const float a = t * 0.785f;
        img.fillRect({static_cast<int>(228.0f + std::cos(a) * 9.0f),
                      static_cast<int>(9.5f + std::sin(a) * 9.0f), 2, 2},
                     rgb(0xb8bcc8));
    }
    // The hub is painted after the disc and the teeth; drawn earlier, it would be filled in again.
    img.fillEllipse(229.0f, 10.5f, 3.0f, 3.0f, kClear);
    img.fillEllipse(233.0f, 31.5f, 8.5f, 8.5f, rgb(0x4a8ad8));
    img.fillEllipse(230.0f, 29.0f, 3.0f, 2.0f, rgb(0x5ab84a));
    img.fillEllipse(236.0f, 35.0f, 3.0f, 2.5f, rgb(0x5ab84a));
    // The rim comes last so that the land patches cannot break it.
    img.ellipse(233.0f, 31.5f, 8.5f, 8.5f, kOutline);
    return img;
}

Image touchGui2() {
    Image img(256, 256);
    // Lays down the 28 by 28 background of one icon. It fills its whole area, so each call has to
    // come before the symbol that sits on it. The symbols use sheet coordinates, so moving a tile
    // means moving its symbol as well.
    auto tile = [&](int x, int y) { panel(img, {x, y, 28, 28}, rgb(0x4a4e5a), 1); };
    // Game: a pickaxe.
    tile(134, 0);
    thickLine(img, 140.0f, 22.0f, 155.0f, 7.0f, 1.2f, rgb(0x9a6a34));
    thickPath(img, {141.0f, 8.0f, 147.0f, 4.0f, 154.0f, 4.0f, 158.0f, 10.0f, 158.0f, 15.0f}, 1.4f,
              rgb(0xd8d8d8));
    // Skins: a figure.
    tile(106, 56);
    img.fillRect({116, 60, 8, 8}, rgb(0xc8946a));
    img.fillRect({115, 68, 10, 9}, rgb(0x3a8a4a));
    img.fillRect({116, 77, 3, 4}, rgb(0x3a3a6a));
    img.fillRect({121, 77, 3, 4}, rgb(0x3a3a6a));
    // Input: a keyboard.
    tile(106, 0);
    img.fillRect({110, 9, 20, 11}, rgb(0xd8d8d8));
    // Two rows of six keys at steps of 3: k = 11 lands on (127, 14), still inside the pale plate,
    // which ends at column 129.
    for (int k = 0; k < 12; ++k) {
        img.fillRect({112 + (k % 6) * 3, 11 + (k / 6) * 3, 2, 2}, rgb(0x3a3a3a));
    }
    img.fillRect({114, 17, 12, 2}, rgb(0x3a3a3a));
    // Graphics: a screen with a landscape.
    tile(134, 28);
    img.fillRect({138, 33, 20, 14}, rgb(0x1a1a1a));
    // Sky and ground together fill the 18 by 12 area inside the dark one-texel bezel.
    img.fillRect({139, 34, 18, 8}, rgb(0x7ab8e8));
    img.fillRect({139, 42, 18, 4}, rgb(0x4a9a3a));
    img.fillRect({146, 47, 4, 3}, rgb(0x8a8a8a));
    return img;
}

// Builds the sheet of status symbols. Full, half and empty variants share one silhouette height
// and origin, so a fill lies exactly over its background.
Image icons() {
    Image img(256, 256);
    // Crosshair.
    img.fillRect({7, 2, 2, 12}, kWhite);
    img.fillRect({2, 7, 12, 2}, kWhite);
    // Hearts, 9 by 9: background, flashing background, then per base
    // (normal 16, poison 52, wither 88) full, half, flash full, flash half;
    // absorption full and half at base + 144 and + 153.
    const std::vector<std::string> heart = {" xx xx   ", "xhhxhhx  ", "xhHhhhhx ", "xhhhhhhx ",
                                            " xhhhhx  ", "  xhhx   ", "   xx    "};
    const std::vector<std::string> half = {" xx xx   ", "xhhx  x  ", "xhHx   x ", "xhhx   x ",
                                           " xhx  x  ", "  xhx    ", "   xx    "};
    // Draws one heart in the cell at (u, v), with the art a row lower. Only the fill varies: x is
    // always the outline and H a highlight mixed halfway to white.
    auto drawHeart = [&](int u, int v, Rgba fill, bool isHalf) {
        img.pattern(u, v + 1, isHalf ? half : heart, "xhH", {kOutline, fill, mix(fill, rgb(0xffffff), 0.5f)});
    };
    const std::vector<std::string> empty = {" xx xx   ", "xbbxbbx  ", "xbbbbbbx ", "xbbbbbbx ",
                                            " xbbbbx  ", "  xbbx   ", "   xx    "};
    // The two backgrounds differ in outline alone; the white one serves the flash.
    img.pattern(16, 1, empty, "xb", {kOutline, rgba(0x1a1a1a, 200)});
    img.pattern(25, 1, empty, "xb", {kWhite, rgba(0x1a1a1a, 200)});
    const Rgba bases[3] = {rgb(0xd8282a), rgb(0x7aa020), rgb(0x3a3030)};
    for (int b = 0; b < 3; ++b) {
        // Groups repeat every 36 texels, four hearts of 9. For b = 1, t is 52, which puts the full
        // heart at 88 and the half one at 97. The third group ends at column 159, and the first
        // absorption heart follows at 160.
        const int t = 16 + 36 * b;
        drawHeart(t + 36, 0, bases[b], false);
        drawHeart(t + 45, 0, bases[b], true);
        drawHeart(t + 54, 0, mix(bases[b], rgb(0xffffff), 0.6f), false);
        drawHeart(t + 63, 0, mix(bases[b], rgb(0xffffff), 0.6f), true);
        // Mixing 70 percent gold into the base colour keeps a trace of the poison and wither tints
        // in the absorption hearts.
        drawHeart(t + 144, 0, mix(bases[b], rgb(0xf0c020), 0.7f), false);
        drawHeart(t + 153, 0, mix(bases[b], rgb(0xf0c020), 0.7f), true);
    }
    // Armour points: empty, half, full.
    const std::vector<std::string> shield = {"xxxxxxxx ", "xaaaaaax ", "xaAaaaax ", "xaaaaaax ",
                                             " xaaaax  ", "  xaax   ", "   xx    "};
    const std::vector<std::string> halfShield = {"xxxxxxxx ", "xaaax  x ", "xaAax  x ", "xaaax  x ",
                                                 " xaax x  ", "  xax    ", "   xx    "};
    // Giving a and A the same dark colour flattens the highlight, so one pattern serves both the
    // empty and the full shield.
    img.pattern(16, 10, shield, "xaA", {kOutline, rgba(0x1a1a1a, 200), rgba(0x1a1a1a, 200)});
    img.pattern(25, 10, halfShield, "xaA", {kOutline, rgb(0xc8c8d0), kWhite});
    img.pattern(34, 10, shield, "xaA", {kOutline, rgb(0xc8c8d0), kWhite});
    // Air bubbles: full and bursting.
    img.ellipse(20.0f, 22.5f, 3.5f, 3.5f, rgb(0x4a8ae8));
    img.fillEllipse(20.0f, 22.5f, 2.5f, 2.5f, rgba(0xa8d0ff, 200));
    img.set(19, 21, kWhite);
    img.pattern(25, 19, {"x  x  x", " x x x ", "       ", "xx   xx", "       ", " x x x ", "x  x  x"}, "x",
                {rgb(0x8ab8f8)});
    // Food: background (normal, hunger) and full and half shanks.
    const std::vector<std::string> shank = {"   xxx   ", "  xmmmx  ", " xmMmmmx ", " xmmmmmx ", "  xmmmx  ",
                                            "   xbx   ", "  xbbx   ", " xbx     ", " xx      "};
    const std::vector<std::string> halfShank = {"   xxx   ", "  xmmmx  ", " xmMx    ",
                                                " xmmx    ", "  xmx    ", "   xbx   ",
                                                "  xbbx   ", " xbx     ", " xx      "};
    // Meat, highlight and bone all take one dark colour here, turning the shank into a plain
    // silhouette.
    img.pattern(16, 27, shank, "xmMb",
                {kOutline, rgba(0x1a1a1a, 200), rgba(0x1a1a1a, 200), rgba(0x1a1a1a, 200)});
    img.pattern(133, 27, shank, "xmMb",
                {rgb(0x2a4a1a), rgba(0x1a2a12, 200), rgba(0x1a2a12, 200), rgba(0x1a2a12, 200)});
    for (int b = 0; b < 2; ++b) {
        // Uses the 36-texel step of the hearts: the normal shanks sit at 52 and 61, the hunger
        // ones at 88 and 97.
        const int t = 16 + 36 * b;
        const Rgba meat = b == 0 ? rgb(0xb8602a) : rgb(0x7a9a3a);
        img.pattern(t + 36, 27, shank, "xmMb", {kOutline, meat, mix(meat, kWhite, 0.4f), rgb(0xe8e2d0)});
        img.pattern(t + 45, 27, halfShank, "xmMb", {kOutline, meat, mix(meat, kWhite, 0.4f), rgb(0xe8e2d0)});
    }
    // The experience bar, empty then full.
    for (int f = 0; f < 2; ++f) {
        const int y = 64 + f * 5;
        img.fillRect({0, y, 182, 5}, kOutline);
        // The dark block stays visible as a one-texel border around the 180 by 3 core.
        img.fillRect({1, y + 1, 180, 3}, f == 0 ? rgb(0x2a2c34) : rgb(0x6ad83a));
        if (f == 1) {
            img.fillRect({1, y + 1, 180, 1}, rgb(0xb8f8a0));
        }
        // Notches at x = 20, 40 and so on up to 180, nine in all, on the middle row. They follow
        // the fill, which would otherwise hide them.
        for (int x = 20; x < 182; x += 20) {
            img.set(x, y + 2, kOutline);
        }
    }
    // Empty armour slots (helmet, chestplate, leggings, boots) at (240, 16 i).
    const std::vector<std::string> slots[4] = {
        {"", "", "", "   oooooooo", "  o        o", "  o  oooo  o", "  o  o  o  o", "  ooo    ooo"},
        {"", "  ooo    ooo", " o  oooooo  o", " o          o", "  oo      oo", "   o      o", "   o      o",
         "   o      o", "   o      o", "   oooooooo"},
        {"", "  oooooooooo", "  o        o", "  o   oo   o", "  o  o  o  o", "  o  o  o  o", "  o  o  o  o",
         "  o  o  o  o", "  o  o  o  o", "  oooo  oooo"},
        {"", "", "", "", "", "", "   oo    oo", "   oo    oo", "  o o   o o", " o  o  o  o", " oooo  oooo"},
    };
    for (int i = 0; i < 4; ++i) {
        img.fillRect({240, 16 * i, 16, 16}, kClear);
        // The drawing starts 1 texel right of and 2 below the corner of its 16 by 16 cell; the
        // faint alpha keeps it a hint rather than an item.
        img.pattern(241, 16 * i + 2, slots[i], "o", {rgba(0xc8c8d0, 150)});
    }
    return img;
}

Image spriteSheet2() {
    Image img(256, 256);
    // Brewing: the bubble column frame and its fill, the arrow and its fill,
    // the empty-bottle mark.
    img.frame({0, 0, 12, 29}, rgba(0x6a6e78, 200));
    for (int y = 0; y < 29; ++y) {
        for (int x = 12; x < 24; ++x) {
            // Two parts make up the fill: a solid core in columns 16 to 19, and dots every third
            // column. Because y / 3 is an integer division, the dots hold their column for three
            // rows and then step one to the left.
            if ((x + y / 3) % 3 == 0 || (x - 12 > 3 && x - 12 < 8)) {
                img.set(x, y, rgba(0xe8f0ff, 230));
            }
        }
    }
    img.frame({24, 0, 9, 28}, rgba(0x6a6e78, 200));
    img.fillPolygon(
        {27.0f, 0.0f, 30.0f, 0.0f, 30.0f, 22.0f, 32.0f, 22.0f, 28.5f, 28.0f, 25.0f, 22.0f, 27.0f, 22.0f},
        rgba(0x2a2c34, 200));
    // The same outline as the arrow above, moved 9 texels right, so the fill matches its frame
    // when laid over it.
    img.fillPolygon(
        {36.0f, 0.0f, 39.0f, 0.0f, 39.0f, 22.0f, 41.0f, 22.0f, 37.5f, 28.0f, 34.0f, 22.0f, 36.0f, 22.0f},
        rgb(0xf0f0f0));
    Image bottle(16, 16);
    bottle.ellipse(8.0f, 10.5f, 4.8f, 4.5f, rgba(0xc8c8d0, 140));
    bottle.fillRect({7, 2, 2, 4}, rgba(0xc8c8d0, 140));
    img.draw(bottle, 42, 0);
    return img;
}

// Repeats the two button frames of spriteSheet with the same positions and colours, and adds a
// dark translucent patch. A change to those frames there does not carry over to this sheet.
Image spriteSheetRemoveMe() {
    Image img(256, 256);
    panel(img, {8, 32, 8, 8}, rgb(0x4a4e5a), 1);
    panel(img, {0, 32, 8, 8}, rgb(0x7e8eb8), 1);
    img.fillRect({0, 44, 8, 8}, rgba(0x0a0a0c, 170));
    img.frame({0, 44, 8, 8}, rgba(0x3a3c42, 220));
    return img;
}

Image enchantingTable() {
    Image img(256, 256);
    // Mark i carries i + 1 stones, in blue on the upper row and grey on the lower one.
    for (int i = 0; i < 3; ++i) {
        for (int row = 0; row < 2; ++row) {
            Image mark(32, 32);
            const Rgba lapis = row == 0 ? rgb(0x2a50c8) : rgb(0x3a3c42);
            for (int k = 0; k <= i; ++k) {
                // Spreads the stones evenly around the middle of the 32-wide mark, 9 apart: one
                // sits at 16, two at 11.5 and 20.5, three at 7, 16 and 25. Each reaches 5 to
                // either side, so three still fit.
                const float cx = 16.0f + (k - i * 0.5f) * 9.0f;
                mark.fillPolygon({cx, 7.0f, cx + 5.0f, 16.0f, cx, 25.0f, cx - 5.0f, 16.0f}, lapis);
                mark.fillPolygon({cx, 10.0f, cx + 2.0f, 14.0f, cx - 2.0f, 14.0f}, mix(lapis, kWhite, 0.4f));
            }
            // Outlined after all stones are in place, so stones that overlap get one common
            // border.
            mark.outline(kOutline);
            img.draw(mark, 32 * i, 32 * row);
        }
    }
    return img;
}

// Builds the logo in three passes: a letter mask, stone faces inside that mask, then the
// extrusion. The mask stays unchanged throughout, so later passes can still tell faces from the
// texels added around them.
Image title() {
    Image img(256, 64);
    const std::string word = "KUBRIN";
    const int scale = 6;
    // Takes one scaled font texel off the reported width before centring, which moves the word 3
    // texels to the right.
    const int w = PixelFont::width(word, scale) - scale;
    const int x0 = (256 - w) / 2;
    Image letters(256, 64);
    PixelFont::draw(letters, x0, 10, word, rgb(0xffffff), scale);
    const Image stone =
        noiseTile(0x7177ull, {rgb(0x6a6e78), rgb(0x7a7e88), rgb(0x8a8e98), rgb(0x9a9ea8), rgb(0xaaaeb8)}, 8,
                  1.3f, 0.2f, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (letters.get(x, y).a == 0) {
                continue;
            }
            // Raised faces lit from above; the lower rows of each letter
            // turn mossy.
            Rgba c = stone.get(x % 64, y);
            if (y > 44) {
                c = mix(c, rgb(0x4f8a34), 0.55f);
            }
            // A face texel with nothing above it in the mask is an upper edge, one with nothing
            // below it a lower edge. The text starts at row 10, so y - 1 never leaves the image
            // here.
            if (letters.get(x, y - 1).a == 0) {
                c = shade(c, 1.35f);
            } else if (letters.get(x, y + 1).a == 0) {
                c = shade(c, 0.7f);
            }
            img.set(x, y, c);
        }
    }
    // The extruded sides and shadow below and to the right.
    for (int d = 4; d >= 1; --d) {
        for (int y = 63; y >= 0; --y) {
            for (int x = 255; x >= 0; --x) {
                // Sources are read from the mask and not from img, so texels added by one pass are
                // not extended again by the next. The alpha test keeps the sides off the finished
                // faces.
                if (letters.get(x, y).a != 0 && img.get(x + d, y + d).a == 0) {
                    img.set(x + d, y + d, d == 4 ? rgba(0x000000, 110) : rgb(0x3a3c44));
                }
            }
        }
    }
    // Comes after the extrusion so that the border encloses the sides as well as the faces.
    img.outline(kOutline);
    return img;
}

} // namespace

// Adds every picture to `out` under its path relative to the image folder. The names passed to
// pictureSeed separate the random streams of the sheet and the background; renaming one would
// change the pixels it produces.
void addGuiImages(uint64_t seed, Output& out) {
    addImage(out, "gui/gui.png", guiSheet(pictureSeed(seed, "gui")));
    addImage(out, "gui/spritesheet.png", spriteSheet());
    addImage(out, "gui/touchgui.png", touchGui());
    addImage(out, "gui/touchgui2.png", touchGui2());
    addImage(out, "gui/icons.png", icons());
    addImage(out, "gui/spritesheet2.png", spriteSheet2());
    addImage(out, "gui/spritesheet_removeme.png", spriteSheetRemoveMe());
    addImage(out, "gui/enchanting_table.png", enchantingTable());
    addImage(out, "gui/title.png", title());
    Image background = noiseTile(pictureSeed(seed, "gui/background"),
                                 {rgb(0x1e1812), rgb(0x261e16), rgb(0x2e241a), rgb(0x362a1e), rgb(0x3e3022)},
                                 4, 1.4f, 0.2f, 32);
    addImage(out, "gui/background.png", background);
    // A small figure: the hair covers the top two rows of the head. The shapes stay within columns
    // 3 to 10 and rows 1 to 12, leaving a free texel on every side for the outline.
    Image local(14, 14);
    local.fillRect({4, 1, 6, 6}, rgb(0xc8946a));
    local.fillRect({4, 1, 6, 2}, rgb(0x9a4a22));
    local.fillRect({3, 7, 8, 6}, rgb(0x3a8a4a));
    local.outline(kOutline);
    addImage(out, "gui/newgui/Local.png", local);
}

} // namespace texgen
