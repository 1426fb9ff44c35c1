/*
 * Holds LevelData to its saved forms: the compound tag it writes and loads, the old bit stream it
 * can still read, and the values a new world starts with. Everything happens in memory, and each
 * test builds its own objects. The save test loads its own tag into a second object, so both
 * directions answer to the same numbers. The other tests feed load hand-made tags, and loadOld
 * whole and cut payloads, to fix the defaults, the fallbacks and what must stay untouched.
 */
#include "world/level/storage/LevelData.h"

#include "support/LevelDatFixtures.h"

#include "nbt/IntTag.h"
#include "nbt/StringTag.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(LevelDataTest, SavesEveryKeyButPlayerWithItsType) {
    LevelData data;
    data.levelName = "My World";
    data.seed = -1;
    data.worldStartCount = -1;
    data.time = -5;
    // This 7 must not reach the tag: save puts the current time there, which the before and after
    // bounds check.
    data.lastPlayed = 7;
    // Needs more than 32 bits: cut to an int, this tick would come back as 0.
    data.currentTick = 1LL << 40;
    // Gives save a player it could write; a "Player" key would raise the entry count from 24 to
    // 25.
    data.playerTag.putInt("x", 1);

    CompoundTag tag;
    // The clock is read on both sides of save, so a second that ticks over in between does not
    // fail the test.
    const int64_t before = std::time(nullptr);
    data.save(tag);
    const int64_t after = std::time(nullptr);

    const struct {
        const char* key;
        uint8_t type;
    } keys[] = {
        {"RandomSeed", Tag::Int64},
        {"GameType", Tag::Int},
        {"SpawnX", Tag::Int},
        {"SpawnY", Tag::Int},
        {"SpawnZ", Tag::Int},
        {"Time", Tag::Int64},
        {"LastPlayed", Tag::Int64},
        {"LevelName", Tag::String},
        {"StorageVersion", Tag::Int},
        {"Platform", Tag::Int},
        {"spawnMobs", Tag::Byte},
        {"Generator", Tag::Int},
        {"LimitedWorldOriginX", Tag::Int},
        {"LimitedWorldOriginY", Tag::Int},
        {"LimitedWorldOriginZ", Tag::Int},
        {"DayCycleStopTime", Tag::Int},
        {"worldStartCount", Tag::Int64},
        {"currentTick", Tag::Int64},
        {"rainLevel", Tag::Float},
        {"rainTime", Tag::Int},
        {"lightningLevel", Tag::Float},
        {"lightningTime", Tag::Int},
        {"hasBeenLoadedInCreative", Tag::Byte},
        {"SaveMarker", Tag::Int64},
    };
    for (const auto& k : keys) {
        EXPECT_TRUE(tag.contains(k.key, k.type)) << k.key;
    }
    // The loop shows that the 24 listed keys are present, the count that there is no 25th. A key
    // added to save needs a row in the table and a new number here.
    EXPECT_EQ(tag.toString(), "24 entries"); // nothing else, so no "Player"

    // Unsigned 32-bit values for the seed and the start count, the time
    // sign-extended, the time of writing as "LastPlayed".
    EXPECT_EQ(tag.getInt64("RandomSeed"), 4294967295LL);
    EXPECT_EQ(tag.getInt64("worldStartCount"), 4294967295LL);
    EXPECT_EQ(tag.getInt64("Time"), -5);
    EXPECT_GE(tag.getInt64("LastPlayed"), before);
    EXPECT_LE(tag.getInt64("LastPlayed"), after);
    EXPECT_EQ(tag.getInt("Platform"), 2);

    // Loading narrows the widened values again: 4294967295 taken to 32 bits is -1. Storage version
    // 4 and the infinite generator were never set above; they are what a new LevelData holds. Load
    // gives 0 and Limited when those keys are missing, so these checks also prove that the keys
    // were read.
    LevelData back;
    back.load(tag);
    EXPECT_EQ(back.seed, -1);
    EXPECT_EQ(back.worldStartCount, -1);
    EXPECT_EQ(back.time, -5);
    EXPECT_EQ(back.currentTick, 1LL << 40);
    EXPECT_EQ(back.levelName, "My World");
    EXPECT_EQ(back.storageVersion, 4);
    EXPECT_EQ(back.generator, GeneratorType::Infinite);
    EXPECT_EQ(back.limitedWorldOrigin, LevelSettings::UNSET_POS);
}

