/*
 * Moves a dimension's rain and lightning toward their targets and decides where snow may lie. On
 * the host, tick counts down the timers in LevelData, and each change goes out through _announce;
 * it comes back to levelEvent, which sets the targets that later ticks drift toward. Clients take
 * only the event half of that path. The snow functions are separate: tryAddSnowLayer asks
 * canSnowAt about a position and its neighbours before it writes, while setSnowLayers rewrites a
 * column without asking.
 */
#include "world/level/Weather.h"

#include "world/level/Level.h"
#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/TopSnowTile.h"

#include <algorithm>

namespace {

// Layers in one full tile. A top snow tile stores its count minus one in the low three data bits,
// so data 0 to 7 means 1 to 8 layers.
constexpr int32_t kFullLayer = 8;

bool _isTile(TileID id, const Tile* tile) {
    return tile != nullptr && tile->id == id;
}

// One step of 0.01 toward the target, swinging around it once reached.
float _drift(float level, float target) {
    // A target of 0 is a resting point because the clamp holds the level there, but a target of 1
    // makes the level alternate between 1 and 0.99.
    return std::clamp(level >= target ? level - 0.01f : level + 0.01f, 0.0f, 1.0f);
}

int32_t _lightningTime(Random& random) {
    // 6000 to 17980 ticks, in steps of 20.
    return static_cast<int32_t>((random._genRandInt32() % 600u + 300u) * 20u);
}

int32_t _dryTime(Random& random) {
    // 9600 to 143999 ticks.
    return static_cast<int32_t>(random._genRandInt32() % 134400u + 9600u);
}

float _unitFloat(Random& random) {
    // The factor is 2 to the power of -32, which maps the whole 32-bit draw onto 0 to 1; the
    // largest draws round up to exactly 1.
    return static_cast<float>(random._genRandInt32()) * 2.3283064e-10f;
}

// To every player, and to the host's own listeners (its weathers among
// them), which no packet reaches.
void _announce(Level& level, uint16_t eventId, int32_t data) {
    level.broadcastLevelEvent(eventId, Vec3(), data, nullptr);
    level.levelEvent(eventId, Vec3(), data);
}

// The biome's layer limit stops one more layer at pos.
bool _atBiomeLimit(TileSource& source, const TilePos& pos, const Biome& biome) {
    // The limit is a fraction of a tile turned into layers: 0.125 gives 1. Anything under one
    // layer gives 0, which means no limit here. Since each snow tile holds at least one layer,
    // looking limit tiles down is enough to reach the limit.
    const int32_t limit = static_cast<int32_t>(biome.upperSnowLimit * 8.0f);
    return limit > 0 && Weather::countSnowLayers(source, pos, limit) >= limit;
}

} // namespace

Weather::Weather(Dimension& dimension) : dimension(&dimension) {
    Level& level = *dimension.level;
    level.addListener(*this);
    // Only the target is set, so after loading the rain fades in from 0 at 0.01 a tick;
    // targetLightning stays 0 until an event arrives.
    targetRain = level.getLevelData().rainLevel;
}

Weather::~Weather() {
    // Reads the level through the dimension, so both must outlive this object.
    dimension->level->removeListener(*this);
}

void Weather::levelEvent(uint16_t eventId, const Vec3&, int32_t data) {
    // Event data carries a level as 0 to 65535. A level of 0.5 is sent as 32767 and read back as
    // just under 0.5.
    constexpr float kScale = 1.0f / 65535.0f;
    switch (eventId) {
    case kRainStart: targetRain = static_cast<float>(data) * kScale; break;
    case kLightningStart: targetLightning = static_cast<float>(data) * kScale; break;
    case kRainStop: targetRain = 0.0f; break;
    case kLightningStop: targetLightning = 0.0f; break;
    default: break;
    }
}

void Weather::tick() {
    if (dimension->noSky) {
        return;
    }
    // The old values must be saved before the drift, as getRainLevel and getLightningLevel
    // interpolate between the two.
    oRain = rain;
    oLightning = lightning;
    lightning = _drift(lightning, targetLightning);
    rain = _drift(rain, targetRain);
    if (!dimension->level->isClientSide()) {
        // Runs after the drift, so a target changed here first moves the levels on the next tick.
        _updateServerWeather();
    }
    if (flash > 0) {
        --flash;
    }
}

