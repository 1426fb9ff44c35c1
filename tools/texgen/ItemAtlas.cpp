/*
 * Collects the equipment, material, food and brewing icons in one shared map, then copies its
 * entries into the returned list.
 */
#include "texgen/ItemTextures.h"
#include "texgen/Pictures.h"

namespace texgen {

std::vector<AtlasEntry> itemEntries(uint64_t seed) {
    EntryMap all;
    addEquipmentIcons(seed, all);
    addMaterialIcons(seed, all);
    addFoodIcons(seed, all);
    addBrewingIcons(seed, all);
    std::vector<AtlasEntry> entries;
    for (auto& [name, entry] : all) {
        entries.push_back(entry);
    }
    return entries;
}

} // namespace texgen
