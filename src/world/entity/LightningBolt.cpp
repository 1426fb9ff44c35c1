#include "world/entity/LightningBolt.h"

#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"

LightningBolt::LightningBolt(TileSource& region) : Entity(region, false) {
    rendererId = 41;
    seed = static_cast<int32_t>(level->random._genRandInt32() >> 1);
    flashes = static_cast<int32_t>(level->random._genRandInt32() % 3u + 1u);
}

void LightningBolt::tick() {
    --life;
    if (life < 0) {
        if (flashes == 0) {
            remove();
            return;
        }
        const uint32_t r = level->random._genRandInt32();
        if (life < -static_cast<int32_t>(r % 10u)) {
            --flashes;
            life = 1;
            seed = static_cast<int32_t>(level->random._genRandInt32() >> 1);
        }
    }
    if (life >= 0 && region != nullptr) {
        region->dimension->getWeather().flash = 2;
    }
}