void Weather::_updateServerWeather() {
    Level& level = *dimension->level;
    LevelData& data = level.getLevelData();
    Random& random = level.random;
    // A timer set to 3 goes to 2, then 1, and expires on the third tick; a stored 0 or negative
    // time expires at once. Expiry here only ever ends lightning, since it is started together
    // with rain further down.
    if (data.lightningTime > 1) {
        --data.lightningTime;
    } else {
        data.lightningLevel = 0.0f;
        data.lightningTime = _lightningTime(random);
        _announce(level, kLightningStop, 0);
    }
    if (data.rainTime > 1) {
        --data.rainTime;
        return;
    }
    if (data.rainLevel > 0.0f) {
        data.rainLevel = 0.0f;
        data.rainTime = _dryTime(random);
        _announce(level, kRainStop, 0);
        return;
    }
    // A wet spell lasts 9600 to 19199 ticks. Nine in ten are plain rain with a level from 0.3 to
    // 0.8; the tenth is a storm with full rain.
    const int32_t duration = static_cast<int32_t>(random._genRandInt32() % 9600u + 9600u);
    if (random._genRandInt32() % 10u != 0) {
        data.rainTime = duration;
        data.rainLevel = _unitFloat(random) * 0.5f + 0.3f;
        _announce(level, kRainStart, static_cast<int32_t>(data.rainLevel * 65535.0f));
    } else {
        data.rainLevel = 1.0f;
        data.rainTime = duration;
        // Both timers get the same duration and count down together, so the lightning stops on the
        // tick the rain does.
        data.lightningTime = duration;
        data.lightningLevel = _unitFloat(random) * 0.39999998f + 0.3f;
        _announce(level, kRainStart, 65535);
        _announce(level, kLightningStart, static_cast<int32_t>(data.lightningLevel * 65535.0f));
    }
}

void Weather::stop() {
    if (rain == 0.0f && lightning == 0.0f) {
        return;
    }
    // The old values are cleared too, otherwise the interpolated levels would fade out over one
    // more tick.
    oRain = rain = 0.0f;
    oLightning = lightning = 0.0f;
    flash = 0;
    Level& level = *dimension->level;
    // A client changes only its own levels. If targetRain is still above 0 there, the next tick
    // starts raising rain again until a stop event resets the target.
    if (level.isClientSide()) {
        return;
    }
    LevelData& data = level.getLevelData();
    data.lightningLevel = 0.0f;
    data.rainLevel = 0.0f;
    data.lightningTime = _lightningTime(level.random);
    data.rainTime = _dryTime(level.random);
    _announce(level, kRainStop, 0);
    _announce(level, kLightningStop, 0);
}

bool Weather::_precipitatesAt(const TilePos& pos, bool snow) const {
    if (getRainLevel(1.0f) <= 0.0f) {
        return false;
    }
    TileSource& source = dimension->getTileSource();
    if (!source.canSeeSky(pos) || source.getTopRainTilePos(pos).y > pos.y) {
        return false;
    }
    const Biome& biome = source.getBiome(pos);
    const bool cold = biome.getTemperature() <= kSnowTemperature;
    // A biome without precipitation fails both questions; otherwise exactly one of rain and snow
    // fits. A temperature of exactly kSnowTemperature counts as cold.
    return cold == snow && biome.rain;
}

bool Weather::isRainingAt(const TilePos& pos) const {
    return _precipitatesAt(pos, false);
}

bool Weather::isSnowingAt(const TilePos& pos) const {
    return _precipitatesAt(pos, true);
}

bool Weather::canSnowAt(TileSource& source, const TilePos& pos, bool limitToBiome, int32_t* outLayers) {
    const Biome& biome = source.getBiome(pos);
    if (biome.getTemperature() > kSnowTemperature || source.getBrightness(LightLayer::Block, pos) > 11 ||
        pos.y < 0 || pos.y >= kChunkHeight) {
        return false;
    }
    const FullTile there = source.getTileAndData(pos);
    if (_isTile(there.id, Tile::topSnow)) {
        const int32_t layers = (there.data & 7) + 1;
        if (outLayers != nullptr && layers == kFullLayer) {
            return false;
        }
        if (limitToBiome && _atBiomeLimit(source, pos, biome)) {
            return false;
        }
        if (outLayers != nullptr) {
            *outLayers = layers + 1;
        }
        return true;
    }
    // A first layer needs air or a tile that TopSnowTile reports as recoverable.
    if (there.id != 0 && !TopSnowTile::isRecoverableTile(there)) {
        return false;
    }
    const TilePos below(pos.x, pos.y - 1, pos.z);
    const FullTile under = source.getTileAndData(below);
    if (_isTile(under.id, Tile::topSnow)) {
        if ((under.data & 7) + 1 != kFullLayer || (limitToBiome && _atBiomeLimit(source, pos, biome))) {
            return false;
        }
    } else if (_isTile(under.id, Tile::ice) || _isTile(under.id, Tile::packedIce)) {
        return false;
    } else {
        const Tile* tile = Tile::tiles[under.id];
        // Leaves and ice-like tiles carry snow even when not marked solid, but whatever lies below
        // must also have a material that blocks motion.
        const bool carries =
            Tile::solid[under.id] != 0 ||
            (tile != nullptr && (tile->material == Material::leaves || tile->material == Material::ice));
        if (!carries || !source.getMaterial(below).blocksMotion) {
            return false;
        }
    }
    if (outLayers != nullptr) {
        *outLayers = 1;
    }
    return true;
}

