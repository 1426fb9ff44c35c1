/*
 * Makes the biomes, owns them, and stores and restores their snow. initBiomes turns each table row
 * into an object of its kind, then asks a fixed list of those bases for their mutated variants, so
 * the bases have to be complete before the variants read them. One vector holds the ownership,
 * while the functions here reach biomes through the id-indexed table and a few named pointers,
 * which teardownBiomes clears as it destroys the objects. Refreshing, saving and resetting walk
 * that table and skip its empty slots; loading looks biomes up by id.
 */
#include "world/level/biome/Biome.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "util/StringByteInput.h"
#include "world/level/biome/BeachBiome.h"
#include "world/level/biome/DesertBiome.h"
#include "world/level/biome/ExtremeHillsBiome.h"
#include "world/level/biome/ForestBiome.h"
#include "world/level/biome/HellBiome.h"
#include "world/level/biome/IceBiome.h"
#include "world/level/biome/JungleBiome.h"
#include "world/level/biome/MesaBiome.h"
#include "world/level/biome/MushroomIslandBiome.h"
#include "world/level/biome/OceanBiome.h"
#include "world/level/biome/PlainsBiome.h"
#include "world/level/biome/RiverBiome.h"
#include "world/level/biome/SavannaBiome.h"
#include "world/level/biome/StoneBeachBiome.h"
#include "world/level/biome/SwampBiome.h"
#include "world/level/biome/TaigaBiome.h"
#include "world/level/biome/TheEndBiome.h"
#include "world/level/storage/LevelStorage.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace BiomeId;

// Saving and loading share this key; if they differed, the stored snow would not be found again.
constexpr const char* kBiomeDataKey = "BiomeData";

// The registry's owners, in the order the biomes were made.
std::vector<std::unique_ptr<Biome>>& _owned() {
    // A function-local static is built on the first call, so the vector exists however early the
    // biomes are made.
    static std::vector<std::unique_ptr<Biome>> owned;
    return owned;
}

// One base biome: its kind's constructor, then the registry's settings.
// Snow a with the limits lower and upper where snow is set.
struct BaseRow {
    int32_t id;
    const char* name;
    // Each kind has its own class and constructor arguments; wrapping the construction in one
    // function type lets a single table hold them all.
    std::function<std::unique_ptr<Biome>(int32_t)> make;
    int32_t color;
    float temperature;
    float downfall;
    float depth;
    float scale;
    // From here on the fields have defaults, so a row may stop early. Swampland ends at its
    // extraColor and keeps snow at 0 and secondColor at -1, while Cold Taiga spells out all
    // fourteen values.
    bool rain = true;
    int32_t extraColor = -1; // -1: the kind's own
    // 0 leaves setSnow uncalled, and the two limits are then not read.
    float snow = 0.0f;
    float lower = 0.0f;
    float upper = 0.0f;
    int32_t secondColor = -1; // -1: what setColor gives
};

// Binds a kind's extra constructor arguments now and takes the id later. For example
// _kind<ForestBiome>(ForestBiome::kTypeBirch) gives a function that, called with an id, makes a
// ForestBiome(id, 2).
template <typename Kind, typename... Args>
std::function<std::unique_ptr<Biome>(int32_t)> _kind(Args... args) {
    // The arguments are captured by copy because the function outlives this call; references would
    // dangle once _kind returns.
    return [=](int32_t id) -> std::unique_ptr<Biome> { return std::make_unique<Kind>(id, args...); };
}

