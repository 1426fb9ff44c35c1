/*
 * Holds a stack's enchantments in three vectors picked by getListIndex and carries them to and
 * from a saved tag list. addEnchant is the checked way in: it consults the Enchant definitions and
 * the slot mask, then merges, refuses or appends. load is the unchecked way in and asks only that
 * an id has a list. Saving, valuing, naming and merging into another set all walk the copy made by
 * getAllEnchants, so they share one order.
 */
#include "world/item/enchanting/ItemEnchantSet.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/item/enchanting/Enchant.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/SavedRange.h"

#include <algorithm>

namespace {

// Far above any enchantment's maximum.
constexpr int32_t kMaxSavedLevel = 127;

} // namespace

ItemEnchantSet::ItemEnchantSet(int32_t slot) : slot(slot) {}

// The result indexes lists directly, so it must stay below kListCount. addEnchant and load both
// test for -1 before they cast it to size_t.
int ItemEnchantSet::getListIndex(int32_t id) {
    switch (id) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: return 0;
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 16:
    case 17:
    case 20:
    case 22:
    case 26: return 1;
    case 12:
    case 15:
    case 18:
    case 19:
    case 21:
    case 23: return 2;
    default: return -1;
    }
}

bool ItemEnchantSet::addEnchant(const EnchantmentInstance& enchant) {
    const int index = getListIndex(enchant.id);
    const Enchant* definition = Enchant::get(enchant.id);
    // The null test has to come before canEnchantSlot, which is called through that pointer.
    if (index < 0 || slot == 0 || definition == nullptr || !definition->canEnchantSlot(slot)) {
        return false;
    }
    std::vector<EnchantmentInstance>& list = lists[static_cast<size_t>(index)];
    bool merged = false;
    bool blocked = false;
    for (EnchantmentInstance& held : list) {
        if (held.id == enchant.id) {
            if (held.level < definition->getMaxLevel()) {
                // Held 2 and offered 2 gives 3; held 1 and offered 3 gives 3.
                held.level =
                    held.level == enchant.level ? held.level + 1 : std::max(held.level, enchant.level);
                merged = true;
                break;
            }
            // An entry already at its maximum refuses the offer. Without this, an id outside any
            // exclusion group would reach push_back and be held twice.
            blocked = true;
        }
        // Compatibility 0 means no group; without the first test, two ungrouped enchantments would
        // compare equal and exclude each other.
        if (definition->compatibility != 0 &&
            definition->compatibility == Enchant::compatibilityOf(held.id)) {
            blocked = true;
        }
        if (blocked) {
            break;
        }
    }
    if (merged) {
        return true;
    }
    if (blocked) {
        return false;
    }
    list.push_back(enchant);
    return true;
}

int ItemEnchantSet::addEnchants(const ItemEnchantSet& other) {
    int taken = 0;
    // The loop runs over a copy, so a set can even be offered to itself. Order matters: an entry
    // taken early can block a later one of its group.
    for (const EnchantmentInstance& enchant : other.getAllEnchants()) {
        if (addEnchant(enchant)) {
            ++taken;
        }
    }
    return taken;
}

std::vector<EnchantmentInstance> ItemEnchantSet::getAllEnchants() const {
    std::vector<EnchantmentInstance> all;
    for (const std::vector<EnchantmentInstance>& list : lists) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

std::vector<EnchantmentInstance> ItemEnchantSet::getEnchants(int listIndex) const {
    if (listIndex < 0 || listIndex >= kListCount) {
        return {};
    }
    return lists[static_cast<size_t>(listIndex)];
}

int ItemEnchantSet::getTotalValue(bool fromBook) const {
    int total = 0;
    for (const EnchantmentInstance& enchant : getAllEnchants()) {
        const Enchant* definition = Enchant::get(enchant.id);
        int weight = 0;
        switch (definition != nullptr ? definition->frequency : 0) {
        case 1: weight = 8; break;
        case 2: weight = 4; break;
        case 5: weight = 2; break;
        case 10: weight = 1; break;
        default: break;
        }
        if (fromBook) {
            // Frequency 5 at level 3 is worth 6, or 3 from a book. Frequency 10 stays at weight 1,
            // since 1 / 2 is 0 and is raised again. An unknown id, otherwise worth 0, also counts
            // as 1 here.
            weight = std::max(weight / 2, 1);
        }
        total += enchant.level * weight;
    }
    return total;
}

bool ItemEnchantSet::isEmpty() const {
    for (const std::vector<EnchantmentInstance>& list : lists) {
        if (!list.empty()) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<ListTag> ItemEnchantSet::save() const {
    auto list = std::make_unique<ListTag>();
    for (const EnchantmentInstance& enchant : getAllEnchants()) {
        auto entry = std::make_unique<CompoundTag>();
        entry->putShort("id", static_cast<int16_t>(enchant.id));
        entry->putShort("lvl", static_cast<int16_t>(enchant.level));
        list->add(std::move(entry));
    }
    return list;
}

void ItemEnchantSet::load(const ListTag& list) {
    for (std::vector<EnchantmentInstance>& held : lists) {
        held.clear();
    }
    // Entries bypass addEnchant, so slot, groups and repeats are not checked: two saved entries of
    // one id stay two entries.
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        // Read as unsigned: a stored -1 becomes 65535, which has no list and is skipped.
        const int32_t id = static_cast<uint16_t>(entry.getShort("id"));
        const int index = getListIndex(id);
        if (index < 0) {
            continue;
        }
        // Levels above an enchantment's maximum stay; the loot loops count
        // up to the level, so it is kept short of the short's extremes.
        lists[static_cast<size_t>(index)].push_back(
            {id, SavedRange::clamp(entry.getShort("lvl"), 0, kMaxSavedLevel, "lvl")});
    }
}

std::vector<std::string> ItemEnchantSet::getEnchantNames() const {
    std::vector<std::string> names;
    for (const EnchantmentInstance& enchant : getAllEnchants()) {
        names.push_back(EnchantHelper::getEnchantNameAndLevel(enchant.id, enchant.level));
    }
    return names;
}
