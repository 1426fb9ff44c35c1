// Materials, dyes, heads and spawn eggs.
#include "texgen/IconArt.h"
#include "texgen/ItemTextures.h"
#include "texgen/Noise.h"

#include <cmath>

namespace texgen {

namespace {

// An irregular rounded lump with mottled shading.
Image lump(uint64_t seed, const Tones& t, float rx, float ry) {
    // Tests pixel centres against an ellipse around (8, 8.5) whose limit is disturbed by noise.
    // Seed and tones make coal, flint and leather differ, while rx and ry set the proportions.
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = (x + 0.5f - 8.0f) / rx;
            const float dy = (y + 0.5f - 8.5f) / ry;
            // Dividing by 3 gives blocks of three by three pixels the same value, so the edge gets
            // broad dents instead of single ragged pixels. With a hash between 0 and 1 the limit
            // lies between 0.825 and 1.175.
            const float wobble = (hash01(seed, x / 3, y / 3) - 0.5f) * 0.35f;
            if (dx * dx + dy * dy > 1.0f + wobble) {
                continue;
            }
            // Changing one bit of the seed separates the mottling from the noise that shapes the
            // edge. Values below 0.25 give dark and values above 0.8 light pixels, so the mid tone
            // dominates.
            const float n = hash01(seed ^ 1ull, x, y);
            img.set(x, y, n < 0.25f ? t.dark : (n > 0.8f ? t.light : t.mid));
        }
    }
    finishIcon(img);
    return img;
}

Image pile(uint64_t seed, const Tones& t) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = (x + 0.5f - 8.0f) / 6.5f;
            // The surface is a parabola, 6 at the centre and 12 where dx reaches 1, shifted by up
            // to 0.75 per column. The hash takes row 0 for the whole column; using y would break
            // up the surface. Without the shift, column 7 starts at row 6 and column 2, where top
            // is 10.3, at row 10.
            const float top = 6.0f + 6.0f * dx * dx + (hash01(seed, x, 0) - 0.5f) * 1.5f;
            // Leaves out what lies above the surface, below row 13 or beyond the foot of the heap.
            // That keeps the pile within columns 1 to 14.
            if (y + 0.5f < top || y > 13 || std::abs(dx) > 1.0f) {
                continue;
            }
            const float n = hash01(seed ^ 2ull, x, y);
            img.set(x, y, n < 0.3f ? t.dark : (n > 0.78f ? t.light : t.mid));
        }
    }
    // Grains scattered around the pile.
    img.set(2, 12, t.mid);
    img.set(13, 11, t.mid);
    img.set(4, 7, t.light);
    finishIcon(img);
    return img;
}

Image ball(const Tones& t, float r = 5.0f) {
    Image img(16, 16);
    img.fillEllipse(8.0f, 8.0f, r, r, t.mid);
    img.fillEllipse(8.8f, 8.8f, r * 0.7f, r * 0.7f, shade(t.mid, 0.88f));
    img.fillEllipse(6.4f, 6.2f, r * 0.3f, r * 0.3f, t.light);
    img.outline(shade(t.dark, 0.6f));
    return img;
}

// Hex gives an upright six-sided stone with a lighter inner facet. Otherwise the outline is a cut
// gem, wide at the top and pointed below, with a dark line where it is widest, at y = 6.
Image gem(const Tones& t, bool hex) {
    Image img(16, 16);
    if (hex) {
        img.fillPolygon({8.0f, 1.5f, 13.0f, 5.0f, 13.0f, 11.0f, 8.0f, 14.5f, 3.0f, 11.0f, 3.0f, 5.0f}, t.mid);
        img.fillPolygon({8.0f, 4.0f, 10.5f, 6.0f, 10.5f, 10.0f, 8.0f, 12.0f, 5.5f, 10.0f, 5.5f, 6.0f},
                        t.light);
    } else {
        img.fillPolygon({4.0f, 2.5f, 12.0f, 2.5f, 15.0f, 6.0f, 8.0f, 14.5f, 1.0f, 6.0f}, t.mid);
        img.fillPolygon({4.5f, 3.0f, 8.0f, 3.0f, 6.0f, 6.0f, 2.5f, 6.0f}, t.light);
        img.line(1, 6, 14, 6, t.dark);
    }
    finishIcon(img, shade(t.dark, 0.5f));
    return img;
}

