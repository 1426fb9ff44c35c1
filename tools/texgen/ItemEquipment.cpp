// Tools, weapons, armour, vehicles and things to place.
#include "texgen/IconArt.h"
#include "texgen/ItemTextures.h"
#include "texgen/Noise.h"

#include <cmath>

namespace texgen {

namespace {

// Wood, stone, iron, gold, diamond: the tiers of tools and weapons.
const uint32_t kTierColors[5] = {0x9a7442, 0x8c8c8c, 0xdadada, 0xf4cc36, 0x46dccc};
// Cloth, chain, iron, gold, diamond: the armour materials, in icon order.
const uint32_t kArmorColors[5] = {0xa0603a, 0xa8a8a8, 0xdadada, 0xf4cc36, 0x46dccc};
// The five tools share this handle palette, so a tier changes the colour of the head or blade but
// not of the stick.
const Tones kStick = {rgb(0x4a3118), rgb(0x7a5428), rgb(0xa47a44)};

// Tier indexes kTierColors without a check, so it must be 0 to 4; the same holds for the other
// four tools. Coordinates grow to the right and downwards, which puts the grip at the bottom left
// and the tip at the top right.
Image sword(int tier) {
    const Tones t = tonesOf(kTierColors[tier]);
    Image img(16, 16);
    thickLine(img, 2.5f, 13.5f, 4.8f, 11.2f, 0.8f, kStick.mid);
    thickLine(img, 5.5f, 10.5f, 13.6f, 2.4f, 1.2f, t.mid);
    img.line(6, 9, 13, 2, t.light);
    // The guard runs at a right angle to the blade and is painted after it, so it covers the place
    // where blade and grip meet.
    thickLine(img, 2.8f, 9.2f, 6.8f, 13.2f, 0.75f, t.dark);
    img.set(1, 14, t.mid);
    finishIcon(img);
    return img;
}

Image pickaxe(int tier) {
    const Tones t = tonesOf(kTierColors[tier]);
    Image img(16, 16);
    thickLine(img, 2.5f, 13.5f, 10.5f, 5.5f, 0.8f, kStick.mid);
    img.line(2, 12, 9, 5, kStick.light);
    // The path is a flat list of x, y pairs. These seven points bend the head in an arc over the
    // top and down the right side.
    thickPath(img, {2.5f, 5.0f, 5.0f, 2.6f, 8.5f, 1.8f, 11.5f, 2.3f, 13.4f, 4.5f, 14.0f, 8.0f, 13.4f, 11.2f},
              0.95f, t.mid);
    img.line(5, 2, 11, 2, t.light);
    finishIcon(img);
    return img;
}

Image axe(int tier) {
    const Tones t = tonesOf(kTierColors[tier]);
    Image img(16, 16);
    thickLine(img, 3.5f, 13.5f, 11.5f, 3.5f, 0.8f, kStick.mid);
    // The head is filled after the handle so that it hides the handle's upper part. The light and
    // dark edge lines then go on top of the fill.
    img.fillPolygon(
        {9.5f, 2.0f, 11.5f, 4.0f, 9.2f, 7.5f, 6.5f, 8.6f, 4.2f, 7.8f, 3.8f, 5.0f, 5.2f, 2.6f, 7.5f, 1.6f},
        t.mid);
    img.line(4, 5, 5, 3, t.light);
    img.line(4, 6, 4, 7, t.light);
    img.line(8, 3, 10, 3, t.dark);
    finishIcon(img);
    return img;
}

Image shovel(int tier) {
    const Tones t = tonesOf(kTierColors[tier]);
    Image img(16, 16);
    thickLine(img, 2.5f, 13.5f, 9.5f, 6.5f, 0.8f, kStick.mid);
    img.fillEllipse(11.6f, 4.4f, 3.0f, 3.0f, t.mid);
    // The round blade alone would look detached, so this polygon fills the corner between the
    // ellipse and the handle's end at (9.5, 6.5).
    img.fillPolygon({9.0f, 6.5f, 11.0f, 2.5f, 13.5f, 5.0f, 9.5f, 7.5f}, t.mid);
    img.set(11, 2, t.light);
    img.set(10, 3, t.light);
    finishIcon(img);
    return img;
}

Image hoe(int tier) {
    const Tones t = tonesOf(kTierColors[tier]);
    Image img(16, 16);
    thickLine(img, 2.5f, 13.5f, 10.8f, 5.2f, 0.8f, kStick.mid);
    thickLine(img, 8.0f, 4.2f, 13.0f, 2.0f, 0.95f, t.mid);
    // Starts where the previous stroke ends, at (13, 2), and turns downwards to form the short
    // blade of the hoe.
    thickLine(img, 13.0f, 2.0f, 13.8f, 5.5f, 0.9f, t.mid);
    img.line(8, 3, 12, 1, t.light);
    finishIcon(img);
    return img;
}

// Piece selects a drawing from kPieces and material a colour from kArmorColors: 0 to 3 and 0 to 4,
// both unchecked. The drawings are shared by the materials, so a change to one shows in five
// icons. Their 'o' cells already form a dark edge, which is why this method returns without
// calling finishIcon.
Image armor(int piece, int material) {
    const Tones t = tonesOf(kArmorColors[material]);
    static const std::vector<std::string> kPieces[4] = {
        {"                ", "                ", "                ", "    oooooooo    ", "   oAAAAAAaao   ",
         "  oAaaaaaaaado  ", "  oAaaaaaaaado  ", "  oAaaoooooado  ", "  oAado    odo  ", "  oAado    odo  ",
         "  oood      oo  "},
        {"  ooo      ooo  ", " oAaoo    ooado ", " oAaaaooooaaado ", " oAaaaaaaaaaado ", " ooAaaaaaaaadoo ",
         "   oAaaaaaaado  ", "   oAaaaaaaado  ", "   oAaaaaaaado  ", "   oAaaaaaaado  ", "   oAaaaaaaado  ",
         "   oAaaaaaaado  ", "   oAaaaaaaado  ", "   oooooooooo   "},
        {"                ", "  oooooooooooo  ", "  oAAAAAAAAaao  ", "  oAaaaaaaaado  ", "  oAaaaooaaado  ",
         "  oAaado oAado  ", "  oAaado oAado  ", "  oAaado oAado  ", "  oAaado oAado  ", "  oAaado oAado  ",
         "  oAaado oAado  ", "  oAaado oAado  ", "  oAaado oAado  ", "  oooooo oooooo "},
        {"                ", "                ", "                ", "                ", "                ",
         "   oooo  oooo   ", "   oAdo  oAdo   ", "   oAdo  oAdo   ", "   oAdo  oAdo   ", "  oAado  oAado  ",
         " oAaaado oAaaado", " oAaaado oAaaado", " ooooooo ooooooo"},
    };
    Image img(16, 16);
    // Letters and colours pair up by position: 'o' is the edge, 'a' the mid tone, 'A' the light
    // and 'd' the dark one. Rows start at y = 1, so the tallest drawing, the leggings with 14
    // rows, ends at y = 14.
    img.pattern(0, 1, kPieces[piece], "oaAd", {shade(t.dark, 0.55f), t.mid, t.light, t.dark});
    if (material == 1) {
        // Chain: a mesh of rings.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Darkening mid-tone pixels on a checkerboard leaves edges and highlights intact.
                // On the chestplate, (3, 3) has the even sum 6 and turns dark, while its neighbour
                // (4, 3) keeps the mid tone.
                if (img.get(x, y) == t.mid && (x + y) % 2 == 0) {
                    img.set(x, y, t.dark);
                }
            }
        }
    }
    return img;
}

