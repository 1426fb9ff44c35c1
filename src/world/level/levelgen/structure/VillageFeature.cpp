#include "world/level/levelgen/structure/VillageFeature.h"

#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/levelgen/structure/VillagePieces.h"

namespace {

constexpr int32_t kRegion = 40;
constexpr uint32_t kCandidates = 28;

std::vector<WeightedPieceType> _weights(Random& random) {
    const auto draw = [&random] { return random._genRandInt32(); };
    std::vector<WeightedPieceType> table;
    table.push_back({"SimpleHouse", 4, 0, static_cast<int32_t>(2 + draw() % 3u), 0, false});
    table.push_back({"SmallTemple", 20, 0, static_cast<int32_t>(draw() & 1u), 0, false});
    table.push_back({"BookHouse", 20, 0, static_cast<int32_t>(draw() % 3u), 0, false});
    table.push_back({"SmallHut", 3, 0, static_cast<int32_t>(2 + (draw() & 3u)), 0, false});
    table.push_back({"PigHouse", 15, 0, static_cast<int32_t>(draw() % 3u), 0, false});
    table.push_back({"DoubleFarmland", 3, 0, static_cast<int32_t>(1 + (draw() & 3u)), 0, false});
    table.push_back({"Farmland", 3, 0, static_cast<int32_t>(2 + draw() % 3u), 0, false});
    table.push_back({"Smithy", 15, 0, static_cast<int32_t>(draw() & 1u), 0, false});
    table.push_back({"TwoRoomHouse", 8, 0, static_cast<int32_t>(draw() & 3u), 0, false});
    std::erase_if(table, [](const WeightedPieceType& type) { return type.maxPlaced == 0; });
    return table;
}

} // namespace

VillageFeature::VillageFeature() : allowedBiomes{1, 2, 35} {
    radius = 4;
}

bool VillageFeature::isFeatureChunk(BiomeSource& biomes, Random& random, const ChunkPos& pos) {
    const int32_t x = pos.x < 0 ? pos.x - (kRegion - 1) : pos.x;
    const int32_t z = pos.z < 0 ? pos.z - (kRegion - 1) : pos.z;
    random.setSeed(biomes.seed + 10387312u - 1724254968u * static_cast<uint32_t>(x) -
                   245998635u * static_cast<uint32_t>(z));
    const auto a = static_cast<int32_t>(random._genRandInt32() % kCandidates);
    const auto b = static_cast<int32_t>(random._genRandInt32() % kCandidates);
    if (pos.x != x / kRegion * kRegion + a || pos.z != z / kRegion * kRegion + b) {
        return false;
    }
    return biomes.containsOnly(pos.x * 16 + 8, pos.z * 16 + 8, 0, allowedBiomes);
}

std::unique_ptr<StructureStart> VillageFeature::createStart(BiomeSource& biomes, Random& random,
                                                            const ChunkPos& pos) {
    return std::make_unique<VillageStart>(biomes, random, pos.x, pos.z);
}

VillageStart::VillageStart(BiomeSource& biomes, Random& random, int32_t chunkX, int32_t chunkZ)
    : StructureStart(chunkX, chunkZ) {
    const std::vector<WeightedPieceType> weights = _weights(random);
    auto root = std::make_unique<StartPiece>(biomes, random, chunkX * 16 + 2, chunkZ * 16 + 2, weights);
    StartPiece& start = *root;
    pieces.push_back(std::move(root));
    start.addChildren(&start, pieces, random);
    while (!start.openRoads.empty() || !start.openHouses.empty()) {
        std::vector<StructurePiece*>& open = start.openRoads.empty() ? start.openHouses : start.openRoads;
        const size_t i = random._genRandInt32() % static_cast<uint32_t>(open.size());
        StructurePiece* piece = open[i];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        piece->addChildren(&start, pieces, random);
    }
    computeBox();
    valid = true;
}

void VillageStart::addAdditionalSaveData(CompoundTag& tag) const {
    tag.putByte("Valid", valid ? 1 : 0);
}

void VillageStart::readAdditionalSaveData(const CompoundTag& tag) {
    valid = tag.getBoolean("Valid");
}
