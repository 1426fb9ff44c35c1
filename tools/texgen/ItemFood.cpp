// Food and the brewing items.
#include "texgen/IconArt.h"
#include "texgen/ItemTextures.h"
#include "texgen/Noise.h"

#include <cmath>

namespace texgen {

namespace {

// Two ellipses centred at x = 6 and x = 10 overlap into one body with a dip at the top, and the
// stem stands in that dip. Shine adds two bright pixels for the golden apple.
Image apple(uint32_t skin, bool shine) {
    Image img(16, 16);
    const Tones t = tonesOf(skin);
    img.fillEllipse(6.0f, 9.0f, 4.2f, 4.6f, t.mid);
    img.fillEllipse(10.0f, 9.0f, 4.2f, 4.6f, t.mid);
    img.fillEllipse(6.0f, 7.5f, 1.4f, 1.4f, t.light);
    img.fillRect({7, 2, 2, 3}, rgb(0x5a3a1a));
    img.fillEllipse(10.5f, 3.0f, 2.0f, 1.0f, rgb(0x4a9a2a));
    if (shine) {
        img.set(12, 7, rgb(0xffffff));
        img.set(5, 12, rgb(0xfff0a0));
    }
    finishIcon(img);
    return img;
}

Image meat(uint32_t flesh, uint32_t fat, bool bone) {
    Image img(16, 16);
    const Tones t = tonesOf(flesh);
    img.fillEllipse(7.0f, 8.0f, 5.5f, 4.5f, t.mid);
    img.fillEllipse(7.5f, 8.5f, 3.0f, 2.2f, t.light);
    // The fat follows the body's edge because it is an outline with the same centre and radii as
    // the first fill. Change both together, and keep this one after the fills.
    img.ellipse(7.0f, 8.0f, 5.5f, 4.5f, rgb(fat));
    if (bone) {
        // The bone begins at (11.5, 10), near the edge of the flesh, and ends in a round knob. It
        // goes over the rim of fat.
        thickLine(img, 11.5f, 10.0f, 14.0f, 13.0f, 0.8f, rgb(0xece6d6));
        img.fillEllipse(14.2f, 13.2f, 1.2f, 1.2f, rgb(0xece6d6));
    }
    finishIcon(img);
    return img;
}

Image drumstick(uint32_t flesh) {
    Image img(16, 16);
    const Tones t = tonesOf(flesh);
    img.fillEllipse(6.5f, 6.5f, 4.5f, 4.0f, t.mid);
    img.fillEllipse(5.5f, 5.5f, 1.8f, 1.5f, t.light);
    // Starts inside the flesh so that no gap opens between meat and bone. The two knobs at the far
    // end mirror each other across the diagonal.
    thickLine(img, 9.0f, 9.0f, 12.5f, 12.5f, 0.9f, rgb(0xece6d6));
    img.fillEllipse(13.0f, 12.0f, 1.1f, 1.1f, rgb(0xece6d6));
    img.fillEllipse(12.0f, 13.0f, 1.1f, 1.1f, rgb(0xece6d6));
    finishIcon(img);
    return img;
}

// Kind must be 0 to 3, as it indexes the raw colours unchecked. Cooking replaces the colour and
// drops the clownfish stripes, so cooked cod and cooked clownfish come out as the same picture;
// cooked salmon has its own tone and the pufferfish its own shape.
Image fish(int kind, bool cooked) {
    // Cod, salmon, clownfish, pufferfish.
    Image img(16, 16);
    const uint32_t raw[4] = {0xa8a08a, 0xc85a4a, 0xf07a20, 0xe8c830};
    const Tones t = cooked ? tonesOf(kind == 1 ? 0xb8703a : 0x9a7048) : tonesOf(raw[kind]);
    if (kind == 3) {
        img.fillEllipse(7.5f, 8.0f, 5.0f, 4.5f, t.mid);
        for (int i = 0; i < 8; ++i) {
            // The step of 0.785 is about a quarter of pi, so eight spikes go once round the body.
            // Their radii, 6 and 5.5, are one more than the body's, which puts them just outside
            // it. The first lands on (13, 8) and is then covered by the tail.
            const float a = i * 0.785f;
            img.set(static_cast<int>(7.5f + std::cos(a) * 6.0f), static_cast<int>(8.0f + std::sin(a) * 5.5f),
                    t.light);
        }
        img.fillPolygon({12.0f, 8.0f, 15.0f, 5.0f, 15.0f, 11.0f}, t.dark);
    } else {
        img.fillEllipse(7.0f, 8.0f, 5.5f, 3.2f, t.mid);
        img.fillEllipse(6.5f, 7.2f, 4.0f, 1.2f, t.light);
        img.fillPolygon({11.5f, 8.0f, 15.0f, 4.5f, 15.0f, 11.5f}, t.dark);
        if (kind == 2 && !cooked) {
            // The white bands span rows 5 to 10 and are painted over body and highlight. The eye
            // is set later for every kind, so no band can hide it.
            for (const int x : {4, 8}) {
                img.fillRect({x, 5, 1, 6}, rgb(0xf4f4f4));
            }
        }
    }
    img.set(3, 7, rgb(0x101010));
    finishIcon(img);
    return img;
}

Image bread() {
    Image img(16, 16);
    const Tones t = tonesOf(0xc8883a);
    img.fillEllipse(8.0f, 9.0f, 6.8f, 3.8f, t.mid);
    img.fillEllipse(8.0f, 8.0f, 5.5f, 2.4f, t.light);
    for (const int x : {4, 8, 12}) {
        // Each cut slants from (x - 1, 7) down to (x, 9), over the lighter top of the crust.
        img.line(x - 1, 7, x, 9, t.dark);
    }
    finishIcon(img);
    return img;
}

Image wheatBundle() {
    // A sheaf: stalks gathered by a band, ears fanning out at the top.
    Image img(16, 16);
    for (int i = 0; i < 4; ++i) {
        // Tops alternate between 2.5 and 3.5, so neighbouring ears are staggered by one pixel.
        // Ears stand 3.4 apart but the feet of the stalks just 0.6, which makes the fan: stalk 0
        // runs from x = 6.6 at the bottom to 2.8, stalk 3 from 8.4 to 13.
        const float top = 2.5f + (i % 2);
        const float x = 2.8f + i * 3.4f;
        thickLine(img, 7.5f + (i - 1.5f) * 0.6f, 14.5f, x, top + 3.0f, 0.4f, rgb(0xb89030));
        img.fillEllipse(x, top + 1.5f, 0.9f, 2.3f, rgb(0xe0c05a));
        img.set(static_cast<int>(x), static_cast<int>(top), rgb(0xf4dc84));
    }
    img.fillRect({6, 10, 4, 1}, rgb(0x7a5420));
    img.outline(rgb(0x3a2a0a));
    return img;
}

Image cookie() {
    Image img(16, 16);
    img.fillEllipse(8.0f, 8.0f, 5.5f, 5.5f, rgb(0xc8863a));
    // The chips have fixed positions, so the cookie does not depend on a seed.
    for (const auto& p : std::vector<std::pair<int, int>>{{6, 6}, {9, 5}, {10, 9}, {6, 10}, {8, 8}}) {
        img.set(p.first, p.second, rgb(0x4a2a12));
    }
    finishIcon(img);
    return img;
}

Image melonSlice(bool speckled) {
    Image img(16, 16);
    img.fillPolygon({1.0f, 12.0f, 8.0f, 2.0f, 15.0f, 12.0f}, rgb(0xe8302a));
    img.fillRect({1, 12, 15, 1}, rgb(0xe8e0a0));
    img.fillRect({1, 13, 15, 2}, rgb(0x3a8a1a));
    for (const auto& p : std::vector<std::pair<int, int>>{{6, 8}, {9, 7}, {8, 10}, {11, 10}, {5, 11}}) {
        img.set(p.first, p.second, rgb(0x1a1a1a));
    }
    // The gold specks are added to the ordinary slice. Their positions differ from those of the
    // five dark seeds, so both sets stay visible.
    if (speckled) {
        for (const auto& p : std::vector<std::pair<int, int>>{{7, 6}, {10, 9}, {4, 10}, {12, 11}, {8, 4}}) {
            img.set(p.first, p.second, rgb(0xffd840));
        }
    }
    finishIcon(img);
    return img;
}

// Content is the colour of the food, and 0 stands for an empty bowl, so pure black cannot be used
// as a filling.
Image bowl(uint32_t content) {
    Image img(16, 16);
    const Tones wood = tonesOf(0x8a6036);
    for (int y = 7; y < 14; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Fills the lower half of an ellipse centred at (8, 7), with 0.5 added to test pixel
            // centres. In row 12, dy is 5.5 / 6.5 = 0.85, which leaves columns 4 to 11. In row 13
            // dy reaches 1 and no pixel passes, so the bowl ends at row 12.
            const float dx = (x + 0.5f - 8.0f) / 7.0f;
            const float dy = (y + 0.5f - 7.0f) / 6.5f;
            if (dx * dx + dy * dy <= 1.0f) {
                img.set(x, y, wood.mid);
            }
        }
    }
    // The opening goes on after the body because its ellipse overlaps the body's top row.
    img.fillEllipse(8.0f, 7.5f, 6.5f, 1.5f, content != 0 ? rgb(content) : wood.dark);
    finishIcon(img);
    return img;
}

// The flag picks the shape, a tapering root with leaves or a plain oval, and body gives just the
// colour. That lets the golden carrot and the three potatoes reuse the two shapes.
Image root(uint32_t body, bool carrot) {
    Image img(16, 16);
    const Tones t = tonesOf(body);
    if (carrot) {
        img.fillPolygon({3.0f, 13.5f, 9.5f, 4.5f, 12.0f, 7.0f}, t.mid);
        img.line(6, 10, 8, 8, t.dark);
        img.fillPolygon({9.0f, 4.5f, 11.0f, 1.0f, 12.0f, 4.0f, 15.0f, 3.5f, 12.5f, 6.5f}, rgb(0x4a9a2a));
    } else {
        img.fillEllipse(8.0f, 8.5f, 5.0f, 4.0f, t.mid);
        img.fillEllipse(6.5f, 7.0f, 2.0f, 1.4f, t.light);
        img.set(10, 9, t.dark);
        img.set(6, 10, t.dark);
    }
    finishIcon(img);
    return img;
}

Image beet() {
    Image img(16, 16);
    img.fillEllipse(8.0f, 10.0f, 4.5f, 4.0f, rgb(0xa8202e));
    img.fillEllipse(6.5f, 8.5f, 1.5f, 1.2f, rgb(0xd04050));
    img.line(8, 14, 9, 15, rgb(0x6e1420));
    // The notch at (8, 4) between two points at y = 1 splits the greens into two leaves. Their
    // foot at y = 6.5 reaches into the root, whose top is at y = 6.
    img.fillPolygon({7.0f, 6.5f, 5.0f, 1.0f, 8.0f, 4.0f, 11.0f, 1.0f, 9.0f, 6.5f}, rgb(0x3a8a2a));
    finishIcon(img);
    return img;
}

Image pie() {
    Image img(16, 16);
    // Each smaller ellipse is centred half a pixel higher than the one before. That leaves 1.8
    // pixels of crust at the front but 0.8 at the back, as if seen from above.
    img.fillEllipse(8.0f, 9.0f, 7.0f, 4.5f, rgb(0xd8a050));
    img.fillEllipse(8.0f, 8.5f, 5.5f, 3.2f, rgb(0xe07820));
    img.fillEllipse(8.0f, 8.0f, 2.5f, 1.2f, rgb(0xf09a40));
    finishIcon(img);
    return img;
}

Image eye(bool fermented) {
    Image img(16, 16);
    img.fillEllipse(8.0f, 8.0f, 5.5f, 4.5f, fermented ? rgb(0x9a5a4a) : rgb(0xa02040));
    img.fillEllipse(8.0f, 8.0f, 2.5f, 2.5f, fermented ? rgb(0x4a2a1a) : rgb(0x2a0a10));
    img.set(6, 6, rgb(0xf0c0c0));
    if (fermented) {
        // The extra lump marks the fermented eye beyond its browner colours. It is painted over
        // the upper right edge of the eyeball.
        img.fillEllipse(11.0f, 4.0f, 2.5f, 1.6f, rgb(0xa86a3a));
    }
    finishIcon(img);
    return img;
}

// A bottle: cork, neck and a round body; `liquid` fills its lower part.
Image bottle(bool splash, Rgba liquid, bool glass) {
    Image img(16, 16);
    const Rgba glassColor = rgba(0xd8ecf4, 150);
    const Rgba rim = rgb(0xb8d4e0);
    if (splash) {
        img.fillEllipse(8.0f, 10.0f, 5.2f, 4.8f, glassColor);
        img.fillRect({6, 3, 4, 3}, glassColor);
        // Takes a bite out of glass to the right of the neck, then rings the place with the rim
        // colour. The erasing must come first or it would remove part of the ring.
        img.fillEllipse(12.5f, 5.5f, 1.5f, 2.0f, kClear);
        img.ellipse(12.0f, 6.0f, 1.8f, 2.2f, rim);
    } else {
        img.fillEllipse(8.0f, 10.5f, 4.8f, 4.5f, glassColor);
        img.fillRect({7, 3, 2, 4}, glassColor);
    }
    // A liquid with zero alpha means an empty bottle; kClear is passed for that.
    if (liquid.a != 0) {
        for (int y = 8; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The glass already drawn serves as the mask: from row 8 down, pixels that are not
                // transparent become liquid, so the fill follows either bottle shape. Rim pixels
                // are skipped to keep the ring of the splash bottle. Row 8 is mixed with 30
                // percent white to show the surface.
                if (img.get(x, y).a != 0 && img.get(x, y) != rim) {
                    img.set(x, y, y == 8 ? mix(liquid, rgb(0xffffff), 0.3f) : liquid);
                }
            }
        }
    }
    img.fillRect({7, 1, 2, 2}, rgb(0x9a6a3a));
    // These reflections lie in rows that the liquid fills, so they have to be set after it.
    img.set(5, 9, rgba(0xffffff, 220));
    img.set(5, 10, rgba(0xffffff, 220));
    if (glass) {
        img.outline(rgb(0x4a6a7a));
    } else {
        img.outline(rgb(0x2a3a44));
    }
    return img;
}

} // namespace