// Pull 0 gives the bow at rest, with one straight string and no arrow. For other values the string
// is drawn as two segments that meet at a point computed from pull, and an arrow is added. The
// outline comes last so that it surrounds string and arrow too.
Image bow(int pull) {
    Image img(16, 16);
    const Rgba wood = rgb(0x8a5e2c), woodLight = rgb(0xb07e40), string = rgb(0xd8d8d8);
    thickPath(img, {2.5f, 2.0f, 6.5f, 1.8f, 10.2f, 3.6f, 12.5f, 6.2f, 13.9f, 9.8f, 14.0f, 13.5f}, 0.75f,
              wood);
    img.set(6, 1, woodLight);
    img.set(12, 6, woodLight);
    const float px = 3.0f + pull * 1.3f;
    const float py = 13.0f - pull * 1.3f;
    if (pull == 0) {
        img.line(3, 2, 13, 12, string);
    } else {
        img.line(3, 2, static_cast<int>(std::lround(px - 1.0f)), static_cast<int>(std::lround(py - 1.0f)),
                 string);
        img.line(static_cast<int>(std::lround(px - 1.0f)), static_cast<int>(std::lround(py - 1.0f)), 13, 12,
                 string);
        // The nocked arrow.
        thickLine(img, px - 2.0f, py + 2.0f, px + 5.0f, py - 5.0f, 0.5f, rgb(0x9a7a4a));
        img.set(static_cast<int>(px + 5.0f), static_cast<int>(py - 6.0f), rgb(0xb8b8b8));
        img.set(static_cast<int>(px + 6.0f), static_cast<int>(py - 6.0f), rgb(0x8a8a8a));
    }
    img.outline(rgb(0x1c1814));
    return img;
}

