/*
 * Holds the fish table; each entry's index must equal its id, because FishItem::typeOf indexes by
 * aux.
 */
#include "world/item/FishType.h"

const std::array<FishType, 4> FishType::types = {{
    {0, "cod", 2, 0.1f, 5, 0.6f, true},
    {1, "salmon", 2, 0.1f, 6, 0.8f, true},
    {2, "clownfish", 1, 0.1f, 0, 0.0f, false},
    {3, "pufferfish", 1, 0.1f, 0, 0.0f, false},
}};
