#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One picture of the painting texture: its size and its top-left corner, in
// pixels of the 256 by 256 sheet (16 pixels to a block), and whether a newly
// hung painting may pick it.
//
// The records are built once at start-up and live until exit; paintings keep
// pointers to them.
struct PaintingMotive {
    PaintingMotive(std::string id, int32_t width, int32_t height, int32_t u, int32_t v, bool randomPlaceable)
        : id(std::move(id)), width(width), height(height), u(u), v(v), randomPlaceable(randomPlaceable) {}

    // The 30 records of the sheet, in table order.
    static const std::vector<PaintingMotive>& table();
    // The motives paintings choose from and look up, in their order: the
    // table's but for its third and fourth rows changing places and its 20th
    // left out (29 records).
    static const std::vector<const PaintingMotive*>& getAll();
    // The first listed motive of that id; the first of the list for any
    // other.
    static const PaintingMotive& byName(const std::string& name);

    // Saved by paintings and sent in their add packets.
    std::string id;
    int32_t width;
    int32_t height;
    int32_t u;
    int32_t v;
    bool randomPlaceable;
};
