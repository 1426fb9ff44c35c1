// The rain and snow: the weather renderer's tick and draw, the splashes and
// the rain sound.

#include "client/renderer/LevelRenderer.h"

#include "Core/Math/Mth.h"
#include "client/Options.h"
#include "client/renderer/WeatherRenderer.h"
#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"

void LevelRenderer::_tickWeather() {
    tickRainSounds();
}

void LevelRenderer::tickRainSounds() {
    Player* player = _getLocalPlayer();
    TileSource* region = _playerRegion();
    if (level == nullptr || player == nullptr || region == nullptr || region->dimension == nullptr) {
        return;
    }
    Weather& weather = region->dimension->getWeather();
    float r = weather.rain;
    if (!_fancy()) {
        r *= 0.5f;
    }
    const Vec3 camera = player->pos;
    const TilePos c(camera);
    // Runs before the rain test, so the weather renderer keeps ticking when it is dry.
    weatherRenderer->tick(*region, c, tickCount);
    if (r <= 0.0f) {
        return;
    }
    // Seeded from the tick, so the random offsets repeat for a given tick; the smoke and sound
    // chances draw from level->random instead.
    Random random(static_cast<uint32_t>(tickCount) * 312987231u);
    // r = 1 gives 100 drops, r = 0.5 gives 25, and r = 0.05 gives 0.25, cut to none. The return
    // below also keeps drops from being zero where hits is divided by it.
    const auto drops = static_cast<int32_t>(100.0f * r * r);
    if (drops < 1) {
        return;
    }
    int32_t hits = 0;
    Vec3 soundPosition;
    for (int32_t i = 0; i < drops; ++i) {
        const uint32_t u1 = random._genRandInt32();
        const uint32_t u2 = random._genRandInt32();
        const uint32_t u3 = random._genRandInt32();
        const uint32_t u4 = random._genRandInt32();
        // The difference of two values from 0 to 9 lies between -9 and 9 and favours spots near
        // the player.
        const int32_t x = c.x + static_cast<int32_t>(u1 % 10) - static_cast<int32_t>(u2 % 10);
        const int32_t z = c.z + static_cast<int32_t>(u3 % 10) - static_cast<int32_t>(u4 % 10);
        const TilePos p = region->getTopRainTilePos(TilePos(x, Mth::floorToInt(camera.y), z));
        if (p.y < c.y - 10 || p.y > c.y + 10 || !region->getBiome(p).rain || !weather.isRainingAt(p)) {
            continue;
        }
        const Material& below = region->getMaterial(TilePos(p.x, p.y - 1, p.z));
        const float f1 = random.nextFloat();
        const float f2 = random.nextFloat();
        // Materials are compared by address. Lava gives smoke for about one drop in 20 and does
        // not count as a hit, so rain on lava alone makes no sound.
        if (&below == Material::lava) {
            if (level->random._genRandInt32() % 20 == 0) {
                level->addParticle(
                    ParticleType::Smoke,
                    Vec3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)), Vec3(),
                    250);
            }
        } else if (&below != Material::air) {
            ++hits;
            // The last hit of the loop is where the sound plays.
            soundPosition =
                Vec3(static_cast<float>(x) + f1, static_cast<float>(p.y) + 0.1f, static_cast<float>(z) + f2);
            level->addParticle(ParticleType::RainSplash, soundPosition, Vec3(), 0);
        }
    }
    if (hits == 0) {
        return;
    }
    const uint32_t k = level->random._genRandInt32() % 3;
    const int32_t previous = rainSoundCounter++;
    // The chance grows with each tick that has a splash: none with previous at 0, one in three at
    // 1, two in three at 2, certain at 3.
    if (static_cast<int32_t>(k) >= previous) {
        return;
    }
    rainSoundCounter = 0;
    const float v = weather.rain * static_cast<float>(hits) / static_cast<float>(drops);
    const TilePos top = region->getTopRainTilePos(c);
    const float d = static_cast<float>(top.y) - camera.y;
    float volume = 0.2f * v;
    float pitch = 1.0f;
    // The case of rain heard from under cover: with d = 5, e is 0.5 and the volume 0.06 * v at
    // half pitch. Past 10 blocks it stays at 0.02 * v, against 0.2 * v in the open.
    if (soundPosition.y > camera.y + 1.0f && d > 0.0f) {
        const float e = 0.1f * d;
        volume = v * (e > 1.0f ? 0.02f : 0.1f - 0.08f * e);
        pitch = 0.5f;
    }
    playSound("ambient.weather.rain", soundPosition.x, soundPosition.y, soundPosition.z, volume, pitch);
}

void LevelRenderer::_renderWeather(float partialTicks) {
    const Player* player = _getLocalPlayer();
    if (player == nullptr) {
        return;
    }
    const Vec3 camera = player->posPrev + (player->pos - player->posPrev) * partialTicks;
    weatherRenderer->render(camera, partialTicks, _fancy());
}

float LevelRenderer::_getPrecipitationAmount() const {
    return weatherRenderer->smoothedAmount;
}
