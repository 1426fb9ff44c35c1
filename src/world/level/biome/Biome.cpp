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

// The registry's biomes as far as the stand-in keeps them: snow a with the
// limits lower and upper (the defaults 0, 0 and 0.125 where none is given).
struct BiomeRow {
    int32_t id;
    const char* name;
    int32_t kind;
    float temperature;
    float downfall;
    bool rain = true;
    float snow = 0.0f;
    float lower = 0.0f;
    float upper = 0.125f;
};

constexpr BiomeRow kBases[] = {
    {BiomeId::kOcean, "Ocean", Biome::kKindOcean, 0.5f, 0.5f},
    {BiomeId::kPlains, "Plains", Biome::kKindPlains, 0.9f, 0.4f},
    {BiomeId::kDesert, "Desert", Biome::kKindDesert, 2.0f, 0.0f, false},
    {BiomeId::kExtremeHills, "Extreme Hills", Biome::kKindExtremeHills, 0.2f, 0.3f},
    {BiomeId::kForest, "Forest", Biome::kKindForest, 0.7f, 0.8f},
    {BiomeId::kTaiga, "Taiga", Biome::kKindTaiga, 0.25f, 0.8f},
    {BiomeId::kSwampland, "Swampland", Biome::kKindSwamp, 0.8f, 0.5f},
    {BiomeId::kRiver, "River", Biome::kKindRiver, 0.5f, 0.5f},
    {BiomeId::kHell, "Hell", Biome::kKindHell, 2.0f, 0.0f, false},
    {BiomeId::kSky, "Sky", Biome::kKindTheEnd, 0.5f, 0.5f, false},
    {BiomeId::kFrozenOcean, "FrozenOcean", Biome::kKindOcean, 0.0f, 0.5f, true, 0.125f, 0.125f, 0.25f},
    {BiomeId::kFrozenRiver, "FrozenRiver", Biome::kKindRiver, 0.0f, 0.5f, true, 0.125f, 0.125f, 0.25f},
    {BiomeId::kIcePlains, "Ice Plains", Biome::kKindIce, 0.0f, 0.5f, true, 0.25f, 0.25f, 1.0f},
    {BiomeId::kIceMountains, "Ice Mountains", Biome::kKindIce, 0.0f, 0.5f, true, 0.25f, 0.25f, 1.5f},
    {BiomeId::kMushroomIsland, "MushroomIsland", Biome::kKindMushroomIsland, 0.9f, 1.0f},
    {BiomeId::kMushroomIslandShore, "MushroomIslandShore", Biome::kKindMushroomIsland, 0.9f, 1.0f},
    {BiomeId::kBeach, "Beach", Biome::kKindBeach, 0.8f, 0.4f},
    {BiomeId::kDesertHills, "DesertHills", Biome::kKindDesert, 2.0f, 0.0f, false},
    {BiomeId::kForestHills, "ForestHills", Biome::kKindForest, 0.7f, 0.8f},
    {BiomeId::kTaigaHills, "TaigaHills", Biome::kKindTaiga, 0.25f, 0.8f},
    {BiomeId::kExtremeHillsEdge, "Extreme Hills Edge", Biome::kKindExtremeHills, 0.2f, 0.3f},
    {BiomeId::kJungle, "Jungle", Biome::kKindJungle, 0.95f, 0.9f},
    {BiomeId::kJungleHills, "JungleHills", Biome::kKindJungle, 0.95f, 0.9f},
    {BiomeId::kJungleEdge, "JungleEdge", Biome::kKindJungle, 0.95f, 0.8f},
    {BiomeId::kDeepOcean, "Deep Ocean", Biome::kKindOcean, 0.5f, 0.5f},
    {BiomeId::kStoneBeach, "Stone Beach", Biome::kKindStoneBeach, 0.2f, 0.3f},
    {BiomeId::kColdBeach, "Cold Beach", Biome::kKindBeach, 0.05f, 0.3f, true, 0.125f, 0.125f, 0.25f},
    {BiomeId::kBirchForest, "Birch Forest", Biome::kKindForest, 0.6f, 0.6f},
    {BiomeId::kBirchForestHills, "Birch Forest Hills", Biome::kKindForest, 0.6f, 0.6f},
    {BiomeId::kRoofedForest, "Roofed Forest", Biome::kKindForest, 0.7f, 0.8f},
    {BiomeId::kColdTaiga, "Cold Taiga", Biome::kKindTaiga, -0.5f, 0.4f, true, 0.125f, 0.125f, 0.5f},
    {BiomeId::kColdTaigaHills, "Cold Taiga Hills", Biome::kKindTaiga, -0.5f, 0.4f, true, 0.125f, 0.125f,
     0.5f},
    {BiomeId::kMegaTaiga, "Mega Taiga", Biome::kKindTaiga, 0.3f, 0.8f},
    {BiomeId::kMegaTaigaHills, "Mega Taiga Hills", Biome::kKindTaiga, 0.3f, 0.8f},
    {BiomeId::kExtremeHillsPlus, "Extreme Hills+", Biome::kKindExtremeHills, 0.2f, 0.3f},
    {BiomeId::kSavanna, "Savanna", Biome::kKindSavanna, 1.2f, 0.0f, false},
    {BiomeId::kSavannaPlateau, "Savanna Plateau", Biome::kKindSavanna, 1.0f, 0.0f, false},
    {BiomeId::kMesa, "Mesa", Biome::kKindMesa, 2.0f, 0.0f, false},
    {BiomeId::kMesaPlateauF, "Mesa Plateau F", Biome::kKindMesa, 2.0f, 0.0f, false},
    {BiomeId::kMesaPlateau, "Mesa Plateau", Biome::kKindMesa, 2.0f, 0.0f, false},
};

