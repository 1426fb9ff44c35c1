/*
 * Draws labelled preview sheets for an atlas or for separate pictures. Each sheet runs the same
 * Flow layout twice: once to learn the height, then, after the image is created, once to draw.
 * Both passes must visit the same blocks in the same order with the same sizes, or the drawing no
 * longer fits the measured height.
 */
#include "texgen/ContactSheet.h"

#include "texgen/PixelFont.h"

#include <algorithm>

namespace texgen {

namespace {

constexpr Rgba kBackground = rgb(0x26282c);
constexpr Rgba kText = rgb(0xe8e8e8);
constexpr Rgba kSampleTint = rgb(0x7cb850);

void checker(Image& sheet, Rect r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            // Squares of 4 texels counted from the rectangle's own corner, so the pattern starts
            // alike behind each picture and shows through transparent texels.
            sheet.set(x, y, ((x - r.x) / 4 + (y - r.y) / 4) % 2 == 0 ? rgb(0x6a6a6a) : rgb(0x8a8a8a));
        }
    }
}

Image shownAs(const Image& src, SheetLook look) {
    Image out = src;
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            Rgba c = src.get(x, y);
            switch (look) {
            case SheetLook::Plain: break;
            case SheetLook::Tinted:
                // Multiplies per channel and drops the fraction: a grey of 128 becomes (62, 92,
                // 40).
                c = {static_cast<uint8_t>(c.r * kSampleTint.r / 255),
                     static_cast<uint8_t>(c.g * kSampleTint.g / 255),
                     static_cast<uint8_t>(c.b * kSampleTint.b / 255), c.a};
                break;
            case SheetLook::TintMask: {
                const Rgba t = {static_cast<uint8_t>(c.r * kSampleTint.r / 255),
                                static_cast<uint8_t>(c.g * kSampleTint.g / 255),
                                static_cast<uint8_t>(c.b * kSampleTint.b / 255), 255};
                // Here alpha is a blend weight, not transparency, so it has to be read before the
                // next line makes the texel opaque.
                c = mix(withAlpha(c, 255), t, c.a / 255.0f);
                c.a = 255;
                break;
            }
            }
            out.set(x, y, c);
        }
    }
    return out;
}

// Lays out blocks of the given sizes left to right, wrapping at `width`.
struct Flow {
    int width;
    int x = 8;
    // Leaves room above the first row for the title, drawn at y = 8.
    int y = 24;
    int rowHeight = 0;

    Rect place(int w, int h) {
        // The test x > 8 lets a block wider than the sheet stay at the start of a row; without it,
        // such a block would first leave an empty row behind.
        if (x + w > width - 8 && x > 8) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        const Rect r{x, y, w, h};
        x += w + 12;
        rowHeight = std::max(rowHeight, h);
        return r;
    }
    // With nothing placed this gives 24 + 0 + 8 = 32, enough for the title.
    int bottom() const { return y + rowHeight + 8; }
};

} // namespace

Image atlasSheet(const AtlasBuilder::Result& atlas, const std::string& title, int width) {
    struct Group {
        std::string name;
        std::vector<const AtlasBuilder::Placement*> cells;
    };
    std::vector<Group> groups;
    for (const auto& p : atlas.placements) {
        // Compares with the last group only, so it relies on placements of one name being
        // neighbours, as build emits them. The stored pointers refer into atlas, which outlives
        // the groups.
        if (groups.empty() || groups.back().name != p.name) {
            groups.push_back({p.name, {}});
        }
        groups.back().cells.push_back(&p);
    }
    // A 32 texel tile plus a gap of 2.
    constexpr int kTile = 34;
    constexpr int kPerRow = 8;
    auto blockSize = [&](const Group& g) {
        const int n = static_cast<int>(g.cells.size());
        const int label = PixelFont::width(g.name + " " + std::to_string(n));
        const int w = std::max(label, std::min(n, kPerRow) * kTile);
        // 10 texels for the label, then the rows rounded up: 9 variants take 2 rows, so the block
        // is 78 high.
        const int h = 10 + ((n + kPerRow - 1) / kPerRow) * kTile;
        return std::pair<int, int>{w, h};
    };
    // First pass for the height, second to draw.
    Flow measure{width};
    for (const Group& g : groups) {
        const auto [w, h] = blockSize(g);
        measure.place(w, h);
    }
    Image sheet(width, measure.bottom(), kBackground);
    PixelFont::draw(sheet, 8, 8, title, rgb(0xffd860));
    Flow flow{width};
    for (const Group& g : groups) {
        const auto [w, h] = blockSize(g);
        const Rect r = flow.place(w, h);
        PixelFont::draw(sheet, r.x, r.y, g.name + " " + std::to_string(g.cells.size()), kText);
        for (size_t i = 0; i < g.cells.size(); ++i) {
            const AtlasBuilder::Placement& p = *g.cells[i];
            const int tx = r.x + static_cast<int>(i % kPerRow) * kTile;
            const int ty = r.y + 10 + static_cast<int>(i / kPerRow) * kTile;
            checker(sheet, {tx, ty, 32, 32});
            // The crop takes the metadata rectangle, so of a larger variant just the top-left cell
            // is shown. Doubling fills the 32 texel checkerboard when cells are 16 wide.
            sheet.drawScaled(shownAs(atlas.image.crop(p.rect), p.look), tx, ty, 2);
        }
    }
    return sheet;
}

Image pictureSheet(const std::vector<SheetPicture>& pictures, const std::string& title, int width) {
    auto scaleOf = [](const Image& img) {
        const int m = std::max(img.width(), img.height());
        // Goes by the longer side: 32 is enlarged to 128, 64 also to 128, and 256 stays as it is.
        return m <= 32 ? 4 : (m <= 128 ? 2 : 1);
    };
    auto blockSize = [&](const SheetPicture& p) {
        const int s = scaleOf(p.image);
        // A label may be wider than its picture, so the block takes the larger width to keep
        // labels from running into the next one.
        return std::pair<int, int>{std::max(PixelFont::width(p.label), p.image.width() * s),
                                   10 + p.image.height() * s};
    };
    Flow measure{width};
    for (const SheetPicture& p : pictures) {
        const auto [w, h] = blockSize(p);
        measure.place(w, h);
    }
    Image sheet(width, measure.bottom(), kBackground);
    PixelFont::draw(sheet, 8, 8, title, rgb(0xffd860));
    Flow flow{width};
    for (const SheetPicture& p : pictures) {
        const auto [w, h] = blockSize(p);
        const Rect r = flow.place(w, h);
        const int s = scaleOf(p.image);
        PixelFont::draw(sheet, r.x, r.y, p.label, kText);
        checker(sheet, {r.x, r.y + 10, p.image.width() * s, p.image.height() * s});
        sheet.drawScaled(p.image, r.x, r.y + 10, s);
    }
    return sheet;
}

} // namespace texgen