// The index is the effect id, so the order of the table matters. Ids outside 0 to 23 fall back to
// the first colour: -1 and 24 both give 0x3a62d8.
Rgba effectColor(int id) {
    static const uint32_t kColors[24] = {0x3a62d8, 0x7cafc6, 0x5a6c81, 0xd9c043, 0x4a4217, 0x932423,
                                         0xf82423, 0x430a09, 0x22ff4c, 0x551d4a, 0xcd5cab, 0x99453a,
                                         0xe49a3a, 0x2e5299, 0x7f8392, 0x1f1f23, 0x1f1fa1, 0x587653,
                                         0x484d48, 0x4e9331, 0x352a27, 0xf87d23, 0x2552a5, 0xf82423};
    return rgb(kColors[id < 0 || id > 23 ? 0 : id]);
}

void addFoodIcons(uint64_t, EntryMap& out) {
    out["apple"] = {"apple", {apple(0xd02a22, false)}};
    out["apple_golden"] = {"apple_golden", {apple(0xf2c634, true)}};
    out["bread"] = {"bread", {bread()}};
    out["wheat"] = {"wheat", {wheatBundle()}};
    out["porkchop_raw"] = {"porkchop_raw", {meat(0xe88a8a, 0xf4e0d8, false)}};
    out["porkchop_cooked"] = {"porkchop_cooked", {meat(0xc0804a, 0xe0c090, false)}};
    out["beef_raw"] = {"beef_raw", {meat(0xc02a2a, 0xe8c8c0, true)}};
    out["beef_cooked"] = {"beef_cooked", {meat(0x7a4a2a, 0xb08a5a, true)}};
    out["chicken_raw"] = {"chicken_raw", {drumstick(0xf0c8b0)}};
    out["chicken_cooked"] = {"chicken_cooked", {drumstick(0xc8883a)}};
    out["rotten_flesh"] = {"rotten_flesh", {meat(0x8a7a3a, 0x5a6a2a, false)}};
    std::vector<Image> rawFish, cookedFish;
    // Raw and cooked lists are filled side by side, so the same position in both entries is the
    // same kind of fish.
    for (int k = 0; k < 4; ++k) {
        rawFish.push_back(fish(k, false));
        cookedFish.push_back(fish(k, true));
    }
    out["fish_raw"] = {"fish_raw", rawFish};
    out["fish_cooked"] = {"fish_cooked", cookedFish};
    out["cookie"] = {"cookie", {cookie()}};
    out["melon"] = {"melon", {melonSlice(false)}};
    out["melon_speckled"] = {"melon_speckled", {melonSlice(true)}};
    out["bowl"] = {"bowl", {bowl(0)}};
    out["mushroom_stew"] = {"mushroom_stew", {bowl(0xa8784a)}};
    out["beetroot_soup"] = {"beetroot_soup", {bowl(0xb02a34)}};
    out["carrot"] = {"carrot", {root(0xf08a1c, true)}};
    out["carrot_golden"] = {"carrot_golden", {root(0xf2c634, true)}};
    out["potato"] = {"potato", {root(0xc8a060, false)}};
    out["potato_baked"] = {"potato_baked", {root(0xd8a03a, false)}};
    out["potato_poisonous"] = {"potato_poisonous", {root(0x9aae4a, false)}};
    out["beetroot"] = {"beetroot", {beet()}};
    out["pumpkin_pie"] = {"pumpkin_pie", {pie()}};
    out["spider_eye"] = {"spider_eye", {eye(false)}};
    out["spider_eye_fermented"] = {"spider_eye_fermented", {eye(true)}};
}

