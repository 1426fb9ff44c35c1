#include "world/level/biome/BiomeSource.h"

TilePos BiomeSource::findSpawnPosition() {
    return {0, 128, 0};
}