// The variants, each of its base's kind. Most copy their base's climate and
// snow cover (not its snow limits); the rows give the rest.
constexpr int32_t kM = BiomeId::kMutated;
constexpr BiomeRow kVariants[] = {
    {kM + BiomeId::kPlains, "Sunflower Plains", Biome::kKindPlains, 0.9f, 0.4f},
    {kM + BiomeId::kDesert, "Desert M", Biome::kKindDesert, 2.0f, 0.0f, false},
    {kM + BiomeId::kForest, "Flower Forest", Biome::kKindForest, 0.7f, 0.8f},
    {kM + BiomeId::kTaiga, "Taiga M", Biome::kKindTaiga, 0.25f, 0.8f},
    {kM + BiomeId::kSwampland, "Swampland M", Biome::kKindSwamp, 0.8f, 0.5f},
    {kM + BiomeId::kIcePlains, "Ice Plains Spikes", Biome::kKindIce, 0.0f, 1.0f, true, 0.25f, 0.25f, 0.5f},
    {kM + BiomeId::kJungle, "Jungle M", Biome::kKindJungle, 0.95f, 0.9f},
    {kM + BiomeId::kJungleEdge, "JungleEdge M", Biome::kKindJungle, 0.95f, 0.8f},
    {kM + BiomeId::kColdTaiga, "Cold Taiga M", Biome::kKindTaiga, -0.5f, 0.4f, true, 0.125f},
    {kM + BiomeId::kSavanna, "Savanna M", Biome::kKindSavanna, 1.1f, 0.0f, false},
    {kM + BiomeId::kSavannaPlateau, "Savanna Plateau M", Biome::kKindSavanna, 1.0f, 0.0f, false},
    {kM + BiomeId::kMesa, "Mesa (Bryce)", Biome::kKindMesa, 2.0f, 0.0f, false},
    {kM + BiomeId::kMesaPlateauF, "Mesa Plateau F M", Biome::kKindMesa, 2.0f, 0.0f, false},
    {kM + BiomeId::kMesaPlateau, "Mesa Plateau M", Biome::kKindMesa, 2.0f, 0.0f, false},
    {kM + BiomeId::kBirchForest, "Birch Forest M", Biome::kKindForest, 0.6f, 0.6f},
    {kM + BiomeId::kBirchForestHills, "Birch Forest Hills M", Biome::kKindForest, 0.6f, 0.6f},
    {kM + BiomeId::kRoofedForest, "Roofed Forest M", Biome::kKindForest, 0.7f, 0.8f},
    {kM + BiomeId::kMegaTaiga, "Redwood Taiga Hills M", Biome::kKindTaiga, 0.25f, 0.8f},
    {kM + BiomeId::kExtremeHills, "Extreme Hills M", Biome::kKindExtremeHills, 0.2f, 0.3f},
    {kM + BiomeId::kExtremeHillsPlus, "Extreme Hills+ M", Biome::kKindExtremeHills, 0.2f, 0.3f},
    {kM + BiomeId::kMegaTaigaHills, "Mega Taiga Hills M", Biome::kKindTaiga, 0.3f, 0.8f},
};

Biome* _make(const BiomeRow& row) {
    Biome* biome = new Biome(row.id, row.name);
    biome->kind = row.kind;
    biome->temperature = row.temperature;
    biome->downfall = row.downfall;
    biome->rain = row.rain;
    biome->snowAccumulation = row.snow;
    biome->initialSnowAccumulation = row.snow;
    biome->lowerSnowLimit = row.lower;
    biome->upperSnowLimit = row.upper;
    return biome;
}

} // namespace

std::array<Biome*, Biome::kBiomeCount> Biome::biomes{};
Biome* Biome::ocean = nullptr;
Biome* Biome::plains = nullptr;
Biome* Biome::hell = nullptr;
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

int32_t Biome::getTemperatureCategory() const {
    if (kind == kKindOcean) {
        return 0;
    }
    return temperature < 0.2f ? 1 : (temperature < 1.0f ? 2 : 3);
}

Color Biome::getSkyColor(float temperature) const {
    const float t = Mth::clamp(temperature * 0.33333334f, -1.0f, 1.0f);
    return Color::fromHSB(0.62222224f - t * 0.05f, 0.5f + t * 0.1f);
}

void Biome::initBiomes() {
    if (plains != nullptr) {
        return;
    }
    for (const BiomeRow& row : kBases) {
        _make(row);
    }
    for (const BiomeRow& row : kVariants) {
        _make(row);
    }
    ocean = biomes[BiomeId::kOcean];
    plains = biomes[BiomeId::kPlains];
    hell = biomes[BiomeId::kHell];
    defaultBiome = plains;
}

void Biome::teardownBiomes() {
    for (Biome*& biome : biomes) {
        delete biome;
        biome = nullptr;
    }
    ocean = nullptr;
    plains = nullptr;
    hell = nullptr;
    defaultBiome = nullptr;
}

void Biome::saveBiomeData(LevelStorage& storage) {
    auto list = std::make_unique<ListTag>();
    for (const Biome* biome : biomes) {
        if (biome == nullptr) {
            continue;
        }
        auto entry = std::make_unique<CompoundTag>();
        entry->putFloat("snowAccumulation", biome->getSnowAccumulation());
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
            biome->snowAccumulation = biome->initialSnowAccumulation;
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
