// Power cuts while a world saves through DBStorage: session after session
// writes records, players and level.dat, and the power goes at a random
// operation (or after the storage closed). After the crash the world must
// open, and hold for every record, player and setting a value that was
// written, no older than the last one known durable: everything of a
// session that closed, and level.dat from a write that reported success.

#include "world/level/storage/DBStorage.h"

#include "support/FaultInjectionEnv.h"
#include "support/TempFolder.h"

#include "nbt/CompoundTag.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>

using Crash = FaultInjectionEnv::Crash;

namespace {

constexpr int kSessions = 40;
constexpr int kRecords = 8;
// Opening, the session's writes and closing take about this many
// operations; cuts fall anywhere in them or after.
constexpr uint64_t kOperationsPerSession = 75;

std::string keyOf(int i) {
    return "record" + std::to_string(i);
}

std::string valueOf(int i, int session) {
    std::string value = std::to_string(session) + ":";
    for (int j = 0; j < 200 + 131 * i; ++j) {
        value.push_back(static_cast<char>('a' + (i * 3 + j / 5 + session) % 23));
    }
    return value;
}

LevelData settingsOf(int session) {
    LevelData data;
    data.levelName = "Session " + std::to_string(session);
    data.seed = session;
    return data;
}

// The session whose value a key holds, -1 when it has none, -2 when the
// value is not one that was written.
int sessionOf(const std::string& value, int i) {
    if (value.empty()) {
        return -1;
    }
    const int session = std::stoi(value);
    return value == valueOf(i, session) ? session : -2;
}

std::array<int, kRecords> filled(int value) {
    std::array<int, kRecords> values;
    values.fill(value);
    return values;
}

class SavingWorld {
public:
    explicit SavingWorld(uint32_t seed) : random(seed) {}

    void session(Crash crash) {
        const int now = ++sessions;
        const uint64_t cutAt = 1 + random() % kOperationsPerSession;
        SCOPED_TRACE(testing::Message()
                     << "session " << now << ", cut at operation " << cutAt << ", crash " << int(crash));
        bool closed = false;
        {
            FaultInjectionEnv env;
            env.cutPowerAt(cutAt);
            {
                DBStorage storage("w", world.path, env);
                if (storage.getState().state == LevelStorageState::Ok) {
                    for (int i = 0; i < kRecords; ++i) {
                        if (random() % 3 != 0) {
                            storage.saveData(keyOf(i), valueOf(i, now));
                            written[i] = now;
                        }
                    }
                    CompoundTag player;
                    player.putInt("Session", now);
                    storage.savePlayerTag("", &player);
                    playerWritten = now;
                    if (storage.saveLevelData(settingsOf(now))) {
                        levelDatDurable = now;
                    }
                }
            }
            closed = !env.isPowerOut();
            env.cutPower();
            env.restart(crash, static_cast<uint32_t>(random()));
        }
        if (closed) {
            durable = written;
            playerDurable = playerWritten;
            levelDatDurable = now;
        }

        FaultInjectionEnv env;
        auto storage = std::make_unique<DBStorage>("w", world.path, env);
        if (storage->getState().message.find("are missing, but its database holds records") !=
            std::string::npos) {
            // Records whose settings never became durable: refused, not taken
            // for a new world; with settings put back the world opens.
            EXPECT_EQ(levelDatDurable, 0);
            storage.reset();
            ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, settingsOf(0), env).isOk());
            storage = std::make_unique<DBStorage>("w", world.path, env);
        }
        if (storage->getState().state != LevelStorageState::Ok) {
            // A failed open repairs the database, which opens next time.
            storage = std::make_unique<DBStorage>("w", world.path, env);
        }
        ASSERT_EQ(storage->getState().state, LevelStorageState::Ok) << storage->getState().message;
        for (int i = 0; i < kRecords; ++i) {
            const int found = sessionOf(storage->loadData(keyOf(i)), i);
            EXPECT_GE(found, durable[i]) << keyOf(i) << " lost its last durable value (-2: garbled)";
            EXPECT_LE(found, written[i]) << keyOf(i);
            // What survived is durable from now on: the open that found it
            // wrote it to a table.
            durable[i] = written[i] = found;
        }
        const std::unique_ptr<CompoundTag> player = storage->loadPlayerData("");
        const int playerFound = player != nullptr ? player->getInt("Session") : -1;
        EXPECT_GE(playerFound, playerDurable);
        EXPECT_LE(playerFound, playerWritten);
        playerDurable = playerWritten = playerFound;

        LevelData settings;
        if (levelDatDurable > 0) {
            ASSERT_TRUE(storage->loadLevelData(settings));
            EXPECT_GE(settings.seed, levelDatDurable);
            EXPECT_LE(settings.seed, now);
            EXPECT_EQ(settings.levelName, "Session " + std::to_string(settings.seed));
            levelDatDurable = settings.seed;
        }
    }

    std::mt19937 random;
    TempFolder world;
    int sessions = 0;
    // By record: the session of the last value written, and of the last
    // one known durable; -1 for none.
    std::array<int, kRecords> written = filled(-1);
    std::array<int, kRecords> durable = filled(-1);
    int playerWritten = -1;
    int playerDurable = -1;
    int levelDatDurable = 0;
};

} // namespace

class DBStoragePowerCutTest : public testing::TestWithParam<uint32_t> {};

TEST_P(DBStoragePowerCutTest, KeepsWhatWasDurableAndNothingGarbled) {
    SavingWorld world(GetParam());
    const Crash crashes[] = {Crash::LoseUnsynced, Crash::LoseSomeUnsynced, Crash::LoseSomeUnsynced,
                             Crash::TearLastWrite};
    for (int session = 0; session < kSessions && !HasFailure(); ++session) {
        world.session(crashes[world.random() % 4]);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DBStoragePowerCutTest, testing::Values(1u, 2u, 3u));
