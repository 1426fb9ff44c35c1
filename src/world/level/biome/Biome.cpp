#include "world/level/biome/Biome.h"

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "util/StringByteInput.h"
#include "world/level/FoliageColor.h"
#include "world/level/GrassColor.h"
#include "world/level/storage/LevelStorage.h"

#include <memory>
#include <utility>

namespace {

constexpr const char* kBiomeDataKey = "BiomeData";

} // namespace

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

Color Biome::getSkyColor(float temperature) const {
    const float t = Mth::clamp(temperature * 0.33333334f, -1.0f, 1.0f);
    return Color::fromHSB(0.62222224f - t * 0.05f, 0.5f + t * 0.1f);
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

void Biome::saveBiomeData(LevelStorage& storage) {
    auto list = std::make_unique<ListTag>();
    for (const Biome* biome : biomes) {
        if (biome == nullptr) {
            continue;
        }
        auto entry = std::make_unique<CompoundTag>();
        entry->putFloat("snowAccumulation", biome->snowAccumulation);
        entry->putFloat("foliageSnow", biome->foliageSnow);
        entry->putByte("id", static_cast<int8_t>(biome->id));
        list->add(std::move(entry));
    }
    CompoundTag root;
    root.put("list", std::move(list));
    storage.saveTag(kBiomeDataKey, &root);
}

void Biome::loadBiomeData(LevelStorage& storage) {
    const std::string bytes = storage.loadData(kBiomeDataKey);
    if (bytes.empty()) {
        return;
    }
    StringByteInput in(bytes);
    const std::unique_ptr<CompoundTag> root = Tag::readRootCompound(in);
    if (root == nullptr) {
        return;
    }
    const ListTag& list = root->getList("list");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        if (element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        Biome* biome = getBiome(static_cast<uint8_t>(entry.getByte("id")));
        if (biome != nullptr) {
            biome->snowAccumulation = entry.getFloat("snowAccumulation");
            biome->foliageSnow = entry.getFloat("foliageSnow");
        }
    }
}

void Biome::resetSnow() {
    for (Biome* biome : biomes) {
        if (biome != nullptr) {
            biome->snowAccumulation = 0.0f;
            biome->foliageSnow = 0.0f;
        }
    }
}

const std::vector<MobSpawnerData>& Biome::getMobs(MobCategory category) const {
    static const std::vector<MobSpawnerData> none;
    if ((category & kMobCategoryMonster) == kMobCategoryMonster) {
        return monsters;
    }
    if ((category & kMobCategoryCreature) == kMobCategoryCreature) {
        return creatures;
    }
    if ((category & kMobCategoryWaterCreature) == kMobCategoryWaterCreature) {
        return waterCreatures;
    }
    return none;
}
