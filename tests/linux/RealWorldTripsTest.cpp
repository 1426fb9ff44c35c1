// Trips a survival player makes in the real kubrin window, by real keys and
// clicks: through a nether portal lit with flint and steel and back, and
// into a village whose villagers walk and whose door opens. The worlds are
// prepared before the window opens with the game's own host and storage
// code; pictures tell what is drawn, the saved world what was done.

#include "linux/HeadlessHost.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/PictureColours.h"
#include "support/TestPlayer.h"
#include "util/Random.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/npc/Villager.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/levelgen/structure/VillageFeature.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Last: it brings Xlib, whose macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

using Picture = XScreen::Picture;

constexpr const char* kWorld = "Trips";
constexpr float kEyes = 1.62f;

// Obsidian, black to deep purple.
bool isObsidian(uint8_t r, uint8_t g, uint8_t b) {
    return r < 70 && g < 60 && b < 90 && b >= g;
}
// The portal's swirl: purple.
bool isPortal(uint8_t r, uint8_t g, uint8_t b) {
    return r > 60 && b > 110 && g < r && g + 40 < b;
}
// The nether: netherrack's red-brown, lit or dark, and its dark red fog.
bool isNether(uint8_t r, uint8_t g, uint8_t b) {
    return r >= g + 6 && r >= b + 6;
}
// The grass of the overworld.
bool isGrass(uint8_t r, uint8_t g, uint8_t b) {
    return g > 60 && g > r + 15 && g > b + 15;
}
// An empty frame's black, where no chunk is drawn yet.
bool isUnlit(uint8_t r, uint8_t g, uint8_t b) {
    return r < 12 && g < 12 && b < 12;
}
// The share of the view's middle that differs between two pictures.
double changedMiddle(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    int32_t moved = 0;
    int32_t all = 0;
    for (int32_t y = a.height / 3; y < a.height * 2 / 3; ++y) {
        for (int32_t x = a.width * 2 / 5; x < a.width * 3 / 5; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            moved += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(moved) / all;
}

// A little off the crosshair's middle, clear of its lines.
double atCrosshair(const Picture& p, bool (*test)(uint8_t, uint8_t, uint8_t)) {
    return p.share(test, p.width / 2 + 4, p.height / 2 + 4, p.width / 2 + 14, p.height / 2 + 14);
}

struct Feet {
    Vec3 at;
    float yaw = 0.0f;
};

// A world of `generator` in survival at `time`, made with `seed` when there
// is one, the local player "Ada" where `build` puts her, holding what `give`
// makes.
template <typename Build, typename Give>
void makeWorld(const std::string& storageRoot, GeneratorType generator, int32_t time, const Build& build,
               const Give& give, std::optional<int32_t> seed = std::nullopt) {
    HeadlessTestWorld world(storageRoot,
                            {.worldName = kWorld, .gameType = 0, .generator = generator, .seed = seed});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    Player& player = level.addPlayer(TestPlayer::make(level, "Ada", 7, true));
    const Feet feet = build(host, level, player);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    player.setPos(Vec3(feet.at.x, feet.at.y + kEyes, feet.at.z));
    player.yRot = feet.yaw;
    player.xRot = 0.0f;
    ItemInstance held = give();
    player.inventory.setItem(Inventory::kLinkCount, &held);
    player.inventory.linkSlot(0, Inventory::kLinkCount);
    host.tickNow(2);
    // Set last: the wait for the chunks ticks the level as fast as it can.
    level.getLevelData().time = time;
    ASSERT_TRUE(host.close().isOk());
}

// Puts the player at `at` with a region there, once, and waits for the
// chunks about it.
void loadAround(HeadlessHost& host, Player& player, const TilePos& at, int32_t radius) {
    player.setPos(Vec3(at.x + 0.5f, at.y + kEyes, at.z + 0.5f));
    if (player.region == nullptr) {
        player.viewRadius = std::max(player.viewRadius, radius + 16);
        player.prepareRegion(player.level->createDimension(0)->getChunkSource());
    }
    Deadline::waitUntil(
        [&] { return player.region != nullptr && player.region->hasChunksAt(at.x, at.y, at.z, radius); },
        [&] { host.tickNow(1); });
}

class RealWorldTripsTest : public RealWindowTest {
protected:
    RealWorldTripsTest() : RealWindowTest("real-world-trips") {}

    // The world opened by the options' autoload, the pointer already where
    // the window centres it: the view starts as saved, level.
    std::unique_ptr<KubrinProcess> openScene() {
        writeFile(optionsFile(), "dev_autoloadlevel:1\n");
        screen->moveMouse(640, 400);
        auto game = std::make_unique<KubrinProcess>(std::vector<std::string>{}, storage.path, environment());
        EXPECT_TRUE(game->waitFor("The game window is open")) << game->err;
        return game;
    }

    void hold(KeySym key, int32_t ms) {
        screen->key(key, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        screen->key(key, false);
    }

    // The local player's saved record.
    std::unique_ptr<CompoundTag> savedPlayer() const {
        DBStorage saved(kWorld, worldsFolder() + "/" + kWorld);
        std::unique_ptr<CompoundTag> tag = saved.loadPlayerData(std::string());
        EXPECT_NE(tag, nullptr);
        return tag;
    }

    void quitSaving(KubrinProcess& game) {
        quit(game);
        EXPECT_NE(game.out.find("Saved \"" + std::string(kWorld) + "\" (tick "), std::string::npos)
            << game.out;
    }
};

} // namespace

// The nether trip's world: the same nether about the portal every run.
constexpr int32_t kNetherTripSeed = 1234567;

// At noon in a flat world, an obsidian frame stands three tiles ahead, a
// stone wall behind its opening. The view lowered onto the frame's sill,
// flint and steel lights it; walking in and waiting there takes the player to the
// nether, drawn in its reds; out of the portal she arrived in and back in
// again, she comes home through the portal she lit.
TEST_F(RealWorldTripsTest, ThroughALitPortalToTheNetherAndBack) {
    TilePos sill;
    ASSERT_NO_FATAL_FAILURE(makeWorld(
        storage.path, GeneratorType::Flat, 6000,
        [&](HeadlessHost& host, ServerLevel& level, Player& player) {
            const TilePos spawn = level.getLevelData().spawn;
            loadAround(host, player, TilePos(spawn.x, 4, spawn.z), 12);
            TileSource& region = *player.region;
            const int32_t ground = region.getHeightmap(spawn.x, spawn.z);
            // The frame in the plane z = spawn + 3, four wide and five high,
            // its sill in the grass's layer; the opening two by three.
            const int32_t z = spawn.z + 3;
            for (int32_t x = spawn.x - 1; x <= spawn.x + 2; ++x) {
                for (int32_t y = ground - 1; y <= ground + 3; ++y) {
                    const bool opening = x >= spawn.x && x <= spawn.x + 1 && y >= ground && y <= ground + 2;
                    region.setTile(x, y, z, opening ? 0 : Tile::obsidian->id, 3);
                    if (opening) {
                        region.setTile(x, y, z + 1, Tile::stone->id, 3);
                    }
                }
            }
            sill = TilePos(spawn.x, ground - 1, z);
            return Feet{Vec3(spawn.x + 0.5f, static_cast<float>(ground), spawn.z + 0.5f), 0.0f};
        },
        [] { return ItemInstance(*Item::flintAndSteel, 1); }, kNetherTripSeed));

    std::unique_ptr<KubrinProcess> game = openScene();
    waitForPicture(*game, "1-the-frame", [](const Picture& p) {
        return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.3 &&
               p.share(isObsidian, p.width / 3, p.height / 4, p.width * 2 / 3, p.height * 3 / 4) > 0.1;
    });

    // Down in small steps until the sill's obsidian is under the crosshair.
    waitForPicture(*game, "2-on-the-sill", [&](const Picture& p) {
        if (atCrosshair(p, isObsidian) < 0.8) {
            screen->nudgeMouse(0, 2);
            return false;
        }
        return true;
    });
    screen->click(3);
    waitForPicture(*game, "3-lit", [](const Picture& p) {
        return p.share(isPortal, p.width / 4, p.height / 8, p.width * 3 / 4, p.height * 7 / 8) > 0.1;
    });
    ASSERT_FALSE(HasFailure());

    // Into the opening, against the wall behind it, and there until the trip.
    hold(XK_w, 1200);
    waitForPicture(*game, "4-the-nether", [](const Picture& p) {
        return p.share(isSky, 0, 0, p.width, p.height) < 0.01 &&
               p.share(isNether, 0, 0, p.width, p.height * 3 / 4) > 0.5;
    });
    ASSERT_FALSE(HasFailure());

    // Out of the arrival portal and back in once it lets her travel again
    // (half a second after she is out of it, where a creature would wait
    // fifteen; then four seconds in it): ahead and back; and when the way
    // ahead is walled, as the nether's may be, out behind and, long after,
    // in again ahead; where both are walled, out to her left and back, or to
    // her right and back. Then home: the daylight and the grass.
    const struct {
        int32_t second;
        KeySym key;
    } steps[] = {{0, XK_w}, {5, XK_s}, {30, XK_w}, {45, XK_a}, {52, XK_d}, {70, XK_d}, {77, XK_a}};
    const auto start = std::chrono::steady_clock::now();
    size_t step = 0;
    waitForPicture(*game, "5-home", [&](const Picture& p) {
        if (p.share(isSky, 0, 0, p.width, p.height / 3) > 0.2 &&
            p.share(isGrass, 0, 0, p.width, p.height) > 0.02) {
            return true;
        }
        const auto at = std::chrono::steady_clock::now() - start;
        if (step < std::size(steps) && at > std::chrono::seconds(steps[step].second)) {
            hold(steps[step].key, 600);
            ++step;
        }
        return false;
    });
    quitSaving(*game);

    // Home in the overworld, standing at a portal: the one she lit, or one
    // made for her arrival where the nether's portal led (when that portal
    // was built a little off the point below hers, so is the way back).
    const std::unique_ptr<CompoundTag> player = savedPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getInt("DimensionId"), 0);
    const ListTag& position = player->getList("Pos");
    const TilePos feet(Vec3(position.getFloat(0), position.getFloat(1) - kEyes, position.getFloat(2)));
    HeadlessTestWorld world(storage.path,
                            {.worldName = kWorld, .gameType = 0, .generator = GeneratorType::Flat});
    ASSERT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", 8, false));
    loadAround(host, reader, feet, 8);
    int32_t portals = 0;
    for (int32_t x = feet.x - 2; x <= feet.x + 2; ++x) {
        for (int32_t y = feet.y - 1; y <= feet.y + 3; ++y) {
            for (int32_t z = feet.z - 2; z <= feet.z + 2; ++z) {
                portals += reader.region->getTile(x, y, z) == Tile::portal->id ? 1 : 0;
            }
        }
    }
    EXPECT_GT(portals, 0) << "no portal where she came home, at " << feet.x << ", " << feet.y << ", "
                          << feet.z << " (the frame she lit is at " << sill.x << ", " << sill.z << ")";
    ASSERT_TRUE(host.close().isOk());
}

namespace {

// The villagers of the prepared world, by unique id, where they stand.
using Villagers = std::map<int64_t, Vec3>;

Villagers villagersAround(Dimension& dimension) {
    Villagers found;
    for (const auto& [id, entity] : dimension.entitiesById) {
        if (dynamic_cast<Villager*>(entity) != nullptr) {
            found[id] = entity->getPos();
        }
    }
    return found;
}

// The saved world's villagers, read back where the village stands.
Villagers savedVillagers(const std::string& storageRoot, const TilePos& well) {
    HeadlessTestWorld world(storageRoot,
                            {.worldName = kWorld, .gameType = 0, .generator = GeneratorType::Infinite});
    EXPECT_EQ(world.open(), "");
    HeadlessHost& host = world.host;
    ServerLevel& level = *host.getLevel();
    Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", 8, false));
    loadAround(host, reader, well, 32);
    // A loaded chunk reads its stored entities on its second tick.
    host.tickNow(3);
    Villagers found = villagersAround(*level.getDimension(0));
    EXPECT_TRUE(host.close().isOk());
    return found;
}

} // namespace

// In a generated world, the player stands in a village before one of its
// doors, outside. Its villagers walk about while she looks, and the door
// opens to a click.
TEST_F(RealWorldTripsTest, AVillagesVillagersWalkAndItsDoorOpens) {
    TilePos well;
    TilePos door;
    Villagers before;
    ASSERT_NO_FATAL_FAILURE(makeWorld(
        storage.path, GeneratorType::Infinite, 6000,
        [&](HeadlessHost& host, ServerLevel& level, Player& player) -> Feet {
            const auto seed = static_cast<uint32_t>(level.getLevelData().seed);
            const TilePos spawn = level.getLevelData().spawn;
            BiomeSource biomes(seed, static_cast<int32_t>(GeneratorType::Infinite));
            VillageFeature villages;
            Random random;
            // The villages within 96 chunks of the spawn, nearest first (the
            // world's seed is new each time).
            std::vector<std::pair<int32_t, ChunkPos>> found;
            for (int32_t x = -96; x <= 96; ++x) {
                for (int32_t z = -96; z <= 96; ++z) {
                    const ChunkPos pos((spawn.x >> 4) + x, (spawn.z >> 4) + z);
                    if (villages.isFeatureChunk(biomes, random, pos)) {
                        found.emplace_back(x * x + z * z, pos);
                    }
                }
            }
            std::sort(found.begin(), found.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            EXPECT_FALSE(found.empty()) << "no village near the spawn of seed " << seed;
            // The first of the nearest four with a door to stand before:
            // not every village has one.
            int32_t nearest = -1;
            Feet feet;
            for (size_t tried = 0; tried < std::min<size_t>(found.size(), 4) && nearest < 0; ++tried) {
                const ChunkPos village = found[tried].second;
                well = TilePos(village.x * 16 + 2, 70, village.z * 16 + 2);
                loadAround(host, player, well, 40);
                // The houses bring their villagers when their chunks first tick.
                Deadline::waitUntil(
                    [&] {
                        for (const auto& [id, at] : villagersAround(*level.getDimension(0))) {
                            if (std::abs(at.x - well.x) < 48 && std::abs(at.z - well.z) < 48) {
                                return true;
                            }
                        }
                        return false;
                    },
                    [&] { host.tickNow(1); });
                TileSource& region = *player.region;
                // A door's lower half with a free tile before it on either side,
                // nearest the well.
                for (int32_t x = well.x - 30; x <= well.x + 30; ++x) {
                    for (int32_t z = well.z - 30; z <= well.z + 30; ++z) {
                        for (int32_t y = 50; y < 100; ++y) {
                            if (region.getTile(x, y, z) != Tile::woodDoor->id ||
                                (region.getData(x, y, z) & 8) != 0) {
                                continue;
                            }
                            const int32_t distance =
                                (x - well.x) * (x - well.x) + (z - well.z) * (z - well.z);
                            if (nearest >= 0 && distance >= nearest) {
                                continue;
                            }
                            // Two tiles off the door, facing it.
                            const struct {
                                int32_t dx;
                                int32_t dz;
                                float yaw;
                            } sides[] = {{0, -2, 0.0f}, {0, 2, 180.0f}, {-2, 0, -90.0f}, {2, 0, 90.0f}};
                            for (const auto& side : sides) {
                                const int32_t fx = x + side.dx;
                                const int32_t fz = z + side.dz;
                                const int32_t mx = x + side.dx / 2;
                                const int32_t mz = z + side.dz / 2;
                                // Outside, under the open sky, where the
                                // villagers within do not stand in the way.
                                const bool free =
                                    region.getTile(fx, y, fz) == 0 && region.getTile(fx, y + 1, fz) == 0 &&
                                    region.getTile(mx, y, mz) == 0 && region.getTile(mx, y + 1, mz) == 0 &&
                                    region.getMaterial(fx, y - 1, fz).solid &&
                                    region.getHeightmap(fx, fz) <= y && region.getHeightmap(mx, mz) <= y;
                                if (free) {
                                    nearest = distance;
                                    door = TilePos(x, y, z);
                                    feet = Feet{Vec3(fx + 0.5f, static_cast<float>(y), fz + 0.5f), side.yaw};
                                    break;
                                }
                            }
                        }
                    }
                }
            }
            EXPECT_GE(nearest, 0) << "no door to stand before in the villages nearest the spawn, the last at "
                                  << well.x << ", " << well.z;
            before = villagersAround(*level.getDimension(0));
            EXPECT_FALSE(before.empty());
            return feet;
        },
        [] { return ItemInstance(*Tile::torch, 1); }));

    std::unique_ptr<KubrinProcess> game = openScene();
    // The door before her fills the middle of the view, still; its lower
    // half is drawn (before the chunks around her are, the view below the
    // horizon is black, and as still).
    Picture last;
    const Picture closed = waitForPicture(*game, "1-before-the-door", [&](const Picture& p) {
        const bool still = !last.empty() && changedMiddle(last, p) < 0.001;
        last = p;
        return still && p.share(isHeart, 0, 0, p.width, p.height) > 0.002 &&
               p.share(isUnlit, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 3 / 4) < 0.1;
    });
    // Open, it swings aside: the middle of the view shows what was behind.
    // (A villager walking by may take a click: it is clicked again then.)
    auto clicked = std::chrono::steady_clock::now() - std::chrono::seconds(10);
    waitForPicture(*game, "2-the-door-open", [&](const Picture& p) {
        if (changedMiddle(closed, p) > 0.2) {
            return true;
        }
        if (std::chrono::steady_clock::now() - clicked > std::chrono::seconds(4)) {
            screen->click(3);
            clicked = std::chrono::steady_clock::now();
        }
        return false;
    });
    quitSaving(*game);

    // The door is open in the saved world; villagers stand elsewhere than
    // where they were.
    {
        HeadlessTestWorld world(storage.path,
                                {.worldName = kWorld, .gameType = 0, .generator = GeneratorType::Infinite});
        ASSERT_EQ(world.open(), "");
        HeadlessHost& host = world.host;
        ServerLevel& level = *host.getLevel();
        Player& reader = level.addPlayer(TestPlayer::make(level, "Reader", 8, false));
        loadAround(host, reader, door, 8);
        EXPECT_NE(reader.region->getData(door.x, door.y, door.z) & 4, 0) << "the door is shut";
        ASSERT_TRUE(host.close().isOk());
    }
    const Villagers after = savedVillagers(storage.path, well);
    int32_t walked = 0;
    for (const auto& [id, at] : after) {
        const auto it = before.find(id);
        walked += it != before.end() && it->second.distanceToSqr(at) > 1.0f ? 1 : 0;
    }
    EXPECT_GE(walked, 1) << before.size() << " villagers before, " << after.size() << " after";
}

namespace {

// Pale, water-coloured light: the fog under water by day.
bool isPaleWater(uint8_t r, uint8_t g, uint8_t b) {
    return b > 110 && g > 90 && r + 20 < g;
}

// The air bubbles of the status rows.
bool isBubble(uint8_t r, uint8_t, uint8_t b) {
    return b > 170 && b > r + 50;
}

bool isButton(uint8_t r, uint8_t g, uint8_t b) {
    return r > 55 && r < 120 && std::abs(r - g) < 10 && b > r + 5 && b < r + 30;
}

} // namespace

// At midnight in a flat world, the player stands at the edge of a deep pool,
// her health low. She walks in and sinks: the fog around her is the water's
// colour dimmed by the night. She drowns, and respawns at the spawn, out of
// the water: the night around her has no water-coloured void beyond the
// ground.
TEST_F(RealWorldTripsTest, UnderWaterAtNightAndAfterDrowning) {
    ASSERT_NO_FATAL_FAILURE(makeWorld(
        storage.path, GeneratorType::Flat, 18000,
        [&](HeadlessHost& host, ServerLevel& level, Player& player) {
            const TilePos spawn = level.getLevelData().spawn;
            const TilePos edge(spawn.x + 12, 4, spawn.z);
            loadAround(host, player, edge, 16);
            TileSource& region = *player.region;
            const int32_t ground = region.getHeightmap(edge.x, edge.z);
            // Three deep, down to the bedrock, from a tile ahead of her.
            for (int32_t x = edge.x - 2; x <= edge.x + 2; ++x) {
                for (int32_t z = edge.z + 1; z <= edge.z + 5; ++z) {
                    for (int32_t y = ground - 3; y < ground; ++y) {
                        region.setTile(x, y, z, Tile::stillWater->id, 3);
                    }
                }
            }
            player.getAttribute(SharedAttributes::health).setCurrentValue(4.0f);
            return Feet{Vec3(edge.x + 0.5f, static_cast<float>(ground), edge.z + 0.5f), 0.0f};
        },
        [] { return ItemInstance(*Tile::torch, 1); }));

    std::unique_ptr<KubrinProcess> game = openScene();
    waitForPicture(*game, "1-at-the-pool",
                   [](const Picture& p) { return p.share(isHeart, 0, 0, p.width, p.height) > 0.001; });
    hold(XK_w, 700);
    // Under water: the air bubbles over the food row.
    const Picture under = waitForPicture(*game, "2-under-water-at-night", [](const Picture& p) {
        return p.share(isBubble, p.width / 2, p.height * 7 / 10, p.width * 17 / 20, p.height * 4 / 5) > 0.01;
    });
    EXPECT_LT(under.share(isPaleWater, 0, 0, under.width, under.height * 7 / 10), 0.05)
        << "the night's water fog is pale";

    // Drowned: the death screen's respawn button, once it shows.
    waitForPicture(*game, "3-drowned", [](const Picture& p) {
        return p.share(isButton, 190, 245, 390, 295) > 0.3 && p.share(isWhite, 190, 245, 390, 295) > 0.01;
    });
    clickAt(290, 270);
    waitForPicture(*game, "4-respawned", [](const Picture& p) {
        return p.share(isHeart, 0, 0, p.width, p.height) > 0.002 &&
               p.share(isButton, 190, 245, 390, 295) < 0.1;
    });
    // A few frames on, the view settled out of the water.
    const Picture settled = waitForPicture(*game, "5-the-night-at-the-spawn", [&](const Picture& p) {
        return p.share(isHeart, 0, 0, p.width, p.height) > 0.002;
    });
    EXPECT_LT(settled.share(isPaleWater, 0, 0, settled.width, settled.height * 3 / 4), 0.01)
        << "a water-coloured void after the respawn";
    quitSaving(*game);
}
