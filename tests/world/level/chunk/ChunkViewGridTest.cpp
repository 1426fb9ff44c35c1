/*
 * Checks how a ChunkViewGrid fills, keeps and gives back its cells as a view is built, moved,
 * cleared or move-assigned. The grid gets its chunks through callbacks, so the tests supply
 * recording ones and compare the columns these saw with the expected set. GridRecorder hands out
 * real chunks for the small cases; TokenCells hands out made-up pointers so that long flights of a
 * large disc stay cheap. Limits go in as block positions and are held as inclusive chunk columns.
 * The callbacks point into the recorder, so it must outlive the grids made from it, which
 * declaring it first ensures.
 */
#include "world/level/chunk/ChunkViewGrid.h"

#include "Core/Math/Vec3.h"
#include "support/TestLevel.h"
#include "world/level/Level.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using Column = std::pair<int32_t, int32_t>;

// Hands out one chunk per column and records every callback.
class GridRecorder {
public:
    // The request is recorded before the null check, so `created` also lists columns that yield
    // null. A chunk stays in the map after the grid releases it, and a column asked for again gets
    // the same pointer. An equal pointer therefore does not prove that a cell was kept, which is
    // why the move tests compare `created` as well.
    ChunkViewGrid::CreateCallback create() {
        return [this](const Pos& cell) -> LevelChunk* {
            created.push_back({cell.x, cell.z});
            if (nullColumns.contains({cell.x, cell.z})) {
                return nullptr;
            }
            std::unique_ptr<LevelChunk>& chunk = chunks[{cell.x, cell.z}];
            if (chunk == nullptr) {
                chunk = std::make_unique<LevelChunk>(level, dimension, ChunkPos(cell.x, cell.z));
            }
            return chunk.get();
        };
    }
    // Holds `into` by reference, so the vector must live as long as the grid. Null cells are left
    // out of the list, as they have no position to read; `nullSeen`, if given, reports that one
    // came by.
    ChunkViewGrid::CellCallback record(std::vector<Column>& into, bool* nullSeen = nullptr) {
        return [&into, nullSeen](LevelChunk*& cell) {
            if (cell == nullptr) {
                if (nullSeen != nullptr) {
                    *nullSeen = true;
                }
                return;
            }
            into.push_back({cell->position.x, cell->position.z});
        };
    }
    // The constructor fills the grid, so `created` and `added` already hold the first fill when
    // this returns.
    ChunkViewGrid makeGrid(const TilePos& min, const TilePos& max, bool circle) {
        return ChunkViewGrid(min, max, create(), record(released), circle, record(added), record(removed));
    }

    static std::set<Column> filled(const ChunkViewGrid& grid) {
        std::set<Column> out;
        for (int32_t z = grid.bounds.min.z; z <= grid.bounds.max.z; ++z) {
            for (int32_t x = grid.bounds.min.x; x <= grid.bounds.max.x; ++x) {
                if (grid.getCell(x, z) != nullptr) {
                    out.insert({x, z});
                }
            }
        }
        return out;
    }

    // Declared before the dimension and the chunks, which are built on it, so that it is destroyed
    // after them.
    TestLevel level;
    TestDimension dimension{level, 0};
    std::map<Column, std::unique_ptr<LevelChunk>> chunks;
    std::set<Column> nullColumns;
    std::vector<Column> created;
    std::vector<Column> released;
    std::vector<Column> added;
    std::vector<Column> removed;
};

std::set<Column> asSet(const std::vector<Column>& columns) {
    return {columns.begin(), columns.end()};
}

} // namespace

TEST(ChunkViewGridTest, MovingASquareGridByOneChunkKeepsSixReleasesThreeAndAsksForThree) {
    GridRecorder rec;
    // Blocks 0 to 47 are columns 0 to 2 on each axis. The move to 16 to 63 in x makes that 1 to 3,
    // so columns 1 and 2 stay, six cells of nine.
    ChunkViewGrid grid = rec.makeGrid({0, 0, 0}, {47, 0, 47}, false);
    ASSERT_EQ(grid.cells.size(), 9u);
    EXPECT_EQ(rec.created.size(), 9u);
    EXPECT_EQ(rec.added.size(), 9u);
    LevelChunk* kept = grid.getCell(1, 2);

    // Drops the nine entries from construction, so that the lists show the move alone.
    rec.created.clear();
    rec.added.clear();
    grid.move({16, 0, 0}, {63, 0, 47});

    const std::set<Column> column0{{0, 0}, {0, 1}, {0, 2}};
    const std::set<Column> column3{{3, 0}, {3, 1}, {3, 2}};
    EXPECT_EQ(asSet(rec.removed), column0);
    EXPECT_EQ(asSet(rec.released), column0);
    EXPECT_EQ(asSet(rec.created), column3);
    EXPECT_EQ(asSet(rec.added), column3);
    EXPECT_EQ(grid.getCell(1, 2), kept);
    EXPECT_EQ(grid.getCell(0, 0), nullptr);
    EXPECT_EQ(GridRecorder::filled(grid).size(), 9u);
}

