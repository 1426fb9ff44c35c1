/*
 * Answers questions about worn and carried enchantments by reading a stack's enchant set and
 * asking the definition behind each id for its share. Protection and after-hurt effects go through
 * list 0 of each armour piece, damage bonus and after-hit effects through list 1 of the carried
 * item. Entries whose id has no definition are skipped. The random generator is shared with the
 * enchantment kinds and the enchanting table code, so an added or removed draw shifts the results
 * that follow it.
 */
#include "world/item/enchanting/EnchantHelper.h"

#include "Core/Resources/I18n.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/Mob.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/Enchant.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <algorithm>
#include <array>
#include <cmath>

Random EnchantHelper::random(EntityRandom::startSeed(2));

namespace {

constexpr int32_t kFireProtection = 1;
constexpr int32_t kWaterWorker = 8;

// Indexed directly by level, so the entry at 0 keeps level 1 on "I".
constexpr std::array<const char*, 6> kNumerals = {"0", "I", "II", "III", "IV", "V"};

// The words of the enchanting table's spells.
constexpr std::array<const char*, 55> kWords = {
    "the ",     "olden ",    "scrolls ",  "klaatu ",   "berata ",    "niktu ",    "xyzzy ",     "bless ",
    "curse ",   "light ",    "darkness ", "fire ",     "air ",       "earth ",    "water ",     "hot ",
    "dry ",     "cold ",     "wet ",      "ignite ",   "snuff ",     "embiggen ", "twist ",     "shorten ",
    "stretch ", "fiddle ",   "destroy ",  "imbue ",    "galvanize ", "enchant ",  "free ",      "limited ",
    "range ",   "of ",       "towards ",  "inside ",   "sphere ",    "cube ",     "self ",      "other ",
    "ball ",    "mental ",   "physical ", "grow ",     "shrink ",    "demon ",    "elemental ", "spirit ",
    "animal ",  "creature ", "beast ",    "humanoid ", "undead ",    "fresh ",    "stale ",
};

} // namespace

int EnchantHelper::getEnchantLevel(int32_t id, const ItemInstance& stack) {
    // The index picks the one list that can hold the id; a negative index means no list does, and
    // has to be caught before it is used as a subscript.
    const int index = ItemEnchantSet::getListIndex(id);
    if (index < 0 || !stack.isEnchanted()) {
        return 0;
    }
    const ItemEnchantSet set = stack.getEnchantsFromUserData();
    for (const EnchantmentInstance& enchant : set.lists[static_cast<size_t>(index)]) {
        if (enchant.id == id) {
            return enchant.level;
        }
    }
    return 0;
}

// Takes the maximum, not the sum: pieces with levels 3 and 4 give 4, where getFireProtection would
// give 7 for its id.
int EnchantHelper::getBestLevelOnArmor(int32_t id, const Mob& mob) {
    int best = 0;
    for (const ItemInstance* piece : mob.getAllArmor()) {
        if (piece->isEnchanted()) {
            best = std::max(best, getEnchantLevel(id, *piece));
        }
    }
    return best;
}

bool EnchantHelper::hasWaterWorker(const ItemInstance& stack) {
    return getEnchantLevel(kWaterWorker, stack) > 0;
}

const ItemInstance* EnchantHelper::getWaterWorkerArmor(const Mob& mob) {
    for (const ItemInstance* piece : mob.getAllArmor()) {
        if (hasWaterWorker(*piece)) {
            return piece;
        }
    }
    return nullptr;
}

int EnchantHelper::getFireProtection(const Mob& mob) {
    int sum = 0;
    for (const ItemInstance* piece : mob.getAllArmor()) {
        sum += getEnchantLevel(kFireProtection, *piece);
    }
    return sum;
}

