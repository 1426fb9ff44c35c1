// A hosted flat world that gets one of every tile placed, ticked and broken
// by a survival player, and one of every item (and every catalogue stack)
// used on the ground and in the air, and lives through it without a failed
// check.
#include "game/GameMode.h"

#include "Core/Debug/Log.h"
#include "game/Vibration.h"
#include "support/HostLevelTest.h"
#include "support/ItemTestEnvironment.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

class NoVibration : public Vibration {
public:
    void vibrate(int32_t) override {}
};

// Keeps the log lines of failed checks.
class FailedChecks {
public:
    FailedChecks() {
        previous = Log::setSink([this](std::string_view line) {
            if (line.find("DEFAULT_ASSERT_HANDLER") != std::string_view::npos) {
                const std::lock_guard<std::mutex> lock(mutex);
                lines.emplace_back(line);
            }
        });
    }
    ~FailedChecks() { Log::setSink(previous); }
    FailedChecks(const FailedChecks&) = delete;
    FailedChecks& operator=(const FailedChecks&) = delete;

    std::string text() {
        const std::lock_guard<std::mutex> lock(mutex);
        std::string out;
        for (const std::string& line : lines) {
            out += line + "\n";
        }
        return out;
    }

private:
    Log::Sink previous;
    std::mutex mutex;
    std::vector<std::string> lines;
};

class WholeWorldTest : public HostLevelTest {
protected:
    // Flat: bedrock, two dirt, grass at y 3.
    static constexpr int kGround = 3;
    // A cell every other tile: 16 by 16 cells north of the player for the
    // tiles, as many south of it for the items.
    static TilePos tileCell(int i) { return {-16 + 2 * (i % 16), kGround + 1, -32 + 2 * (i / 16)}; }
    static TilePos itemCell(int i) { return {-16 + 2 * (i % 16), kGround, 2 + 2 * ((i / 16) % 16)}; }

    void tickFor(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            level->tick();
            runJobs();
        }
    }

    // Installed before the worker pool starts and taken down after the level
    // and the pool are gone.
    FailedChecks checks;

    // The entities of the chunks around the origin.
    static size_t entityCount(TileSource& region) {
        size_t n = 0;
        for (int x = -4; x <= 4; ++x) {
            for (int z = -4; z <= 4; ++z) {
                if (LevelChunk* chunk = region.getChunk(x, z)) {
                    n += chunk->entities.size();
                }
            }
        }
        return n;
    }

    // Held in the first hot-bar entry.
    static void hold(Player& player, const ItemInstance& stack) {
        ItemInstance copy = stack;
        player.inventory.setItem(9, &copy);
        player.inventory.linkSlot(0, 9);
        player.inventory.selectedSlot = 0;
    }
};

TEST_F(WholeWorldTest, EveryTileAndItemLivesThroughAHostedWorld) {
    ItemTestEnvironment::registerItems();
    LevelSettings settings;
    settings.generator = GeneratorType::Flat;
    open(settings);
    TestPlayer& player = join("builder", 1, Vec3(0.5f, kGround + 1, 0.5f), 0, 80);
    pumpUntil([&] { return readyAround(player, 36); });
    TileSource& region = *player.region;
    ASSERT_EQ(region.getTile(0, kGround, 0), Tile::grass->id);
    NoVibration vibration;
    GameMode mode(sender, level.get(), sounds, vibration);

    int placed = 0;
    for (int id = 1; id < Tile::kTileCount; ++id) {
        if (Tile::tiles[static_cast<size_t>(id)] == nullptr) {
            continue;
        }
        const TilePos at = tileCell(id);
        region.setTileAndData(at.x, at.y, at.z, FullTile(static_cast<TileID>(id), 0), kUpdateAll);
        ++placed;
    }
    EXPECT_GT(placed, 200);
    int standing = 0;
    for (int id = 1; id < Tile::kTileCount; ++id) {
        standing += region.getTile(tileCell(id)) == id ? 1 : 0;
    }
    EXPECT_GT(standing, 150) << "placed where the world is loaded";
    tickFor(300);

    for (int id = 1; id < Tile::kTileCount; ++id) {
        const TilePos at = tileCell(id);
        // Whatever stands there now: liquids, fire and plants move on.
        for (int tries = 0; tries < 2 && region.getTile(at) != 0; ++tries) {
            mode.destroyBlock(player, at.x, at.y, at.z, 1);
        }
    }
    // Counted at once: drops that land in lava or fire burn away.
    EXPECT_GT(entityCount(region), 100u) << "the broken tiles dropped what they drop";
    tickFor(100);

    std::vector<ItemInstance> stacks;
    for (const Item* item : Item::items) {
        if (item != nullptr) {
            stacks.emplace_back(*item, 1, 0);
        }
    }
    stacks.insert(stacks.end(), Item::creativeItems.begin(), Item::creativeItems.end());
    EXPECT_GT(stacks.size(), 700u);
    for (size_t i = 0; i < stacks.size(); ++i) {
        const TilePos ground = itemCell(static_cast<int>(i));
        const Vec3 hit(static_cast<float>(ground.x) + 0.5f, static_cast<float>(ground.y) + 1.0f,
                       static_cast<float>(ground.z) + 0.5f);
        hold(player, stacks[i]);
        if (ItemInstance* held = player.getSelectedItem()) {
            mode.useItemOn(player, held, ground, 1, hit);
        }
        if (ItemInstance* held = player.getSelectedItem()) {
            mode.useItem(player, *held);
        }
        tickFor(1);
        mode.releaseUsingItem(player);
        if (i % 16 == 15) {
            tickFor(4);
        }
    }
    tickFor(200);
    EXPECT_EQ(checks.text(), "");
}

} // namespace
