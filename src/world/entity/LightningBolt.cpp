/*
 * Drives a lightning bolt by counting life down once a tick. While life is 0 or more the
 * dimension's sky flash is set and, on the host, nearby entities are struck. Below 0 the bolt is
 * dark until a random draw relights it or, with no flashes left, it is removed. Its random draws
 * all come from the level's generator.
 */
#include "world/entity/LightningBolt.h"

#include "Core/Math/AABB.h"
#include "Core/Math/TilePos.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <vector>

LightningBolt::LightningBolt(TileSource& region) : Entity(region, false) {
    rendererId = kRendererId;
    isGlobal = true;
    seed = static_cast<int32_t>(level->random._genRandInt32() >> 1);
    flashes = static_cast<int32_t>(level->random._genRandInt32() % 3u + 1u);
}

bool LightningBolt::_mayLightFires() {
    if (level->isClientSide() || region == nullptr) {
        return false;
    }
    const TilePos foot(pos);
    return region->hasChunksAt(foot.x, foot.y, foot.z, 10) && level->getDifficulty() > 1;
}

// Call only after _mayLightFires has answered true, since that is where region is tested for null.
void LightningBolt::_lightFire(const TilePos& at) {
    const Tile* fire = Tile::fire;
    if (fire == nullptr) {
        return;
    }
    const TileID id = region->getTile(at);
    const bool air = id == 0 || Tile::tiles[id] == nullptr || &region->getMaterial(at) == Material::air;
    if (air && fire->mayPlace(*region, at.x, at.y, at.z)) {
        region->setTile(at.x, at.y, at.z, fire->id, kUpdateListeners);
    }
}

void LightningBolt::tick() {
    const bool client = level->isClientSide();
    if (!client) {
        setStatusFlag(kFlagOnFire, fireTicks > 0);
    }
    Entity::baseTick();

    // A relit flash restarts at 1, so the thunder and these five attempts at fire belong to the
    // first tick.
    if (life == 2) {
        level->playSound(pos.x, pos.y, pos.z, "ambient.weather.thunder", 10000.0f,
                         0.8f + level->random.nextFloat() * 0.2f);
        level->playSound(pos.x, pos.y, pos.z, "random.explode", 2.0f,
                         0.5f + level->random.nextFloat() * 0.2f);
        if (_mayLightFires()) {
            const TilePos foot(pos);
            _lightFire(foot);
            for (int i = 0; i < 4; ++i) {
                // Each offset is -1, 0 or 1, so the foot itself may be drawn again.
                const int dx = static_cast<int>(level->random._genRandInt32() % 3u) - 1;
                const int dy = static_cast<int>(level->random._genRandInt32() % 3u) - 1;
                const int dz = static_cast<int>(level->random._genRandInt32() % 3u) - 1;
                _lightFire(TilePos(foot.x + dx, foot.y + dy, foot.z + dz));
            }
        }
    }

    --life;
    if (life < 0) {
        if (flashes == 0) {
            remove();
            return;
        }
        const uint32_t r = level->random._genRandInt32();
        // The draw is renewed every dark tick: at life -1 only a 0 relights, at -4 a draw of 0 to
        // 3 does, and at -10 any draw does.
        if (life < -static_cast<int32_t>(r % 10u)) {
            --flashes;
            life = 1;
            seed = static_cast<int32_t>(level->random._genRandInt32() >> 1);
            if (_mayLightFires()) {
                _lightFire(TilePos(pos));
            }
        }
    }
    // A bolt relit just above has life 1 and goes on to strike in this same tick.
    if (life < 0 || region == nullptr) {
        return;
    }
    region->dimension->getWeather().flash = 2;
    if (client) {
        return;
    }
    const AABB reach(pos.x - 3.0f, pos.y - 3.0f, pos.z - 3.0f, pos.x + 3.0f, pos.y + 9.0f, pos.z + 3.0f);
    const std::vector<Entity*> struck = region->getEntities(this, reach);
    for (Entity* entity : struck) {
        entity->thunderHit(*this);
    }
}