Image arrow() {
    Image img(16, 16);
    thickLine(img, 3.0f, 13.0f, 11.5f, 4.5f, 0.5f, rgb(0x8a6a3a));
    img.fillPolygon({10.5f, 2.5f, 14.0f, 1.8f, 13.3f, 5.5f}, rgb(0xb8b8b8));
    // The fletching is stamped with its top left corner at (1, 10), over the tail end of the
    // shaft, and so has to follow the shaft.
    img.pattern(1, 10, {"  w ", " ww  ", "wwww ", " w   "}, "w", {rgb(0xf0f0f0)});
    finishIcon(img);
    return img;
}

Image flintAndSteel() {
    Image img(16, 16);
    img.ellipse(5.5f, 5.5f, 4.0f, 4.0f, rgb(0xb8b8b8));
    img.ellipse(5.5f, 5.5f, 3.0f, 3.0f, rgb(0x8a8a8a));
    // The two ellipse outlines form a closed ring two tones thick. Clearing columns 6 to 10 in
    // rows 1 to 3 opens it into the hook shape of the steel, so this must come after both
    // outlines.
    img.fillRect({6, 1, 5, 3}, kClear);
    img.fillPolygon({8.5f, 10.0f, 12.5f, 8.0f, 14.5f, 11.5f, 11.0f, 14.5f, 8.0f, 13.0f}, rgb(0x3a3a3e));
    img.set(11, 9, rgb(0x6a6a70));
    finishIcon(img);
    return img;
}

// The two blades cross at (8, 8), and each runs down to one of the finger rings near the bottom
// corners.
Image shears() {
    Image img(16, 16);
    const Tones blade = tonesOf(0xd0d0d0);
    thickLine(img, 4.0f, 12.0f, 13.5f, 2.5f, 0.7f, blade.mid);
    thickLine(img, 4.0f, 4.0f, 12.0f, 12.0f, 0.7f, blade.light);
    img.ellipse(3.5f, 12.5f, 2.3f, 2.3f, rgb(0x8a2a22));
    img.ellipse(12.5f, 12.5f, 2.3f, 2.3f, rgb(0x8a2a22));
    finishIcon(img);
    return img;
}

// Before the cast the line hangs straight down from the tip with a hook of three pixels. After it,
// the line runs off to the right edge and the hook is left out.
Image fishingRod(bool cast) {
    Image img(16, 16);
    thickLine(img, 2.0f, 14.0f, 13.0f, 2.5f, 0.6f, rgb(0x7a5428));
    img.line(3, 13, 12, 3, rgb(0xa47a44));
    if (!cast) {
        img.line(13, 3, 13, 11, rgb(0xd8d8d8));
        img.set(12, 12, rgb(0x9a9a9a));
        img.set(13, 12, rgb(0x9a9a9a));
        img.set(12, 11, rgb(0x9a9a9a));
    } else {
        img.line(13, 3, 15, 6, rgb(0xd8d8d8));
    }
    img.outline(rgb(0x1c1814));
    return img;
}

