#pragma once

#include "texgen/Image.h"

#include <string>
#include <utility>
#include <vector>

namespace texgen {

// How the contact sheet shows a picture that the game colours at run time.
enum class SheetLook {
    // As it is.
    Plain,
    // Grey, multiplied by the tile's colour in the world: shown with a
    // sample grass colour.
    Tinted,
    // Opaque in the world, alpha is the tint mask (255 tinted, 0 not): shown
    // opaque with the sample colour where the mask is set.
    TintMask,
};

// One name of an atlas with its variants in metadata order. Each variant is
// a square of `span` cells; the metadata rectangle is its top-left cell
// (the animated liquids keep a 2 by 2 tiled block behind their rectangle).
struct AtlasEntry {
    AtlasEntry() = default;
    AtlasEntry(std::string name, std::vector<Image> variants, int span = 1, std::vector<SheetLook> looks = {})
        : name(std::move(name)), variants(std::move(variants)), span(span), looks(std::move(looks)) {}

    std::string name;
    std::vector<Image> variants;
    int span = 1;
    // One per variant; missing ones are Plain.
    std::vector<SheetLook> looks;

    SheetLook lookOf(size_t variant) const {
        return variant < looks.size() ? looks[variant] : SheetLook::Plain;
    }
};

// Packs entries in order into an image `width` texels wide, cell by cell,
// row by row, and writes the metadata: a JSON array of {"name", "uvs"} with
// one [u0, v0, u1, v1, width, height] per variant. Rectangles are numbered
// in file order; with one-cell variants a rectangle's column is its running
// index modulo the number of columns.
class AtlasBuilder {
public:
    struct Placement {
        std::string name;
        int variant = 0;
        Rect rect;
        int index = 0;
        SheetLook look = SheetLook::Plain;
    };
    struct Result {
        Image image;
        std::string meta;
        std::vector<Placement> placements;
    };

    AtlasBuilder(int width, int cell);

    void add(AtlasEntry entry);
    // The image height is the next power of two that holds every row.
    Result build() const;

private:
    int width;
    int cell;
    std::vector<AtlasEntry> entries;
};

// Shortest text that reads back as the same double.
std::string formatNumber(double v);

} // namespace texgen