bool Weather::tryAddSnowLayer(TileSource& source, const TilePos& pos) {
    // Counts compared here are the ones each position would hold after the new layer, as canSnowAt
    // reports them.
    int32_t ownLayers = 0;
    const bool ok = canSnowAt(source, pos, true, &ownLayers);
    if (!ok) {
        ownLayers = 0;
    }
    TilePos best = pos;
    int32_t bestLayers = ownLayers;
    bool neighbourChosen = false;
    for (const int32_t dz : {-1, 1}) {
        const TilePos neighbour(pos.x, pos.y, pos.z + dz);
        int32_t layers = 0;
        // A neighbour must be strictly lower than the best so far, so on a tie -z wins over +z.
        // One that is not at rain height must also be below half of pos's count: if pos would hold
        // 5, only a neighbour that would hold 1 qualifies, as 5 / 2 is 2.
        if (canSnowAt(source, neighbour, true, &layers) && layers < bestLayers &&
            (source.isAtRainHeight(neighbour) || layers < ownLayers / 2)) {
            best = neighbour;
            bestLayers = layers;
            neighbourChosen = true;
        }
    }
    if (!neighbourChosen && !ok) {
        return false;
    }
    FullTile snow(TopSnowTile::kId, TopSnowTile::buildData(source, best, 1, true));
    source.setTileAndData(best, snow, kUpdateListeners);
    return true;
}

int32_t Weather::countSnowLayers(TileSource& source, const TilePos& pos, int32_t maxTiles) {
    int32_t layers = 0;
    // Stops at the first tile that is not snow. Top snow with data 3 on a snow block gives 4 + 8 =
    // 12.
    for (int32_t i = 0; i <= maxTiles; ++i) {
        const FullTile tile = source.getTileAndData(TilePos(pos.x, pos.y - i, pos.z));
        if (_isTile(tile.id, Tile::topSnow)) {
            layers += (tile.data & 7) + 1;
        } else if (_isTile(tile.id, Tile::snow)) {
            layers += kFullLayer;
        } else {
            break;
        }
    }
    return layers;
}

void Weather::setSnowLayers(TileSource& source, const TilePos& pos, int32_t layers) {
    int32_t top = pos.y;
    // Climbs to the first air tile at or above pos, so snow stacked higher than pos is included in
    // the rebuild.
    while (top < kChunkHeight && source.getTile(TilePos(pos.x, top, pos.z)) != 0) {
        ++top;
    }
    int32_t y = top - 1;
    while (y >= 0) {
        const TileID id = source.getTile(TilePos(pos.x, y, pos.z));
        if (!_isTile(id, Tile::topSnow) && !_isTile(id, Tile::snow)) {
            break;
        }
        --y;
    }
    // y is now the first tile under the snow; a recoverable one is built over, any other stays as
    // ground.
    int32_t start =
        TopSnowTile::isRecoverableTile(source.getTileAndData(TilePos(pos.x, y, pos.z))) ? y : y + 1;
    // Fills from the bottom in full tiles with the rest on top: 20 layers become 8, 8 and 4.
    for (; layers > 0; ++start) {
        const int32_t count = std::min(layers, kFullLayer);
        const TilePos at(pos.x, start, pos.z);
        FullTile snow(TopSnowTile::kId, TopSnowTile::buildData(source, at, count, false));
        source.setTileAndData(at, snow, kUpdateListeners);
        layers -= count;
    }
    // Clears what is left of the old pile. With ground at 63, snow at 64 and 65 and 5 layers
    // wanted, 64 gets all five and 65 becomes air.
    for (; start < top; ++start) {
        FullTile air = FullTile::AIR;
        source.setTileAndData(TilePos(pos.x, start, pos.z), air, kUpdateListeners);
    }
}
