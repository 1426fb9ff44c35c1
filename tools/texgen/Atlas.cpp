/*
 * Assigns the variants of queued entries to grid cells and produces one image, its JSON text and a
 * list of placements. add only queues; build leaves the builder unchanged. It works in two passes,
 * because the v coordinates are fractions of the final height, which is known only once every
 * variant has a spot.
 */
#include "texgen/Atlas.h"

#include <charconv>
#include <utility>

namespace texgen {

std::string formatNumber(double v) {
    char buffer[32];
    // to_chars ignores the locale and writes no terminator, so the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
    return std::string(buffer, result.ptr);
}

AtlasBuilder::AtlasBuilder(int width, int cell) : width(width), cell(cell) {}

void AtlasBuilder::add(AtlasEntry entry) {
    entries.push_back(std::move(entry));
}

AtlasBuilder::Result AtlasBuilder::build() const {
    const int columns = width / cell;
    std::vector<std::vector<bool>> used;
    // Rows not created yet count as free. The column test comes first, because it keeps c inside
    // the row and stops a block from running over the right edge.
    auto free = [&](int col, int row, int span) {
        if (col + span > columns) {
            return false;
        }
        for (int r = row; r < row + span; ++r) {
            for (int c = col; c < col + span; ++c) {
                if (r < static_cast<int>(used.size()) &&
                    used[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
                    return false;
                }
            }
        }
        return true;
    };
    auto take = [&](int col, int row, int span) {
        while (static_cast<int>(used.size()) < row + span) {
            used.emplace_back(static_cast<size_t>(columns), false);
        }
        for (int r = row; r < row + span; ++r) {
            for (int c = col; c < col + span; ++c) {
                used[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
            }
        }
    };

    Result result;
    struct Spot {
        int col;
        int row;
    };
    std::vector<std::vector<Spot>> spots;
    int cursor = 0;
    for (const AtlasEntry& e : entries) {
        std::vector<Spot> mine;
        for (size_t v = 0; v < e.variants.size(); ++v) {
            // A span must not exceed the column count, or this search finds no end. With 16
            // columns and the cursor at 15, a 2-cell block moves on to index 16, the next row,
            // while the cursor stays at 15 for a later single cell.
            int at = cursor;
            while (!free(at % columns, at / columns, e.span)) {
                ++at;
            }
            take(at % columns, at / columns, e.span);
            mine.push_back({at % columns, at / columns});
            // Keeps the rule that everything before the cursor is taken, so later searches can
            // start there.
            while (free(cursor % columns, cursor / columns, 1) == false) {
                ++cursor;
            }
        }
        spots.push_back(std::move(mine));
    }
    // Doubles from one cell: five rows of 16 texels need 80 and get 128. With no entries the image
    // is still one cell high.
    int height = cell;
    while (height < static_cast<int>(used.size()) * cell) {
        height *= 2;
    }
    result.image = Image(width, height);

    std::string meta = "[\n";
    int index = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const AtlasEntry& e = entries[i];
        meta += "{\"name\": \"" + e.name + "\", \"uvs\": [";
        for (size_t v = 0; v < e.variants.size(); ++v) {
            const Spot s = spots[i][v];
            const Rect r{s.col * cell, s.row * cell, cell, cell};
            result.image.draw(e.variants[v], r.x, r.y, true);
            result.placements.push_back({e.name, static_cast<int>(v), r, index++, e.lookOf(v)});
            meta += (v == 0 ? "[" : ", [") + formatNumber(static_cast<double>(r.x) / width) + ", " +
                    formatNumber(static_cast<double>(r.y) / height) + ", " +
                    formatNumber(static_cast<double>(r.x + r.w) / width) + ", " +
                    formatNumber(static_cast<double>(r.y + r.h) / height) + ", " + std::to_string(width) +
                    ", " + std::to_string(height) + "]";
        }
        meta += i + 1 < entries.size() ? "]},\n" : "]}\n";
    }
    meta += "]\n";
    result.meta = std::move(meta);
    return result;
}

} // namespace texgen