// Rows are filled by position, so a field added to or moved within BaseRow shifts the values of
// the rows below. To reach a late field a row has to write the ones before it: FrozenOcean gives
// true and -1 only to get to its snow.
std::vector<BaseRow> _baseRows() {
    constexpr int32_t kTaigaGreen = 0x4EBA31;
    constexpr int32_t kJungleGreen = 0x537B09;
    return {
        {kOcean, "Ocean", _kind<OceanBiome>(), 0x000070, 0.5f, 0.5f, -1.0f, 0.1f},
        {kPlains, "Plains", _kind<PlainsBiome>(), 0x8DB360, 0.9f, 0.4f, 0.125f, 0.05f},
        {kDesert, "Desert", _kind<DesertBiome>(), 0xFA9418, 2.0f, 0.0f, 0.125f, 0.05f, false},
        {kExtremeHills, "Extreme Hills", _kind<ExtremeHillsBiome>(false), 0x606060, 0.2f, 0.3f, 1.0f, 0.5f},
        {kForest, "Forest", _kind<ForestBiome>(ForestBiome::kTypeForest), 0x056621, 0.7f, 0.8f, 0.1f, 0.2f},
        {kTaiga, "Taiga", _kind<TaigaBiome>(TaigaBiome::kTypeTaiga), 0x0B6659, 0.25f, 0.8f, 0.1f, 0.2f, true,
         kTaigaGreen},
        {kSwampland, "Swampland", _kind<SwampBiome>(), 0x07F9B2, 0.8f, 0.5f, -0.2f, 0.1f, true, 0x8BAF48},
        {kRiver, "River", _kind<RiverBiome>(), 0x0000FF, 0.5f, 0.5f, -0.5f, 0.0f},
        {kHell, "Hell", _kind<HellBiome>(), 0xFF0000, 2.0f, 0.0f, 0.1f, 0.2f, false},
        {kSky, "Sky", _kind<TheEndBiome>(), 0x8080FF, 0.5f, 0.5f, 0.1f, 0.2f, false},
        {kFrozenOcean, "FrozenOcean", _kind<OceanBiome>(), 0x9090A0, 0.0f, 0.5f, -1.0f, 0.1f, true, -1,
         0.125f, 0.125f, 0.25f},
        {kFrozenRiver, "FrozenRiver", _kind<RiverBiome>(), 0xA0A0FF, 0.0f, 0.5f, -0.5f, 0.0f, true, -1,
         0.125f, 0.125f, 0.25f},
        {kIcePlains, "Ice Plains", _kind<IceBiome>(false), 0xFFFFFF, 0.0f, 0.5f, 0.125f, 0.05f, true, -1,
         0.25f, 0.25f, 1.0f},
        {kIceMountains, "Ice Mountains", _kind<IceBiome>(false), 0xA0A0A0, 0.0f, 0.5f, 0.45f, 0.3f, true, -1,
         0.25f, 0.25f, 1.5f},
        {kMushroomIsland, "MushroomIsland", _kind<MushroomIslandBiome>(), 0xFF00FF, 0.9f, 1.0f, 0.2f, 0.3f},
        {kMushroomIslandShore, "MushroomIslandShore", _kind<MushroomIslandBiome>(), 0xA000FF, 0.9f, 1.0f,
         0.0f, 0.025f},
        {kBeach, "Beach", _kind<BeachBiome>(), 0xFADE55, 0.8f, 0.4f, 0.0f, 0.025f},
        {kDesertHills, "DesertHills", _kind<DesertBiome>(), 0xD25F12, 2.0f, 0.0f, 0.45f, 0.3f, false},
        {kForestHills, "ForestHills", _kind<ForestBiome>(ForestBiome::kTypeForest), 0x22551C, 0.7f, 0.8f,
         0.45f, 0.3f},
        {kTaigaHills, "TaigaHills", _kind<TaigaBiome>(TaigaBiome::kTypeTaiga), 0x163933, 0.25f, 0.8f, 0.45f,
         0.3f, true, kTaigaGreen},
        {kExtremeHillsEdge, "Extreme Hills Edge", _kind<ExtremeHillsBiome>(true), 0x72789A, 0.2f, 0.3f, 1.0f,
         0.5f},
        {kJungle, "Jungle", _kind<JungleBiome>(false), 0x537B09, 0.95f, 0.9f, 0.1f, 0.2f, true, kJungleGreen},
        {kJungleHills, "JungleHills", _kind<JungleBiome>(false), 0x2C4205, 0.95f, 0.9f, 0.45f, 0.3f, true,
         kJungleGreen},
        {kJungleEdge, "JungleEdge", _kind<JungleBiome>(true), 0x628B17, 0.95f, 0.8f, 0.1f, 0.2f, true,
         kJungleGreen},
        {kDeepOcean, "Deep Ocean", _kind<OceanBiome>(), 0x000030, 0.5f, 0.5f, -1.8f, 0.1f},
        {kStoneBeach, "Stone Beach", _kind<StoneBeachBiome>(), 0xA2A284, 0.2f, 0.3f, 0.1f, 0.8f},
        {kColdBeach, "Cold Beach", _kind<BeachBiome>(), 0xFAF0C0, 0.05f, 0.3f, 0.0f, 0.025f, true, -1, 0.125f,
         0.125f, 0.25f},
        {kBirchForest, "Birch Forest", _kind<ForestBiome>(ForestBiome::kTypeBirch), 0x307444, 0.6f, 0.6f,
         0.1f, 0.2f},
        {kBirchForestHills, "Birch Forest Hills", _kind<ForestBiome>(ForestBiome::kTypeBirch), 0x1F5F32, 0.6f,
         0.6f, 0.45f, 0.3f},
        {kRoofedForest, "Roofed Forest", _kind<ForestBiome>(ForestBiome::kTypeRoofed), 0x40511A, 0.7f, 0.8f,
         0.1f, 0.2f},
        {kColdTaiga, "Cold Taiga", _kind<TaigaBiome>(TaigaBiome::kTypeTaiga), 0x31554A, -0.5f, 0.4f, 0.2f,
         0.2f, true, kTaigaGreen, 0.125f, 0.125f, 0.5f, 0xFFFFFF},
        {kColdTaigaHills, "Cold Taiga Hills", _kind<TaigaBiome>(TaigaBiome::kTypeTaiga), 0x243F36, -0.5f,
         0.4f, 0.45f, 0.3f, true, kTaigaGreen, 0.125f, 0.125f, 0.5f, 0xFFFFFF},
        {kMegaTaiga, "Mega Taiga", _kind<TaigaBiome>(TaigaBiome::kTypeMega), 0x596651, 0.3f, 0.8f, 0.2f, 0.2f,
         true, kTaigaGreen},
        {kMegaTaigaHills, "Mega Taiga Hills", _kind<TaigaBiome>(TaigaBiome::kTypeMega), 0x454F3E, 0.3f, 0.8f,
         0.45f, 0.3f, true, kTaigaGreen},
        {kExtremeHillsPlus, "Extreme Hills+", _kind<ExtremeHillsBiome>(true), 0x507050, 0.2f, 0.3f, 1.0f,
         0.5f},
        {kSavanna, "Savanna", _kind<SavannaBiome>(), 0xBDB25F, 1.2f, 0.0f, 0.125f, 0.05f, false},
        {kSavannaPlateau, "Savanna Plateau", _kind<SavannaBiome>(), 0xA79D64, 1.0f, 0.0f, 1.5f, 0.025f,
         false},
        {kMesa, "Mesa", _kind<MesaBiome>(false, false), 0xD94515, 2.0f, 0.0f, 0.1f, 0.2f, false},
        {kMesaPlateauF, "Mesa Plateau F", _kind<MesaBiome>(false, true), 0xB09765, 2.0f, 0.0f, 0.1f, 0.2f,
         false},
        {kMesaPlateau, "Mesa Plateau", _kind<MesaBiome>(false, false), 0xCA8C65, 2.0f, 0.0f, 1.5f, 0.025f,
         false},
    };
}

