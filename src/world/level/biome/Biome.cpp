#include "world/level/biome/Biome.h"

#include "Core/Math/Mth.h"
#include "world/level/FoliageColor.h"
#include "world/level/GrassColor.h"

#include <utility>

std::array<Biome*, Biome::kBiomeCount> Biome::biomes{};
Biome* Biome::ocean = nullptr;
Biome* Biome::plains = nullptr;
Biome* Biome::defaultBiome = nullptr;

Biome::Biome(int32_t id, std::string name) : name(std::move(name)), id(id) {
    biomes[static_cast<size_t>(id & 0xFF)] = this;
}

Biome::~Biome() = default;

int32_t Biome::getGrassColor(const TilePos&) const {
    return GrassColor::get(Mth::clamp(getTemperature(), 0.0f, 1.0f), Mth::clamp(downfall, 0.0f, 1.0f));
}

int32_t Biome::getFoliageColor(const TilePos&) const {
    return FoliageColor::get(Mth::clamp(getTemperature(), 0.0f, 1.0f), Mth::clamp(downfall, 0.0f, 1.0f));
}

void Biome::initBiomes() {
    if (plains != nullptr) {
        return;
    }
    ocean = new Biome(0, "Ocean");
    ocean->kind = 10;
    plains = new Biome(1, "Plains");
    plains->temperature = 0.9f;
    plains->downfall = 0.4f;
    plains->kind = 11;
    defaultBiome = plains;
}

void Biome::teardownBiomes() {
    for (Biome*& biome : biomes) {
        delete biome;
        biome = nullptr;
    }
    ocean = nullptr;
    plains = nullptr;
    defaultBiome = nullptr;
}