// Adds up the points of all pieces, then blocks a random half to whole of them at 4% a point. The
// sum is cut to 25 and the blocked points to 20, which gives the lowest factor of 0.2. With 10
// points and a draw of 0.5, x is 7.5, rounded up to 8, and the factor is 0.68.
float EnchantHelper::getDamageProtectionFactor(const EntityDamageSource& source, const Mob& mob) {
    int sum = 0;
    for (const ItemInstance* piece : mob.getAllArmor()) {
        // Stops early once the cap is passed, as further points could not change the result.
        if (sum > 25) {
            break;
        }
        if (!piece->isEnchanted()) {
            continue;
        }
        const ItemEnchantSet set = piece->getEnchantsFromUserData();
        for (const EnchantmentInstance& enchant : set.lists[0]) {
            if (sum > 25) {
                break;
            }
            if (const Enchant* definition = Enchant::get(enchant.id)) {
                sum += definition->getDamageProtection(enchant.level, source);
            }
        }
    }
    const auto capped = static_cast<float>(std::min(sum, 25));
    // Drawn even when the sum is 0, so the number of draws does not depend on the armour.
    const float x = capped * (random.nextFloat() + 1.0f) * 0.5f;
    const float blocked = std::min(std::ceil(x), 20.0f);
    return 1.0f - blocked * 0.04f;
}

int EnchantHelper::getDamageBonus(const Entity& target, Mob& attacker) {
    const ItemInstance* carried = attacker.getCarriedItem();
    if (carried == nullptr || !carried->isEnchanted()) {
        return 0;
    }
    float bonus = 0.0f;
    const ItemEnchantSet set = carried->getEnchantsFromUserData();
    for (const EnchantmentInstance& enchant : set.lists[1]) {
        if (const Enchant* definition = Enchant::get(enchant.id)) {
            bonus += definition->getDamageBonus(enchant.level, target);
        }
    }
    // Rounded down once, after adding. Id 9 at level 3 gives 3.75 and id 10 at level 1 gives 2.5
    // against an undead target: 6.25 becomes 6, while rounding each would give 5.
    return static_cast<int>(std::floor(bonus));
}

void EnchantHelper::doPostAttack(Entity& victim, Mob& attacker) {
    const ItemInstance* carried = attacker.getCarriedItem();
    if (carried == nullptr || !carried->isEnchanted()) {
        return;
    }
    // Copied first: the effects may change what the attacker carries.
    const ItemEnchantSet set = carried->getEnchantsFromUserData();
    for (const EnchantmentInstance& enchant : set.lists[1]) {
        if (const Enchant* definition = Enchant::get(enchant.id)) {
            definition->doPostAttack(attacker, victim, enchant.level);
        }
    }
}

void EnchantHelper::doPostHurt(Mob& wearer, Entity& attacker) {
    for (const ItemInstance* worn : wearer.getAllArmor()) {
        if (!worn->isEnchanted()) {
            continue;
        }
        // The wearer's own storage, which the wearer lets us change.
        auto& piece = const_cast<ItemInstance&>(*worn);
        // Read before the effects run, because they wear the piece while the loop is still going
        // through its enchantments.
        const ItemEnchantSet set = piece.getEnchantsFromUserData();
        for (const EnchantmentInstance& enchant : set.lists[0]) {
            if (const Enchant* definition = Enchant::get(enchant.id)) {
                definition->doPostHurt(piece, wearer, attacker, enchant.level);
            }
        }
    }
}

std::string EnchantHelper::getEnchantNameAndLevel(int32_t id, int32_t level) {
    const Enchant* definition =
        static_cast<uint32_t>(id) < static_cast<uint32_t>(Enchant::kCount) ? Enchant::get(id) : nullptr;
    if (definition == nullptr) {
        return {};
    }
    std::string name = Enchant::getName(*definition);
    // Levels outside the numerals, such as 0 or 6, leave the bare name.
    if (level >= 1 && level <= 5) {
        name += " ";
        name += kNumerals[static_cast<size_t>(level)];
    }
    return name;
}

std::string EnchantHelper::getRandomName() {
    // One draw settles the count and each word takes another, so a name uses four or five draws.
    const int words = (random._genRandInt32() & 1u) != 0 ? 4 : 3;
    std::string name;
    for (int i = 0; i < words; ++i) {
        name += kWords[random._genRandInt32() % kWords.size()];
    }
    return name;
}