// The bases whose variants the registry makes, in its order.
constexpr int32_t kVariantBases[] = {kPlains,        kDesert,      kForest,         kTaiga,
                                     kSwampland,     kIcePlains,   kJungle,         kJungleEdge,
                                     kColdTaiga,     kSavanna,     kSavannaPlateau, kMesa,
                                     kMesaPlateauF,  kMesaPlateau, kBirchForest,    kBirchForestHills,
                                     kRoofedForest,  kMegaTaiga,   kExtremeHills,   kExtremeHillsPlus,
                                     kMegaTaigaHills};

} // namespace

// Builds the bases, then the variants, then sets the named pointers. The table of biomes is only
// read here, so making a biome must itself enter it under its id; both the variant loop and the
// renaming after it depend on that.
void Biome::initBiomes() {
    // plains doubles as the mark that the registry is filled. A second call returns without making
    // duplicates, and teardownBiomes nulls it so that the biomes can be made again.
    if (plains != nullptr) {
        return;
    }
    std::vector<std::unique_ptr<Biome>>& owned = _owned();
    for (const BaseRow& row : _baseRows()) {
        std::unique_ptr<Biome> biome = row.make(row.id);
        // The row's values go in after the constructor has run and replace what the kind set
        // there: Birch Forest's 0.6 temperature comes from both. setColor has to precede the
        // secondColor override below, since it computes a second colour of its own.
        biome->setColor(row.color);
        biome->name = row.name;
        biome->temperature = row.temperature;
        biome->downfall = row.downfall;
        biome->depth = row.depth;
        biome->scale = row.scale;
        biome->rain = row.rain;
        // Colours are never negative, so -1 can stand for no value, and 0 would still count as a
        // colour.
        if (row.extraColor >= 0) {
            biome->extraColor = row.extraColor;
        }
        if (row.snow > 0.0f) {
            biome->setSnow(row.snow, row.lower, row.upper);
        }
        if (row.secondColor >= 0) {
            biome->secondColor = row.secondColor;
        }
        owned.push_back(std::move(biome));
    }
    // Variants copy depth, scale, colour or climate from their base, so this runs only after the
    // loop above has applied every row. Each variant gets its base's id plus kMutated, and an id
    // listed here has to have a row, as its table entry is used without a null check.
    for (const int32_t base : kVariantBases) {
        owned.push_back(biomes[static_cast<size_t>(base)]->createMutatedCopy(base + kMutated));
    }
    // This replaces the name the copy was given, so it has to follow the variant loop.
    biomes[static_cast<size_t>(kMegaTaiga + kMutated)]->name = "Redwood Taiga Hills M";
    // The pointers come last, so plains becomes non-null only when the bases and variants are in
    // place.
    ocean = biomes[kOcean];
    plains = biomes[kPlains];
    hell = biomes[kHell];
    defaultBiome = plains;
}

