/*
 * Holds the painting motives and two ways to reach them. table() owns the records, getAll() is a
 * list of pointers into it, and byName() searches that list. Both are function statics built on
 * first use and not changed later, so the pointers that paintings keep stay valid.
 */
#include "world/entity/item/PaintingMotive.h"

const std::vector<PaintingMotive>& PaintingMotive::table() {
    static const std::vector<PaintingMotive> motives = {
        {"Meadow", 16, 16, 0, 0, true},     {"Harbor", 16, 16, 16, 0, true},
        {"Lantern", 16, 16, 32, 0, true},   {"Orchard", 16, 16, 48, 0, true},
        {"Dune", 16, 16, 64, 0, true},      {"Comet", 16, 16, 80, 0, true},
        {"Pebble", 16, 16, 96, 0, true},    {"Sailboat", 32, 16, 0, 32, true},
        {"Twilight", 32, 16, 32, 32, true}, {"Hilltop", 32, 16, 64, 32, true},
        {"Marsh", 32, 16, 96, 32, true},    {"Lighthouse", 32, 16, 128, 32, true},
        {"Tower", 16, 32, 0, 64, true},     {"Willow", 16, 32, 16, 64, true},
        {"Citadel", 32, 32, 0, 128, true},  {"Glade", 32, 32, 32, 128, true},
        {"Canyon", 32, 32, 64, 128, true},  {"Beacon", 32, 32, 96, 128, true},
        {"Cavern", 32, 32, 128, 128, true}, {"Quarry", 32, 32, 160, 128, true},
        {"Estuary", 64, 32, 0, 96, true},   {"Panorama", 64, 64, 0, 192, true},
        {"Summit", 64, 64, 64, 192, true},  {"Fjord", 64, 64, 128, 192, true},
        {"Steppe", 64, 48, 192, 64, true},  {"Tundra", 64, 48, 192, 112, true},
        {"Aurora", 32, 32, 0, 160, false},  {"Vineyard", 32, 32, 32, 160, false},
        {"Lagoon", 32, 32, 64, 160, false}, {"Atoll", 32, 32, 96, 160, false},
    };
    return motives;
}

const std::vector<const PaintingMotive*>& PaintingMotive::getAll() {
    static const std::vector<const PaintingMotive*> listed = [] {
        const std::vector<PaintingMotive>& all = table();
        std::vector<const PaintingMotive*> out;
        // One less than the table, for the row skipped below: 30 records give 29 pointers.
        out.reserve(all.size() - 1);
        for (size_t i = 0; i < all.size(); ++i) {
            // Index 19 is "Quarry". Being absent from the list, it can't be picked at random, and
            // byName("Quarry") gives "Meadow".
            if (i == 19) {
                continue;
            }
            // Indexes 2 and 3 trade places: "Orchard" is listed third and "Lantern" fourth. Order
            // matters, since a random pick is an index into a list built in this order.
            out.push_back(&all[i == 2 ? 3 : i == 3 ? 2 : i]);
        }
        return out;
    }();
    return listed;
}

const PaintingMotive& PaintingMotive::byName(const std::string& name) {
    // Motives that are not randomPlaceable, such as "Aurora", are found here too, so a saved
    // painting can keep one.
    for (const PaintingMotive* motive : getAll()) {
        if (motive->id == name) {
            return *motive;
        }
    }
    return *getAll().front();
}
