/*
 * A falling tile that swaps its own drop for flint by chance.
 */
#include "world/level/tile/GravelTile.h"

#include "util/Random.h"

#include <algorithm>

namespace {

constexpr int kFlint = 318;

} // namespace

GravelTile::GravelTile() : HeavyTile(13, "gravel", *Material::sand) {}

int GravelTile::getResource(Random& random, int, int bonus) const {
    // The bonus is capped at 3, so bonus 0 to 3 gives odds of 10, 7, 4 and 1; one in 1 is certain.
    const int odds = 10 - 3 * std::min(bonus, 3);
    if (odds <= 0 || random.nextInt(static_cast<uint32_t>(odds)) == 0) {
        return kFlint;
    }
    return id;
}

Color GravelTile::getDustColor(int) const {
    return {0.5019608f, 0.4862745f, 0.48235294f, 1.0f};
}