TEST(ChunkViewGridTest, DiscOfRadius32FillsThirteenOfTwentyFiveCells) {
    GridRecorder rec;
    const TilePos centre(8, 0, 8);
    // The box runs from -24 to 40; divided by 16 that is -1.5 and 2.5, rounded down to -2 and 2.
    // That makes five columns on each axis and 25 cells of storage, of which the disc fills only
    // some.
    ChunkViewGrid grid = rec.makeGrid(centre - TilePos(32, 0, 32), centre + TilePos(32, 0, 32), true);

    EXPECT_EQ(grid.bounds.min, TilePos(-2, 0, -2));
    EXPECT_EQ(grid.bounds.max, TilePos(2, 0, 2));
    EXPECT_EQ(grid.cells.size(), 25u);
    // The centre, its eight neighbours and the four cells two steps away
    // along the axes: squared distance below 2.05 * 2.05.
    std::set<Column> disc;
    for (int32_t z = -2; z <= 2; ++z) {
        for (int32_t x = -2; x <= 2; ++x) {
            // On whole columns this picks the same cells as a limit of 2.05 * 2.05 = 4.2025,
            // because the next possible sum is 5, at (2, 1).
            if (x * x + z * z <= 4) {
                disc.insert({x, z});
            }
        }
    }
    ASSERT_EQ(disc.size(), 13u);
    EXPECT_EQ(GridRecorder::filled(grid), disc);
    EXPECT_EQ(asSet(rec.created), disc);
    EXPECT_EQ(grid.getCell(2, 1), nullptr);
}

TEST(ChunkViewGridTest, MovingADiscKeepsWhatStaysInsideAndFillsTheNewDisc) {
    GridRecorder rec;
    // Blocks -40 to 40 cover columns -3 to 2. The move below is exactly 16 blocks, which leaves
    // the centre at the same place within a chunk, so the new disc is the old one shifted by one
    // column; another distance could change its shape.
    ChunkViewGrid grid = rec.makeGrid({-40, 0, -40}, {40, 0, 40}, true);
    const std::set<Column> before = GridRecorder::filled(grid);
    std::map<Column, LevelChunk*> pointers;
    for (const Column& c : before) {
        pointers[c] = grid.getCell(c.first, c.second);
    }

    rec.created.clear();
    grid.move({-24, 0, -40}, {56, 0, 40});
    const std::set<Column> after = GridRecorder::filled(grid);

    std::set<Column> expected;
    for (const Column& c : before) {
        expected.insert({c.first + 1, c.second});
    }
    EXPECT_EQ(after, expected);
    std::set<Column> left;
    std::set<Column> entered;
    for (const Column& c : before) {
        if (after.contains(c)) {
            EXPECT_EQ(grid.getCell(c.first, c.second), pointers[c]) << c.first << ',' << c.second;
        } else {
            left.insert(c);
        }
    }
    for (const Column& c : after) {
        if (!before.contains(c)) {
            entered.insert(c);
        }
    }
    EXPECT_EQ(asSet(rec.released), left);
    EXPECT_EQ(asSet(rec.removed), left);
    EXPECT_EQ(asSet(rec.created), entered);
}

TEST(ChunkViewGridTest, GetCellIsNullOutsideTheGridAndOnAnUnsetGrid) {
    GridRecorder rec;
    ChunkViewGrid grid = rec.makeGrid({0, 0, 0}, {31, 0, 31}, false);
    EXPECT_NE(grid.getCell(1, 1), nullptr);
    // The grid has columns 0 and 1 on both axes; these four lie one step past each of its edges.
    for (const Column& outside : {Column{-1, 0}, Column{2, 0}, Column{0, -1}, Column{0, 2}}) {
        EXPECT_EQ(grid.getCell(outside.first, outside.second), nullptr)
            << outside.first << ',' << outside.second;
    }
    ChunkViewGrid unset;
    EXPECT_FALSE(unset.isSet());
    EXPECT_EQ(unset.getCell(0, 0), nullptr);
}

TEST(ChunkViewGridTest, ClearReleasesEveryCellWithoutRemoveCallbacksAndUnsetsTheGrid) {
    GridRecorder rec;
    ChunkViewGrid grid = rec.makeGrid({0, 0, 0}, {31, 0, 31}, false);
    grid.clear();
    EXPECT_EQ(rec.released.size(), 4u);
    EXPECT_TRUE(rec.removed.empty());
    EXPECT_FALSE(grid.isSet());
    EXPECT_TRUE(grid.cells.empty());
    EXPECT_EQ(grid.getCell(0, 0), nullptr);
}