Image compass() {
    Image img(16, 16);
    img.fillEllipse(7.5f, 7.5f, 6.5f, 6.5f, rgb(0x8a8a90));
    img.fillEllipse(7.5f, 7.5f, 5.2f, 5.2f, rgb(0xd8d4c8));
    // The two halves of the needle meet at the centre of the dial, y = 7.5. The red half points up
    // in this fixed picture; nothing here turns it.
    img.fillPolygon({7.0f, 2.8f, 8.9f, 2.8f, 8.4f, 7.5f, 7.5f, 7.5f}, rgb(0xd02a22));
    img.fillPolygon({7.5f, 7.5f, 8.4f, 7.5f, 8.9f, 12.2f, 7.0f, 12.2f}, rgb(0x4a4a50));
    finishIcon(img);
    return img;
}

Image clock() {
    Image img(16, 16);
    img.fillEllipse(7.5f, 7.5f, 6.5f, 6.5f, rgb(0xd8a824));
    img.fillEllipse(7.5f, 7.5f, 5.2f, 5.2f, rgb(0x26305a));
    // Splits the face into day above and night below by recolouring rows 0 to 7. The exact colour
    // test spares the golden rim, so the value compared here must stay the same as the one the
    // face was filled with.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (img.get(x, y) == rgb(0x26305a)) {
                img.set(x, y, rgb(0x6ab4e8));
            }
        }
    }
    img.fillEllipse(7.5f, 4.5f, 1.6f, 1.6f, rgb(0xffe040));
    img.set(7, 7, rgb(0x1a1a1a));
    img.set(8, 7, rgb(0x1a1a1a));
    finishIcon(img);
    return img;
}

// Content indexes the fill table and must be 0 to 3. Zero is the empty bucket: its entry is a
// placeholder that is not drawn, and the dark opening stays visible.
Image bucket(int content) {
    Image img(16, 16);
    const Tones metal = tonesOf(0xc4c4c8);
    img.fillPolygon({2.5f, 5.0f, 13.5f, 5.0f, 12.0f, 14.0f, 4.0f, 14.0f}, metal.mid);
    img.fillEllipse(8.0f, 5.0f, 5.5f, 1.6f, metal.dark);
    const Rgba fill[4] = {kClear, rgb(0xf4f4f0), rgb(0x3060d8), rgb(0xe8641a)};
    if (content > 0) {
        img.fillEllipse(8.0f, 5.2f, 4.6f, 1.2f, fill[content]);
    }
    img.ellipse(8.0f, 4.2f, 5.6f, 3.5f, rgb(0x6a6a70));
    // The handle was drawn as a full ellipse outline. This removes its pixels in rows 3 and 4 and
    // leaves the arc above; the colour test keeps the pass from touching the metal or the liquid.
    for (int x = 2; x < 14; ++x) {
        for (int y = 0; y < 5; ++y) {
            if (img.get(x, y) == rgb(0x6a6a70) && y > 2) {
                img.set(x, y, kClear);
            }
        }
    }
    img.line(4, 8, 4, 12, metal.light);
    finishIcon(img);
    return img;
}

Image minecart() {
    Image img(16, 16);
    const Tones metal = tonesOf(0x9a9aa0);
    img.fillRect({1, 5, 14, 6}, metal.mid);
    img.fillRect({2, 6, 12, 2}, metal.dark);
    img.fillRect({1, 5, 14, 1}, metal.light);
    img.fillEllipse(4.5f, 12.0f, 1.6f, 1.6f, rgb(0x3a3a3e));
    img.fillEllipse(11.5f, 12.0f, 1.6f, 1.6f, rgb(0x3a3a3e));
    finishIcon(img);
    return img;
}

// Takes finished tones instead of an index, so the list of woods lives with the caller in
// addEquipmentIcons.
Image boat(const Tones& wood) {
    Image img(16, 16);
    img.fillPolygon({0.5f, 6.0f, 15.5f, 6.0f, 13.0f, 11.5f, 3.0f, 11.5f}, wood.mid);
    img.fillRect({1, 6, 14, 1}, wood.light);
    img.fillRect({3, 8, 10, 1}, wood.dark);
    img.fillRect({7, 3, 1, 3}, rgb(0x6a4a26));
    finishIcon(img);
    return img;
}