// Destroys from the back of the vector. As initBiomes appends the bases before the variants, the
// last made goes first and no base dies while a variant still points at it.
void Biome::teardownBiomes() {
    std::vector<std::unique_ptr<Biome>>& owned = _owned();
    // The variants first: they point at their bases.
    while (!owned.empty()) {
        const Biome* biome = owned.back().get();
        // The slot is emptied before the object is destroyed, so the table keeps no dangling
        // pointer, and only if it still holds this very biome; another one registered under the
        // same id stays. The mask keeps the index within 0 to 255.
        if (biomes[static_cast<size_t>(biome->id & 0xFF)] == biome) {
            biomes[static_cast<size_t>(biome->id & 0xFF)] = nullptr;
        }
        owned.pop_back();
    }
    ocean = nullptr;
    plains = nullptr;
    hell = nullptr;
    defaultBiome = nullptr;
}

// Hands the seed to each registered biome, variants included, in id order.
void Biome::refreshBiomes(int32_t seed) {
    for (Biome* biome : biomes) {
        if (biome != nullptr) {
            biome->refreshBiome(seed);
        }
    }
}

// Writes one entry per biome that has ground or foliage snow, each with its id and only the values
// above zero.
void Biome::saveBiomeData(LevelStorage& storage) {
    auto list = std::make_unique<ListTag>();
    for (const Biome* biome : biomes) {
        if (biome == nullptr) {
            continue;
        }
        const float snow = biome->getSnowAccumulation();
        // Written as negated comparisons so that a NaN counts as no snow and is left out too.
        if (!(snow > 0.0f) && !(biome->foliageSnow > 0.0f)) {
            continue;
        }
        auto entry = std::make_unique<CompoundTag>();
        if (snow > 0.0f) {
            entry->putFloat("snowAccumulation", snow);
        }
        if (biome->foliageSnow > 0.0f) {
            entry->putFloat("foliageSnow", biome->foliageSnow);
        }
        // Written as the id's unsigned byte; the variants above 127 come back
        // through the unsigned read of loadBiomeData.
        entry->putByte("id", static_cast<int8_t>(static_cast<uint8_t>(biome->id)));
        list->add(std::move(entry));
    }
    // With no snowy biome the storage is not touched at all.
    if (list->size() == 0) {
        return;
    }
    CompoundTag root;
    root.setName("root");
    root.put("list", std::move(list));
    storage.saveTag(kBiomeDataKey, &root);
}

// The counterpart of saveBiomeData. It sets only the biomes named in the list, and the others keep
// the snow they have, so the biomes must already be registered when it runs.
void Biome::loadBiomeData(LevelStorage& storage) {
    const std::string bytes = storage.loadData(kBiomeDataKey);
    if (bytes.empty()) {
        return;
    }
    StringByteInput in(bytes);
    const std::unique_ptr<CompoundTag> root = Tag::readRootCompound(in);
    // Data that does not parse to a root compound is ignored, and the snow stays as it was.
    if (root == nullptr) {
        return;
    }
    const ListTag& list = root->getList("list");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        const Tag* id = entry.get("id");
        // The signed byte goes back through uint8_t: id 129 is stored as -127 and read as 129
        // again. A missing id, or one of another tag type, counts as 0.
        const uint8_t biomeId =
            id != nullptr && id->getId() == Tag::Byte ? static_cast<uint8_t>(entry.getByte("id")) : 0;
        Biome* biome = getBiome(biomeId);
        // An id without a registered biome is skipped.
        if (biome != nullptr) {
            biome->snowAccumulation = entry.getFloat("snowAccumulation");
            biome->foliageSnow = entry.getFloat("foliageSnow");
        }
    }
}

// Puts the accumulation back to each biome's own starting value, not to zero; foliage snow does
// start at zero.
void Biome::resetSnow() {
    for (Biome* biome : biomes) {
        if (biome != nullptr) {
            biome->snowAccumulation = biome->initialSnowAccumulation;
            biome->foliageSnow = 0.0f;
        }
    }
}