TEST(ChunkViewGridTest, ACellTheCreateCallbackLeavesNullStaysEmptyAndIsStillAdded) {
    GridRecorder rec;
    rec.nullColumns.insert({1, 0});
    bool nullAdded = false;
    // Built by hand because makeGrid passes no null flag to the add recorder. The box holds two
    // columns, (0, 0) and (1, 0).
    ChunkViewGrid grid({0, 0, 0}, {31, 0, 15}, rec.create(), rec.record(rec.released), false,
                       rec.record(rec.added, &nullAdded));
    // The add callback ran for (1, 0) although its cell is null, so an add callback has to check
    // the cell before reading it.
    EXPECT_TRUE(nullAdded);
    EXPECT_EQ(grid.getCell(1, 0), nullptr);
    EXPECT_NE(grid.getCell(0, 0), nullptr);
    grid.clear();
    EXPECT_EQ(rec.released.size(), 1u); // the empty cell has nothing to give back
}

TEST(ChunkViewGridTest, MoveAssignmentGivesBackWhatTheTargetHeldAndTheSourceReleasesNothing) {
    GridRecorder rec;
    ChunkViewGrid target = rec.makeGrid({0, 0, 0}, {15, 0, 15}, false);
    {
        ChunkViewGrid source = rec.makeGrid({32, 0, 0}, {47, 0, 15}, false);
        // The target's column (0, 0) is released at once. The source is left unset, so its
        // destruction at the end of this block must not release (2, 0), which the target now
        // holds.
        target = std::move(source);
        EXPECT_EQ(rec.released, (std::vector<Column>{{0, 0}}));
        EXPECT_FALSE(source.isSet());
    }
    EXPECT_EQ(rec.released.size(), 1u);
    EXPECT_NE(target.getCell(2, 0), nullptr);
    // (2, 0) is given back once, by its new owner.
    target.clear();
    EXPECT_EQ(rec.released, (std::vector<Column>{{0, 0}, {2, 0}}));
}

namespace {

// Cells filled with tokens the grid never looks through (no chunk behind
// them), so that a large view can be moved for a long way cheaply; records
// which columns were released and which were filled again after that.
class TokenCells {
public:
    // The box handed to the grid already includes the keep margin, and the margin is passed again
    // at the end so that the grid can tell the disc it fills from the rim where it only keeps
    // cells. Later calls to move must use the same outer size, or the filled radius would change.
    ChunkViewGrid makeDisc(const TilePos& centre, int32_t radius, int32_t keepMargin) {
        const int32_t outer = radius + keepMargin;
        return ChunkViewGrid(
            centre - TilePos(outer, 0, outer), centre + TilePos(outer, 0, outer),
            [this](const Pos& cell) {
                const Column column{cell.x, cell.z};
                ++filled;
                filledAgain += released.contains(column) ? 1 : 0;
                filledAfterRelease += releasedEver.contains(column) ? 1 : 0;
                columns.push_back(column);
                // A token is the fill's place in `columns`, counted from 1, times the strictest
                // alignment; counting from 1 keeps it from being null, which would mean an empty
                // cell. With an alignment of 16 the third fill yields 48, and the release callback
                // finds index 48 / 16 - 1 = 2. A column filled twice gets two tokens that both
                // lead back to it. Nothing may dereference them.
                return reinterpret_cast<LevelChunk*>(columns.size() * alignof(std::max_align_t));
            },
            [this](LevelChunk*& cell) {
                released.insert(columns[reinterpret_cast<uintptr_t>(cell) / alignof(std::max_align_t) - 1]);
            },
            true, {}, {}, keepMargin);
    }

    // One entry for each fill. Tokens still in the grid index into this list, so entries must not
    // be erased or reordered.
    std::vector<Column> columns;
    // Released since the caller last cleared it, and filled again since.
    std::set<Column> released;
    int32_t filledAgain = 0;
    // Kept by the caller.
    std::set<Column> releasedEver;
    // Counts fills of a column released in an earlier move, because the caller adds to
    // releasedEver after a move; filledAgain covers a release and a fill within the same move.
    int32_t filledAfterRelease = 0;
    int32_t filled = 0;
};

// A joined player's area: its view of 100 blocks and 32 more, 264 blocks
// wide, which covers 17 chunk columns or 18 depending on where its centre
// lies in a chunk; kept 48 blocks past that.
constexpr int32_t kJoinedAreaRadius = 132;

} // namespace