void addBrewingIcons(uint64_t, EntryMap& out) {
    out["potion_bottle_empty"] = {"potion_bottle_empty", {bottle(false, kClear, true)}};
    // The liquid alone, white, for the renderer to tint with the potion's
    // colour over the empty bottle.
    Image overlay(16, 16);
    const Image full = bottle(false, rgb(0xffffff), true);
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgba c = full.get(x, y);
            // The bottle has a dark outline whose channels are all below 200, so the threshold
            // separates the white liquid from it. Starting at row 8 leaves out neck and cork. If
            // the liquid level in bottle moves, this loop's first row must move with it.
            if (c.a == 255 && c.r > 200 && c.g > 200 && c.b > 200) {
                overlay.set(x, y, c);
            }
        }
    }
    out["potion_overlay"] = {"potion_overlay", {overlay}};
    std::vector<Image> drinkable, splash;
    // The bound equals the size of the table in effectColor, and the position in both lists is the
    // effect id.
    for (int id = 0; id < 24; ++id) {
        drinkable.push_back(bottle(false, effectColor(id), false));
        splash.push_back(bottle(true, effectColor(id), false));
    }
    out["potion_bottle_drinkable"] = {"potion_bottle_drinkable", drinkable};
    out["potion_bottle_splash"] = {"potion_bottle_splash", splash};
    Image xp = bottle(false, rgb(0x7ae04a), false);
    // The sparks are set on the finished bottle, inside the liquid, where a later fill can no
    // longer cover them.
    xp.set(9, 11, rgb(0xf8ff9a));
    xp.set(7, 13, rgb(0xf8ff9a));
    out["experience_bottle"] = {"experience_bottle", {xp}};
}

} // namespace texgen