Image ingot(const Tones& t) {
    Image img(16, 16);
    // Top, front and right side get the light, mid and dark tone. The three faces share the corner
    // (11, 10) and the edges that lead to it, so shifting one point means shifting it in its
    // neighbours too.
    img.fillPolygon({1.0f, 10.0f, 5.0f, 6.0f, 15.0f, 6.0f, 11.0f, 10.0f}, t.light);
    img.fillPolygon({1.0f, 10.0f, 11.0f, 10.0f, 11.0f, 13.0f, 1.0f, 13.0f}, t.mid);
    img.fillPolygon({11.0f, 10.0f, 15.0f, 6.0f, 15.0f, 9.0f, 11.0f, 13.0f}, t.dark);
    img.outline(shade(t.dark, 0.5f));
    return img;
}

Image smallBrick(const Tones& t) {
    Image img(16, 16);
    img.fillPolygon({1.0f, 8.0f, 5.0f, 5.0f, 15.0f, 5.0f, 11.0f, 8.0f}, t.light);
    // The front covers x 1 to 10, so it ends exactly where the right side begins at x = 11.
    // Compared with the ingot, the front is 5 pixels high instead of 3 and the top is flatter.
    img.fillRect({1, 8, 10, 5}, t.mid);
    img.fillPolygon({11.0f, 8.0f, 15.0f, 5.0f, 15.0f, 10.0f, 11.0f, 13.0f}, t.dark);
    img.outline(shade(t.dark, 0.5f));
    return img;
}

Image rod(const Tones& t, float r) {
    Image img(16, 16);
    thickLine(img, 3.0f, 13.0f, 13.0f, 3.0f, r, t.mid);
    // The highlight runs one pixel beside the axis, towards the upper left: its points have x + y
    // = 15, those of the rod 16.
    img.line(4, 11, 12, 3, t.light);
    finishIcon(img);
    return img;
}

Image seeds(uint64_t seed, const Tones& t) {
    Image img(16, 16);
    // The generator is advanced twice per seed, first for x and then for y. An added, removed or
    // swapped draw would move the grains that follow and change the picture for the same seed.
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        // The ranges keep the grains off the border: with a half width of 1.4, x spans 1.6 to 13.4
        // at most. Grains may overlap, so fewer than six can be seen.
        const float x = rng.range(3.0f, 12.0f);
        const float y = rng.range(4.0f, 12.0f);
        img.fillEllipse(x, y, 1.4f, 1.0f, t.mid);
        img.set(static_cast<int>(x) - 1, static_cast<int>(y) - 1, t.light);
    }
    img.outline(shade(t.dark, 0.6f));
    return img;
}

// Aux should be 0 to 15. The four special cases return early with their own picture; the rest fall
// through to a pile in the dye's colour.
Image dye(int aux) {
    // Dye aux a has the colour of wool data 15 - a; four come from things.
    const Rgba c = dyeColor(15 - aux);
    // Built by hand so that the mid tone is exactly the wool colour, with the dark and light tones
    // derived from it. Dye 1, for example, uses wool data 14.
    const Tones t = {shade(c, 0.65f), c, mix(c, rgb(0xffffff), 0.35f)};
    if (aux == 0) { // ink sac
        Image img = iconArt({"                ", "                ", "      ssss      ", "     sSsssss    ",
                             "    ssssssssss  ", "    sssssssss   ", "     ssssssss   ", "      ssssss    ",
                             "     s s s s    ", "    s  s  s s   ", "   s   s   s    "},
                            "sS", {rgb(0x2a2a34), rgb(0x5a5a6a)});
        finishIcon(img, rgb(0x0a0a0e));
        return img;
    }
    if (aux == 3) { // cocoa beans
        Image img(16, 16);
        img.fillEllipse(6.0f, 7.0f, 3.2f, 2.4f, rgb(0x7a4a22));
        img.fillEllipse(10.5f, 10.0f, 3.2f, 2.4f, rgb(0x6a3e1c));
        img.line(4, 7, 8, 7, rgb(0x4a2a12));
        img.line(8, 10, 12, 10, rgb(0x4a2a12));
        finishIcon(img);
        return img;
    }
    // Reuses the six-sided gem shape of the emerald in blue.
    if (aux == 4) { // lapis
        return gem(tonesOf(0x2a50c8), true);
    }
    if (aux == 15) { // bone meal
        return pile(0xB0EEull, tonesOf(0xe8e8e0));
    }
    // The seed comes from aux alone, not from the atlas seed, so dye piles look the same for every
    // atlas. Multiplying gives each dye its own grain, such as 977 for dye 1 and 1954 for dye 2.
    return pile(static_cast<uint64_t>(aux) * 977u, t);
}