Image saddle() {
    // The rows are a character drawing whose letters take their colours by position in "bLdsm":
    // 'b' the leather, 'L' its highlight, 'd' the dark straps, then 's' and 'm'. A new letter
    // needs a colour at the same position.
    return [] {
        Image img =
            iconArt({"                ", "                ", "                ", "    bbb   bbb   ",
                     "   bLLbbbbbLbb  ", "   bLbbbbbbbbb  ", "    bbbbbbbbb   ", "     dbbbbbd    ",
                     "     d  s  d    ", "     d  s  d    ", "    mmm s mmm   ", "        s       ",
                     "       sss      "},
                    "bLdsm", {rgb(0x8a4a22), rgb(0xb06a36), rgb(0x5a3014), rgb(0x6a4a2a), rgb(0xa8a8a8)});
        finishIcon(img);
        return img;
    }();
}

Image doorItem(bool iron) {
    Image img(16, 16);
    const Tones t = iron ? tonesOf(0xc8c8cc) : tonesOf(0x9a7442);
    img.fillRect({4, 1, 8, 14}, t.mid);
    // The frame has the same rectangle as the fill and must follow it, or the fill would cover the
    // edge.
    img.frame({4, 1, 8, 14}, t.dark);
    img.fillRect({6, 3, 4, 4}, iron ? rgb(0x8aa0b0) : t.dark);
    img.set(10, 9, rgb(0x2a2a2a));
    finishIcon(img);
    return img;
}

Image signItem() {
    Image img(16, 16);
    const Tones wood = tonesOf(0xa8844c);
    img.fillRect({1, 2, 14, 8}, wood.mid);
    // Draws three bars that suggest writing, at y = 4, 6 and 8.
    for (int y = 4; y < 9; y += 2) {
        img.fillRect({3, y, 10, 1}, wood.dark);
    }
    img.fillRect({7, 10, 2, 5}, rgb(0x6a4a26));
    finishIcon(img);
    return img;
}

Image bedItem() {
    Image img(16, 16);
    img.fillRect({1, 7, 14, 4}, rgb(0xa82828));
    // The blanket was laid over the full length, so the pillow overwrites its four left columns
    // and has to come second.
    img.fillRect({1, 7, 4, 4}, rgb(0xeeeae2));
    img.fillRect({1, 11, 14, 1}, rgb(0x8a6436));
    img.fillRect({1, 12, 1, 2}, rgb(0x5a4020));
    img.fillRect({14, 12, 1, 2}, rgb(0x5a4020));
    finishIcon(img);
    return img;
}

Image paintingItem() {
    Image img(16, 16);
    img.fillRect({1, 2, 14, 12}, rgb(0x8a5a2a));
    img.fillRect({2, 3, 12, 10}, rgb(0x7ab8e8));
    // Works from back to front: the sky filled the whole canvas, the ground now covers its four
    // lowest rows, and sun and mountain are set on top.
    img.fillRect({2, 9, 12, 4}, rgb(0x4a9a3a));
    img.fillEllipse(10.5f, 5.5f, 1.5f, 1.5f, rgb(0xfff080));
    img.fillPolygon({2.0f, 10.0f, 6.0f, 6.0f, 9.0f, 10.0f}, rgb(0x6a6a72));
    img.outline(rgb(0x1c1814));
    return img;
}

Image cakeItem() {
    Image img(16, 16);
    // The top, left and right faces meet at (8, 10). Moving that corner means changing it in all
    // three polygons, or a gap or overlap appears.
    img.fillPolygon({2.0f, 7.0f, 8.0f, 4.0f, 14.0f, 7.0f, 8.0f, 10.0f}, rgb(0xf4f0ec));
    img.fillPolygon({2.0f, 7.0f, 8.0f, 10.0f, 8.0f, 14.0f, 2.0f, 11.0f}, rgb(0xc88a4a));
    img.fillPolygon({8.0f, 10.0f, 14.0f, 7.0f, 14.0f, 11.0f, 8.0f, 14.0f}, rgb(0xa86a34));
    img.set(6, 6, rgb(0xd8283a));
    img.set(9, 7, rgb(0xd8283a));
    img.set(8, 5, rgb(0xd8283a));
    img.outline(rgb(0x1c1814));
    return img;
}