TEST(ChunkViewGridTest, AJoinedPlayersViewFlyingAtAnyHeadingNeverGivesBackACellAndTakesItAgain) {
    // A minute of flight at 21.7 blocks a second, the area moved whenever
    // its centre is 8 blocks from the last, as the host moves it. Without a
    // keep margin no move gives back a cell that it fills again; with the
    // margin a joined player's view has, no cell comes back at all.
    constexpr double kPi = 3.14159265358979323846;
    for (const int32_t keepMargin : {0, 48}) {
        for (int32_t degrees = 0; degrees < 360; ++degrees) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, keep margin " << keepMargin);
            const double heading = degrees * kPi / 180.0;
            // Blocks per tick at 20 ticks a second; the 1200 ticks below make up the minute.
            const double step = 21.7 / 20.0;
            // Made anew for each heading and margin, so no count carries over.
            TokenCells cells;
            double x = 3.3;
            double z = -5.6;
            Vec3 last(static_cast<float>(x), 0.0f, static_cast<float>(z));
            const int32_t outer = kJoinedAreaRadius + keepMargin;
            ChunkViewGrid grid = cells.makeDisc(TilePos(last), kJoinedAreaRadius, keepMargin);
            int32_t takenBackInOneMove = 0;
            for (int32_t tick = 0; tick < 1200; ++tick) {
                x += std::cos(heading) * step;
                z += std::sin(heading) * step;
                const Vec3 at(static_cast<float>(x), 0.0f, static_cast<float>(z));
                // 64 is 8 blocks squared. At 1.085 blocks a tick, seven ticks give 7.595 blocks
                // and eight give 8.68, so the grid moves on every eighth tick.
                if (at.distanceToSqr(last) < 64.0f) {
                    continue;
                }
                last = at;
                const TilePos t(at);
                // Cleared before each move, so that filledAgain speaks of this move alone.
                cells.released.clear();
                cells.filledAgain = 0;
                grid.move(t - TilePos(outer, 0, outer), t + TilePos(outer, 0, outer));
                takenBackInOneMove += cells.filledAgain;
                if (keepMargin > 0) {
                    cells.releasedEver.insert(cells.released.begin(), cells.released.end());
                }
            }
            EXPECT_EQ(takenBackInOneMove, 0);
            if (keepMargin > 0) {
                // The flight must have given back many columns, or the zero below would prove
                // nothing. With no margin releasedEver stays empty, so neither check applies.
                EXPECT_GT(cells.releasedEver.size(), 1000u);
                EXPECT_EQ(cells.filledAfterRelease, 0);
            }
        }
    }
}

TEST(ChunkViewGridTest, AViewSwayingByLessThanItsKeepMarginGivesNothingBack) {
    struct Case {
        int32_t keepMargin;
        bool givesBack;
    };
    for (const Case c : {Case{0, true}, Case{16, false}}) {
        // The longest sway is the diagonal one, about 12.7 blocks, which is still under the margin
        // of 16.
        for (const TilePos sway : {TilePos(12, 0, 0), TilePos(0, 0, -12), TilePos(9, 0, 9), TilePos(-9, 0, 9)}) {
            SCOPED_TRACE(testing::Message() << "keep margin " << c.keepMargin << ", sway " << sway.x << ','
                                            << sway.z);
            TokenCells cells;
            const TilePos centre(8, 0, 8);
            const int32_t outer = kJoinedAreaRadius + c.keepMargin;
            const TilePos extent(outer, 0, outer);
            ChunkViewGrid grid = cells.makeDisc(centre, kJoinedAreaRadius, c.keepMargin);
            const int32_t first = cells.filled;
            int32_t afterFirstSway = 0;
            for (int32_t i = 0; i < 4; ++i) {
                // Without a margin the box spans blocks -124 to 140, columns -8 to 8. A sway of 12
                // in x makes that -112 to 152, columns -7 to 9, so cells on the far side are given
                // back and have to be taken again on the return.
                grid.move(centre + sway - extent, centre + sway + extent);
                grid.move(centre - extent, centre + extent);
                if (i == 0) {
                    // Read after one full round trip: the first sway may fill cells it reaches for
                    // the first time, while the three that follow must find them kept.
                    afterFirstSway = cells.filled;
                }
            }
            // `released` is not cleared in this test, so it covers all eight moves. It is read
            // while the grid is still alive, before its destruction could add to it.
            EXPECT_EQ(!cells.released.empty(), c.givesBack);
            if (!c.givesBack) {
                EXPECT_GT(afterFirstSway, first) << "the sway reaches new cells";
                EXPECT_EQ(cells.filled, afterFirstSway) << "and takes nothing more as it goes on";
            }
        }
    }
}
