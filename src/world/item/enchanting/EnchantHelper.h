#pragma once

#include "util/Random.h"

#include <cstdint>
#include <string>

class ItemInstance;

// The enchantment questions that item and entity code ask of a stack.
//
// Stand-in until the enchantment definitions exist: the level lookup and the
// names read the stack's set; the shared random source is the real one.
class EnchantHelper {
public:
    // The random source of every enchantment draw, seeded with the whole
    // seconds of the monotonic clock at process start. User-interface thread
    // only.
    static Random random;

    // The level of enchantment `id` on the stack, 0 when it has none.
    static int getEnchantLevel(int32_t id, const ItemInstance& stack);
    // The localised name of enchantment `id` (0 to 23) and, for levels 1 to
    // 5, a space and the roman numeral; empty for other ids.
    static std::string getEnchantNameAndLevel(int32_t id, int32_t level);
};
