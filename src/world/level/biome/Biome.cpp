#include "world/level/biome/Biome.h"

#include <utility>

std::array<Biome*, Biome::kBiomeCount> Biome::biomes{};
Biome* Biome::ocean = nullptr;
Biome* Biome::plains = nullptr;

Biome::Biome(int32_t id, std::string name) : name(std::move(name)), id(id) {
    biomes[static_cast<size_t>(id & 0xFF)] = this;
}

Biome::~Biome() = default;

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
}

void Biome::teardownBiomes() {
    for (Biome*& biome : biomes) {
        delete biome;
        biome = nullptr;
    }
    ocean = nullptr;
    plains = nullptr;
}