// Type indexes the skin colours unchecked and must be 0 to 4. The face is drawn in one of three
// ways: types 3 and 4 have their own, while 0, 1 and 2 share eyes and nose and differ in the
// mouth.
Image skull(int type) {
    // Front views of the heads: skeleton, wither, zombie, the player, creeper.
    const uint32_t skins[5] = {0xc8c8b8, 0x3a3a3a, 0x5a8a3a, 0xd9a47c, 0x5aaa4a};
    const Tones t = tonesOf(skins[type]);
    Image img(16, 16);
    img.fillRect({3, 3, 10, 10}, t.mid);
    img.fillRect({3, 3, 10, 1}, t.light);
    const Rgba eye = type == 3 ? rgb(0x2e8a3a) : rgb(0x101010);
    if (type == 3) {
        img.fillRect({3, 3, 10, 3}, rgb(0x8c3a1c)); // auburn hair
        img.fillRect({5, 8, 2, 1}, rgb(0xf0f0f0));
        img.fillRect({9, 8, 2, 1}, rgb(0xf0f0f0));
        // The pupils overwrite the inner pixel of each eye white, at x = 6 and x = 9, and so must
        // follow the whites.
        img.set(6, 8, eye);
        img.set(9, 8, eye);
        img.fillRect({6, 11, 4, 1}, rgb(0x8a4a32));
    } else if (type == 4) {
        img.fillRect({4, 6, 3, 3}, eye);
        img.fillRect({9, 6, 3, 3}, eye);
        // The nose covers rows 9 and 10 and the mouth rows 10 and 11, so the two rectangles merge
        // into one dark shape.
        img.fillRect({7, 9, 2, 2}, eye);
        img.fillRect({6, 10, 4, 2}, eye);
    } else {
        img.fillRect({4, 7, 3, 2}, eye);
        img.fillRect({9, 7, 3, 2}, eye);
        img.set(7, 9, eye);
        img.set(8, 9, eye);
        // Skeleton and wither get a dark bar broken by two skin-coloured pixels, which read as
        // teeth. The zombie's mouth is a plain bar.
        if (type != 2) {
            img.fillRect({5, 11, 6, 1}, shade(t.dark, 0.8f));
            img.set(6, 11, t.mid);
            img.set(8, 11, t.mid);
        } else {
            img.fillRect({5, 11, 6, 1}, rgb(0x2a4a1a));
        }
    }
    finishIcon(img);
    return img;
}

Image spawnEgg(uint64_t seed, uint32_t base, uint32_t spots) {
    Image img(16, 16);
    img.fillEllipse(8.0f, 8.8f, 5.0f, 6.2f, rgb(base));
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        const int x = rng.range(4, 12);
        const int y = rng.range(4, 14);
        // A position is random and may miss the egg, so the alpha test drops spots on the empty
        // background. A miss is not drawn again, which makes six the maximum. The second pixel
        // gets its own test because it can pass the right edge even when the first does not.
        if (img.get(x, y).a != 0) {
            img.set(x, y, rgb(spots));
            if (img.get(x + 1, y).a != 0) {
                img.set(x + 1, y, rgb(spots));
            }
        }
    }
    // Set after the spots so that a spot cannot hide the reflection.
    img.set(6, 5, mix(rgb(base), rgb(0xffffff), 0.5f));
    finishIcon(img);
    return img;
}

} // namespace