// An empty tag does not leave a LevelData as constructed: storageVersion goes from 4 to 0 and
// generator from Infinite to Limited. Code that relies on the constructor's values must not load a
// tag without these keys.
TEST(LevelDataTest, MissingKeysGiveTheirDefaults) {
    LevelData data;
    data.load(CompoundTag());
    EXPECT_EQ(data.seed, 0);
    EXPECT_EQ(data.gameType, 0);
    EXPECT_EQ(data.spawn, TilePos(0, 0, 0));
    EXPECT_EQ(data.storageVersion, 0);
    EXPECT_EQ(data.generator, GeneratorType::Limited);
    EXPECT_EQ(data.limitedWorldOrigin, TilePos(128, 64, 128));
    EXPECT_EQ(data.dayCycleStopTime, -1);
    EXPECT_EQ(data.worldStartCount, -1);
    EXPECT_EQ(data.rainLevel, 0.0f);
    EXPECT_EQ(data.rainTime, 38400);
    EXPECT_EQ(data.lightningTime, 76800);
    EXPECT_TRUE(data.spawnMobs); // survival
    EXPECT_FALSE(data.hasBeenLoadedInCreative);
}

TEST(LevelDataTest, LoadRules) {
    // The lambdas capture nothing, as they must to convert to plain function pointers, so a case
    // can only work on the tag or data it is given.
    struct Case {
        const char* what;
        void (*fill)(CompoundTag&);
        void (*check)(const LevelData&);
    };
    const Case cases[] = {
        {"creative without spawnMobs", [](CompoundTag& t) { t.putInt("GameType", 1); },
         [](const LevelData& d) { EXPECT_FALSE(d.spawnMobs); }},
        {"creative with spawnMobs",
         [](CompoundTag& t) {
             t.putInt("GameType", 1);
             // A 2 rather than a 1 shows that a non-zero byte other than 1 also counts as on.
             t.putByte("spawnMobs", 2);
         },
         [](const LevelData& d) { EXPECT_TRUE(d.spawnMobs); }},
        {"survival with spawnMobs off",
         [](CompoundTag& t) {
             t.putInt("GameType", 0);
             // The stored byte decides in creative only: in survival mobs spawn even though it
             // says 0.
             t.putByte("spawnMobs", 0);
         },
         [](const LevelData& d) { EXPECT_TRUE(d.spawnMobs); }},
        {"mistyped DayCycleStopTime reads as 0", [](CompoundTag& t) { t.putString("DayCycleStopTime", "x"); },
         [](const LevelData& d) { EXPECT_EQ(d.dayCycleStopTime, 0); }},
        {"mistyped worldStartCount reads as 0", [](CompoundTag& t) { t.putInt("worldStartCount", 3); },
         [](const LevelData& d) { EXPECT_EQ(d.worldStartCount, 0); }},
        {"unknown generator loads as infinite", [](CompoundTag& t) { t.putInt("Generator", 7); },
         [](const LevelData& d) { EXPECT_EQ(d.generator, GeneratorType::Infinite); }},
        {"negative generator loads as infinite", [](CompoundTag& t) { t.putInt("Generator", -1); },
         [](const LevelData& d) { EXPECT_EQ(d.generator, GeneratorType::Infinite); }},
        {"flat generator", [](CompoundTag& t) { t.putInt("Generator", 2); },
         [](const LevelData& d) { EXPECT_EQ(d.generator, GeneratorType::Flat); }},
        {"weather read together",
         [](CompoundTag& t) {
             t.putFloat("rainLevel", 0.5f);
             t.putInt("lightningTime", 9);
         },
         [](const LevelData& d) {
             EXPECT_EQ(d.rainLevel, 0.5f);
             // The weather defaults hold only when the weather is missing altogether. With
             // rainLevel there, the missing rainTime reads as 0, not as the 38400 an empty tag
             // gives.
             EXPECT_EQ(d.rainTime, 0);
             EXPECT_EQ(d.lightningTime, 9);
         }},
        {"origin read when X is there",
         [](CompoundTag& t) {
             // X alone decides between the stored origin and the default (128, 64, 128). Y is left
             // out on purpose: it must read as 0, not as the default's 64.
             t.putInt("LimitedWorldOriginX", 5);
             t.putInt("LimitedWorldOriginZ", 6);
         },
         [](const LevelData& d) { EXPECT_EQ(d.limitedWorldOrigin, TilePos(5, 0, 6)); }},
        {"seed and time taken to 32 bits",
         [](CompoundTag& t) {
             // Only the low 32 bits count: 0x100000002 leaves 2, and 0x1FFFFFFFF leaves 32 set
             // bits, which is -1 as a signed number.
             t.putInt64("RandomSeed", 0x100000002LL);
             t.putInt64("Time", 0x1FFFFFFFFLL);
         },
         [](const LevelData& d) {
             EXPECT_EQ(d.seed, 2);
             EXPECT_EQ(d.time, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompoundTag tag;
        c.fill(tag);
        LevelData data;
        data.load(tag);
        c.check(data);
    }
}

TEST(LevelDataTest, CopiesThePlayerCompoundOnlyWhenItIsOne) {
    auto player = std::make_unique<CompoundTag>();
    player->putInt("Health", 20);
    CompoundTag tag;
    tag.putCompound("Player", std::move(player));
    LevelData data;
    data.load(tag);
    EXPECT_EQ(data.playerTag.getInt("Health"), 20);

    CompoundTag notCompound;
    notCompound.putInt("Player", 1);
    // Loads into the same object again, so the 20 can only be left from the first load: a "Player"
    // of another type neither replaces nor clears it.
    data.load(notCompound);
    EXPECT_EQ(data.playerTag.getInt("Health"), 20); // kept

    const LevelData copy = data;
    EXPECT_EQ(copy.playerTag.getInt("Health"), 20);
}

TEST(LevelDataTest, NewWorldFromSettings) {
    LevelSettings settings;
    settings.seed = 1234;
    settings.gameType = 0;
    // The last argument is true while the game type is 0, which shows that hasBeenLoadedInCreative
    // follows the argument and not the game type.
    const LevelData survival(settings, "New", GeneratorType::Limited, TilePos(10, 70, -20), true);
    EXPECT_EQ(survival.levelName, "New");
    EXPECT_EQ(survival.seed, 1234);
    EXPECT_EQ(survival.gameType, 0);
    EXPECT_TRUE(survival.spawnMobs);
    EXPECT_EQ(survival.generator, GeneratorType::Limited);
    EXPECT_EQ(survival.spawn, TilePos(10, 70, -20));
    EXPECT_EQ(survival.limitedWorldOrigin, TilePos(10, 70, -20));
    EXPECT_EQ(survival.rainTime, 38400);
    EXPECT_EQ(survival.lightningTime, 76800);
    EXPECT_EQ(survival.storageVersion, 4);
    EXPECT_TRUE(survival.hasBeenLoadedInCreative);

    settings.gameType = 1;
    const LevelData creative(settings, "New", GeneratorType::Infinite, std::nullopt, false);
    EXPECT_FALSE(creative.spawnMobs);
    EXPECT_EQ(creative.limitedWorldOrigin, creative.spawn); // the biome source's spawn
}

TEST(LevelDataTest, ReadsTheOldBitStreamForm) {
    OldLevelDat old;
    old.seed = -7;
    old.spawnX = 1;
    old.spawnY = 2;
    old.spawnZ = 3;
    old.time = 4000;
    old.lastPlayed = 0x123456789LL;
    old.name = "Old World";
    // The old form comes with or without the creative flag; without it, hasBeenLoadedInCreative
    // must be false.
    for (const std::optional<bool> creative : {std::optional<bool>(), std::optional<bool>(true)}) {
        old.creative = creative;
        const std::string payload = old.payload();
        // The last argument tells the stream not to copy the bytes, so payload must outlive it.
        RakNet::BitStream stream(reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                                 false);
        LevelData data;
        // Set by hand, so that the check below does not lean on the constructor's default.
        data.gameType = 0;
        ASSERT_TRUE(data.loadOld(stream));
        EXPECT_EQ(data.seed, -7);
        EXPECT_EQ(data.spawn, TilePos(1, 2, 3));
        EXPECT_EQ(data.time, 4000);
        EXPECT_EQ(data.lastPlayed, 0x123456789LL);
        EXPECT_EQ(data.levelName, "Old World");
        EXPECT_EQ(data.hasBeenLoadedInCreative, creative.has_value());
        EXPECT_EQ(data.storageVersion, 1);
        EXPECT_EQ(data.gameType, 0); // left as it was
    }

    // Cut inside the numbers and inside the name: nothing changes.
    old.creative.reset();
    const std::string payload = old.payload();
    for (const size_t cut : {size_t(0), size_t(10), payload.size() - 1}) {
        SCOPED_TRACE(cut);
        RakNet::BitStream stream(reinterpret_cast<const unsigned char*>(payload.data()), cut, false);
        LevelData data;
        EXPECT_FALSE(data.loadOld(stream));
        EXPECT_EQ(data.seed, 0);
        // Still 4, not the 1 of a finished read: loadOld may change fields only once the whole
        // payload has been read.
        EXPECT_EQ(data.storageVersion, 4);
        EXPECT_EQ(data.levelName, "");
    }
}