Image brewingStandItem() {
    Image img(16, 16);
    img.fillRect({7, 1, 2, 11}, rgb(0x6a6a6a));
    img.fillRect({7, 0, 2, 1}, rgb(0xffd84a));
    img.fillRect({2, 12, 12, 2}, rgb(0x8a8a8a));
    for (int side = 0; side < 2; ++side) {
        const int cx = side == 0 ? 3 : 12;
        // Adding 0.5 puts the bottle's centre in the middle of pixel column 3 or 12. The body
        // begins at y = 9.5 - 1.8 = 7.7, so the light pixel in row 7 sits just above it as the
        // neck.
        img.fillEllipse(cx + 0.5f, 9.5f, 1.8f, 1.8f, rgb(0x3a60d8));
        img.set(cx, 7, rgb(0xd8e8f0));
    }
    finishIcon(img);
    return img;
}

Image flowerPotItem() {
    Image img(16, 16);
    img.fillPolygon({4.0f, 7.0f, 12.0f, 7.0f, 11.0f, 14.0f, 5.0f, 14.0f}, rgb(0x9a5234));
    img.fillRect({3, 6, 10, 2}, rgb(0xb0643e));
    // The soil is laid over the lower row of the rim, and is narrower, so the rim still shows
    // above it and at both ends.
    img.fillRect({5, 7, 6, 1}, rgb(0x4a2a1a));
    finishIcon(img);
    return img;
}

} // namespace

// The seed has no name because these drawings use no noise; the parameter keeps the signature
// equal to that of the other add functions. Map key and entry name are the same text. Assigning
// through the key means that a name used twice keeps the later entry. The position of an image in
// its entry is its variant number.
void addEquipmentIcons(uint64_t, EntryMap& out) {
    std::vector<Image> swords, pickaxes, axes, shovels, hoes;
    for (int t = 0; t < 5; ++t) {
        swords.push_back(sword(t));
        pickaxes.push_back(pickaxe(t));
        axes.push_back(axe(t));
        shovels.push_back(shovel(t));
        hoes.push_back(hoe(t));
    }
    out["sword"] = {"sword", swords};
    out["pickaxe"] = {"pickaxe", pickaxes};
    out["axe"] = {"axe", axes};
    out["shovel"] = {"shovel", shovels};
    out["hoe"] = {"hoe", hoes};
    // The order must match the drawings in kPieces, since p picks both the name and the picture.
    const char* pieces[4] = {"helmet", "chestplate", "leggings", "boots"};
    for (int p = 0; p < 4; ++p) {
        std::vector<Image> icons;
        for (int m = 0; m < 5; ++m) {
            icons.push_back(armor(p, m));
        }
        out[pieces[p]] = {pieces[p], icons};
    }
    out["bow_standby"] = {"bow_standby", {bow(0)}};
    // The resting bow has its own entry, so image 0 here is pull 1 and image 2 is pull 3.
    out["bow_pulling"] = {"bow_pulling", {bow(1), bow(2), bow(3)}};
    out["arrow"] = {"arrow", {arrow()}};
    out["flint_and_steel"] = {"flint_and_steel", {flintAndSteel()}};
    out["shears"] = {"shears", {shears()}};
    out["fishing_rod"] = {"fishing_rod", {fishingRod(false), fishingRod(true)}};
    out["compass_item"] = {"compass_item", {compass()}};
    out["clock_item"] = {"clock_item", {clock()}};
    out["bucket"] = {"bucket", {bucket(0), bucket(1), bucket(2), bucket(3)}};
    out["minecart_normal"] = {"minecart_normal", {minecart()}};
    // The order of these colours fixes the variant numbers of the boats, so inserting a wood in
    // the middle would shift the later ones.
    const uint32_t woods[6] = {0x9a7442, 0x6a4c2a, 0xcab67a, 0xa06a48, 0xba6030, 0x4a3219};
    std::vector<Image> boats;
    for (const uint32_t w : woods) {
        boats.push_back(boat(tonesOf(w)));
    }
    out["boat"] = {"boat", boats};
    out["saddle"] = {"saddle", {saddle()}};
    out["door_wood"] = {"door_wood", {doorItem(false)}};
    out["door_iron"] = {"door_iron", {doorItem(true)}};
    out["sign"] = {"sign", {signItem()}};
    out["bed"] = {"bed", {bedItem()}};
    out["painting"] = {"painting", {paintingItem()}};
    out["cake"] = {"cake", {cakeItem()}};
    out["brewing_stand"] = {"brewing_stand", {brewingStandItem()}};
    out["flower_pot"] = {"flower_pot", {flowerPotItem()}};
}

} // namespace texgen