void addMaterialIcons(uint64_t seed, EntryMap& out) {
    // Derives a seed from the atlas seed, the icon's name and a variant number. Since no generator
    // is shared between icons, adding or reordering entries leaves the noise of the others as it
    // was, while a different name passed here changes that icon's noise.
    auto s = [&](const char* name, int v = 0) { return pictureSeed(seed, name, v); };
    out["coal"] = {"coal", {lump(s("coal"), tonesOf(0x2a2a2e), 5.5f, 4.8f)}};
    out["charcoal"] = {"charcoal", {lump(s("charcoal"), tonesOf(0x3e2e22), 5.8f, 4.2f)}};
    out["diamond"] = {"diamond", {gem(tonesOf(0x4ad8cc), false)}};
    out["emerald"] = {"emerald", {gem(tonesOf(0x2ac05a), true)}};
    // One-off drawings are built by a lambda that is called on the spot, which keeps them next to
    // their name. Here the light polygon covers the left half of the crystal, and the line at x =
    // 8 marks the ridge.
    out["quartz"] = {"quartz", {[] {
                         Image img(16, 16);
                         const Tones t = tonesOf(0xe8e0d6);
                         img.fillPolygon(
                             {8.0f, 1.0f, 11.5f, 4.5f, 11.5f, 12.0f, 8.0f, 15.0f, 4.5f, 12.0f, 4.5f, 4.5f},
                             t.mid);
                         img.fillPolygon({8.0f, 1.0f, 8.0f, 15.0f, 4.5f, 12.0f, 4.5f, 4.5f}, t.light);
                         img.line(8, 2, 8, 14, shade(t.mid, 0.85f));
                         finishIcon(img, shade(t.dark, 0.5f));
                         return img;
                     }()}};
    out["iron_ingot"] = {"iron_ingot", {ingot(tonesOf(0xd4d4d4))}};
    out["gold_ingot"] = {"gold_ingot", {ingot(tonesOf(0xf2c634))}};
    out["brick"] = {"brick", {smallBrick(tonesOf(0xa8503a))}};
    out["netherbrick"] = {"netherbrick", {smallBrick(tonesOf(0x4e262c))}};
    out["stick"] = {"stick", {rod(tonesOf(0x8a6030), 0.7f)}};
    out["blaze_rod"] = {"blaze_rod", {rod(tonesOf(0xf0b020), 0.9f)}};
    out["bone"] = {"bone", {[] {
                       Image img(16, 16);
                       thickLine(img, 4.0f, 12.0f, 12.0f, 4.0f, 0.9f, rgb(0xe8e4d4));
                       for (const float c : {3.0f, 13.0f}) {
                           const float o = c < 8.0f ? 1.0f : -1.0f;
                           img.fillEllipse(c - o * 0.5f, c + o * 1.5f, 1.5f, 1.5f, rgb(0xe8e4d4));
                           img.fillEllipse(c + o * 1.5f, c - o * 0.5f, 1.5f, 1.5f, rgb(0xe8e4d4));
                       }
                       finishIcon(img, rgb(0x4a4638));
                       return img;
                   }()}};
    out["string"] = {
        "string", {[] {
            Image img(16, 16);
            thickPath(img, {2.0f, 13.0f, 5.0f, 8.0f, 8.0f, 10.0f, 10.0f, 5.0f, 13.0f, 6.0f, 14.0f, 2.0f},
                      0.5f, rgb(0xf0f0f0));
            img.outline(rgb(0x4a4a4a));
            return img;
        }()}};
    out["feather"] = {"feather", {[] {
                          Image img(16, 16);
                          img.fillPolygon(
                              {3.0f, 13.0f, 6.0f, 6.0f, 11.0f, 2.0f, 13.5f, 2.5f, 11.0f, 8.0f, 5.0f, 12.5f},
                              rgb(0xf0f0f0));
                          // The shaft is drawn over the vane, from the quill at the lower left up
                          // to the tip.
                          img.line(3, 13, 12, 3, rgb(0xa8a8a8));
                          finishIcon(img, rgb(0x5a5a5a));
                          return img;
                      }()}};
    out["gunpowder"] = {"gunpowder", {pile(s("gunpowder"), tonesOf(0x6a6a6a))}};
    out["redstone_dust"] = {"redstone_dust", {pile(s("redstone_dust"), tonesOf(0xd02020))}};
    out["glowstone_dust"] = {"glowstone_dust", {pile(s("glowstone_dust"), tonesOf(0xf0c040))}};
    out["sugar"] = {"sugar", {pile(s("sugar"), tonesOf(0xf4f4f4))}};
    out["blaze_powder"] = {"blaze_powder", {pile(s("blaze_powder"), tonesOf(0xf08a20))}};
    out["flint"] = {"flint", {lump(s("flint"), tonesOf(0x3a3a40), 4.5f, 5.5f)}};
    out["leather"] = {"leather", {lump(s("leather"), tonesOf(0x9a5a30), 6.2f, 5.0f)}};
    out["clay_ball"] = {"clay_ball", {ball(tonesOf(0xa0a6b4), 4.5f)}};
    out["slimeball"] = {"slimeball", {ball(tonesOf(0x6ac04a), 4.8f)}};
    out["snowball"] = {"snowball", {ball(tonesOf(0xf4f8fa), 5.0f)}};
    out["magma_cream"] = {"magma_cream", {[] {
                              // The ball comes back with its outline already drawn, so the specks
                              // are set inside the disc and need no further finishing.
                              Image img = ball(tonesOf(0xd0601a), 5.0f);
                              img.set(7, 9, rgb(0xffd040));
                              img.set(9, 7, rgb(0xffd040));
                              img.set(10, 10, rgb(0x5a2a0a));
                              return img;
                          }()}};
    out["ghast_tear"] = {"ghast_tear", {[] {
                             Image img(16, 16);
                             img.fillEllipse(8.0f, 10.0f, 3.5f, 3.5f, rgb(0xb8e8f0));
                             // The triangle's base at y = 9 lies inside the circle, which is 3.35
                             // wide to each side there against the triangle's 3, so the two join
                             // into a drop without a step.
                             img.fillPolygon({5.0f, 9.0f, 8.0f, 2.0f, 11.0f, 9.0f}, rgb(0xb8e8f0));
                             img.set(7, 8, rgb(0xffffff));
                             finishIcon(img, rgb(0x3a6a78));
                             return img;
                         }()}};
    out["gold_nugget"] = {"gold_nugget", {[] {
                              Image img(16, 16);
                              img.fillEllipse(6.0f, 9.0f, 2.5f, 2.0f, rgb(0xf2c634));
                              img.fillEllipse(10.0f, 7.0f, 2.0f, 1.8f, rgb(0xf2c634));
                              img.fillEllipse(9.0f, 11.0f, 1.6f, 1.4f, rgb(0xf2c634));
                              finishIcon(img, rgb(0x6a4e08));
                              return img;
                          }()}};
    out["rabbit_foot"] = {"rabbit_foot", {[] {
                              Image img(16, 16);
                              img.fillEllipse(7.0f, 6.0f, 2.5f, 4.5f, rgb(0xc8a478));
                              img.fillEllipse(9.0f, 11.5f, 4.0f, 2.5f, rgb(0xc8a478));
                              img.set(12, 12, rgb(0xe8d8c0));
                              img.set(11, 13, rgb(0xe8d8c0));
                              finishIcon(img);
                              return img;
                          }()}};
    out["nether_wart"] = {"nether_wart", {[] {
                              Image img(16, 16);
                              // Three clumps in different reds overlap, and the later ones cover
                              // the earlier.
                              img.fillEllipse(6.5f, 6.5f, 2.8f, 2.8f, rgb(0xa82a2a));
                              img.fillEllipse(10.0f, 9.5f, 2.6f, 2.6f, rgb(0x8e2020));
                              img.fillEllipse(6.5f, 11.0f, 2.2f, 2.2f, rgb(0xb83434));
                              finishIcon(img);
                              return img;
                          }()}};
    out["paper"] = {"paper", {[] {
                        Image img(16, 16);
                        img.fillPolygon({2.0f, 4.0f, 13.0f, 2.0f, 14.0f, 12.0f, 3.0f, 14.0f}, rgb(0xf0ece2));
                        for (int y = 6; y < 12; y += 2) {
                            // Three lines of writing fall from y + 1 on the left to y - 1 on the
                            // right, so they slant upwards like the top edge of the sheet.
                            img.line(4, y + 1, 11, y - 1, rgb(0xc8c4b8));
                        }
                        finishIcon(img, rgb(0x5a5648));
                        return img;
                    }()}};
    // Both books share the cover, the dark spine on the left and the strip of pages on the right.
    // The flag swaps the light title plate for a golden sign made of two bars joined by a column
    // at x = 8.
    auto book = [](uint32_t cover, bool enchanted) {
        Image img(16, 16);
        const Tones t = tonesOf(cover);
        img.fillRect({3, 2, 10, 12}, t.mid);
        img.fillRect({3, 2, 2, 12}, t.dark);
        img.fillRect({12, 3, 1, 11}, rgb(0xf0ece2));
        if (enchanted) {
            img.fillRect({7, 5, 3, 1}, rgb(0xf2c634));
            img.fillRect({8, 5, 1, 5}, rgb(0xf2c634));
            img.fillRect({7, 9, 3, 1}, rgb(0xf2c634));
        } else {
            img.fillRect({6, 5, 5, 2}, t.light);
        }
        finishIcon(img);
        return img;
    };
    out["book_normal"] = {"book_normal", {book(0x8a4a22, false)}};
    out["book_enchanted"] = {"book_enchanted", {book(0x6a2a8a, true)}};
    out["egg"] = {"egg", {[] {
                      Image img(16, 16);
                      img.fillEllipse(8.0f, 8.8f, 4.3f, 5.5f, rgb(0xecdcb4));
                      img.set(6, 5, rgb(0xfcf4e2));
                      img.set(6, 6, rgb(0xfcf4e2));
                      finishIcon(img, rgb(0x6a5a3a));
                      return img;
                  }()}};
    out["reeds"] = {"reeds", {[] {
                        Image img(16, 16);
                        for (const int x : {4, 8, 11}) {
                            // The remainders vary the height and joints from cane to cane without
                            // a random source. The cane at x = 4 starts at y = 3 with joints in
                            // rows 6 and 10; the one at x = 8 starts at y = 4 with joints in rows
                            // 6 and 9.
                            thickLine(img, x + 0.5f, 2.0f + (x % 3), x + 0.5f, 14.0f, 0.8f, rgb(0x8ac850));
                            img.set(x, 6 + x % 4, rgb(0x5a8a30));
                            img.set(x, 11 - x % 3, rgb(0x5a8a30));
                        }
                        finishIcon(img, rgb(0x2a4a14));
                        return img;
                    }()}};
    for (const auto& [name, colors] : std::vector<std::pair<const char*, std::pair<uint32_t, uint32_t>>>{
             {"seeds_wheat", {0x6ac03a, 0}},
             {"seeds_pumpkin", {0xe8dca0, 0}},
             {"seeds_melon", {0x2a2a2a, 0}},
             {"seeds_beetroot", {0x8a5a3a, 0}}}) {
        // The name serves as map key, entry name and source of the seed, so the four kinds differ
        // in the scatter of their grains as well as in colour.
        out[name] = {name, {seeds(s(name), tonesOf(colors.first))}};
    }
    std::vector<Image> dyes;
    // The position in the list is the dye's aux value, which dye turns into a colour or a special
    // picture.
    for (int a = 0; a < 16; ++a) {
        dyes.push_back(dye(a));
    }
    out["dye_powder"] = {"dye_powder", dyes};
    // The order must match the skin table in skull, because t selects both the name and the face.
    const char* skulls[5] = {"skull_skeleton", "skull_wither", "skull_zombie", "skull_rowan",
                             "skull_creeper"};
    for (int t = 0; t < 5; ++t) {
        out[skulls[t]] = {skulls[t], {skull(t)}};
    }

    // One egg per mob type, in the order of the spawn egg's variant table
    // (variant 17 is unused and shows a plain egg).
    const uint32_t eggs[23][2] = {
        {0xd8d8d8, 0xc82020}, {0x4a3a2a, 0xd8d8d8}, {0xf0a0a0, 0xc86a6a}, {0xe8e8e8, 0xf0b4b4},
        {0xd8d8d0, 0xb8a890}, {0xa82020, 0xc8c8c8}, {0x18a018, 0x101010}, {0x181818, 0x101010},
        {0x7a7a7a, 0x4a4a4a}, {0xc8c8c8, 0x4a4a4a}, {0x5aa03a, 0x80d060}, {0x3a3028, 0xa01010},
        {0x20a0a0, 0x607a3a}, {0xe8a0a0, 0x4a6a2a}, {0x5a3a2a, 0xb08a6a}, {0x2a4a6a, 0x6a7a8a},
        {0xe8d070, 0x5a4a2a}, {0xe8e0d0, 0xc8c0b0}, {0x4a3a2a, 0x0a0a0a}, {0xf0f0f0, 0xb8b8b8},
        {0x3a1010, 0xf0d020}, {0xf0b020, 0xf8f0a0}, {0x0a3a40, 0xa01010},
    };
    std::vector<Image> eggIcons;
    for (int i = 0; i < 23; ++i) {
        // The first column is the shell and the second the spots. Passing i as the variant gives
        // each egg its own seed, so the spots are laid out anew for each mob and not just
        // recoloured.
        eggIcons.push_back(spawnEgg(s("spawn_egg", i), eggs[i][0], eggs[i][1]));
    }
    out["spawn_egg"] = {"spawn_egg", eggIcons};
}

} // namespace texgen
