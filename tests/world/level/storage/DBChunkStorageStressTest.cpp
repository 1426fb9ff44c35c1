/*
 * Runs a random but repeatable mix of loads, changes, live saves and discards over 16 chunks, with
 * the writes and reads going on in other threads. A map counts the changes of each chunk, and the
 * count gives the tile that must stand at one fixed place. A chunk that is not held is loaded and
 * compared with it; a held one gets one of the other actions. At the end the world is closed,
 * opened again and compared once more.
 */
#include "world/level/storage/DBChunkStorage.h"

#include "support/ChunkChainTest.h"
#include "support/ChunkNeighborhood.h"
#include "support/StorageChain.h"
#include "support/TempFolder.h"

#include "util/Random.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/storage/DBStorage.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <memory>

namespace {

// Four workers are asked for, so that reads and writes overlap with the main thread.
class DBChunkStorageStressTest : public ChunkChainTest {
protected:
    DBChunkStorageStressTest() : ChunkChainTest(4) { ChunkNeighborhood::registerAll(); }
};

constexpr ChunkTilePos kMarker(3, 90, 5);

// The tile that stands for the n-th change of a chunk.
FullTile markerFor(int32_t change) {
    // The id runs from 1 to 120 and so is never 0, and two changes in a row never look alike.
    // Change 125 gives id 6 with data 13; the pairs repeat after 240 changes.
    return FullTile(static_cast<TileID>(1 + change % 120), static_cast<uint8_t>(change % 16));
}

} // namespace

// The main thread changes, saves, discards and asks again for a handful of
// chunks while the IO worker writes them and the streaming workers read
// them back: every chunk that comes back holds its last change, and so does
// the database once the world is closed.
TEST_F(DBChunkStorageStressTest, ChunksComeBackWithTheirLastChangeWhateverTheWritesAreDoing) {
    constexpr int32_t kSide = 4;
    constexpr int kSteps = 1500;
    TempFolder world;
    std::unordered_map<ChunkPos, int32_t> changes; // the last change of each chunk
    {
        DBStorage storage("w", world.path);
        StorageChain chain(storage, std::make_unique<EmptyChunkSource>(&level, &dimension));
        std::unordered_map<ChunkPos, LevelChunk*> held;
        Random random(2024);
        bool batching = false;
        for (int step = 0; step < kSteps; ++step) {
            const ChunkPos pos(static_cast<int32_t>(random.nextInt(kSide)), static_cast<int32_t>(random.nextInt(kSide)));
            const auto found = held.find(pos);
            if (found == held.end()) {
                LevelChunk& chunk = chain.load(pos);
                const auto last = changes.find(pos);
                // A chunk without changes comes from the empty generator, so air is expected
                // there.
                const FullTile expected = last != changes.end() ? markerFor(last->second) : FullTile::AIR;
                ASSERT_EQ(chunk.getTileAndData(kMarker), expected) << "step " << step;
                held[pos] = &chunk;
                continue;
            }
            LevelChunk& chunk = *found->second;
            switch (random.nextInt(6)) {
            case 0:
            case 1: {
                const int32_t change = ++changes[pos];
                chunk.setTileAndData(kMarker, markerFor(change), nullptr);
                break;
            }
            case 2: chain.cache->saveLiveChunk(chunk); break;
            case 3:
                if (!batching) {
                    chain.cache->hintDiscardBatchBegin();
                    batching = true;
                }
                chain.cache->releaseChunk(chunk);
                // The chunk must not be touched after its release, so its pointer leaves the map
                // at once.
                held.erase(found);
                break;
            // The release comes before the end of the batch, so this chunk is still queued with
            // the others when the end hint sends them off.
            case 4:
                chain.cache->releaseChunk(chunk);
                held.erase(found);
                if (batching) {
                    chain.cache->hintDiscardBatchEnd();
                    batching = false;
                }
                break;
            default: WorkerPool::instance()->processMainThread(); break;
            }
        }
        if (batching) {
            chain.cache->hintDiscardBatchEnd();
        }
        for (const auto& [pos, chunk] : held) {
            chain.cache->saveLiveChunk(*chunk);
        }
        // Released without waiting for the saves just begun, so some chunks are likely to be
        // discarded while their live save is in flight.
        for (const auto& [pos, chunk] : held) {
            chain.release(*chunk);
        }
        chain.cache->waitDiscardFinished();
        EXPECT_FALSE(storage.isCorrupted());
    }

    // The block above has closed the first storage; LevelDB does not let the same database be
    // opened twice at a time.
    DBStorage storage("w", world.path);
    StorageChain chain(storage, std::make_unique<EmptyChunkSource>(&level, &dimension));
    for (const auto& [pos, change] : changes) {
        EXPECT_EQ(chain.load(pos).getTileAndData(kMarker), markerFor(change)) << pos.x << " " << pos.z;
    }
}
