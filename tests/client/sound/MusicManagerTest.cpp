#include "client/sound/MusicManager.h"

#include "world/level/SoundPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays music as long as the test says; writes down the requests.
class MusicPlayer : public SoundPlayer {
public:
    void play(const std::string&, float, float, float, float, float) override {}
    void playMusic(const std::string& name) override {
        log.push_back("play " + name);
        playing = name;
    }
    bool isPlayingMusic(const std::string& name) const override { return name == playing; }
    void fadeOutMusic() override { ++fades; }

    std::vector<std::string> log;
    std::string playing;
    int32_t fades = 0;
};

class MusicManagerTest : public testing::Test {
protected:
    // Ticks with `entry` until a track starts; the number of ticks, or -1
    // when none starts within `limit`.
    int32_t ticksToStart(const std::string& entry, int32_t limit) {
        const size_t before = sounds.log.size();
        for (int32_t tick = 1; tick <= limit; ++tick) {
            music.tick(entry);
            if (sounds.log.size() != before) {
                return tick;
            }
        }
        return -1;
    }

    MusicPlayer sounds;
    MusicManager music{sounds, 100, 12345};
};

TEST_F(MusicManagerTest, TheFirstTrackStartsOnThe101stFrameAndPlaysWithoutWaiting) {
    EXPECT_EQ(ticksToStart("music.menu", 200), 101);
    EXPECT_EQ(sounds.log, std::vector<std::string>{"play music.menu"});
    ASSERT_NE(music.getCurrent(), nullptr);
    EXPECT_EQ(music.getCurrent()->id, 0);
    EXPECT_EQ(music.wait, MusicManager::kPlaying);
    for (int i = 0; i < 1000; ++i) {
        music.tick("music.menu");
    }
    EXPECT_EQ(sounds.log.size(), 1u);
    EXPECT_EQ(sounds.fades, 0);
}

TEST_F(MusicManagerTest, AfterATrackEndsTheNextWaitsForItsSituationsRange) {
    struct Case {
        const char* entry;
        int32_t minWait;
        int32_t maxWait;
    };
    const Case cases[] = {{"music.menu", 20, 600},
                          {"music.game", 12000, 24000},
                          {"music.game.creative", 1200, 3600},
                          {"music.game.nether", 1200, 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        MusicManager manager(sounds, 0, 7);
        manager.tick(c.entry);
        ASSERT_EQ(sounds.playing, c.entry);
        for (int round = 0; round < 20; ++round) {
            sounds.playing.clear();
            const size_t before = sounds.log.size();
            int32_t ticks = 0;
            do {
                manager.tick(c.entry);
                ++ticks;
            } while (sounds.log.size() == before && ticks < 30000);
            // The tick that sees the end draws the wait w; w more ticks
            // count it down and the next starts the track.
            EXPECT_GE(ticks - 1, c.minWait);
            EXPECT_LE(ticks - 1, c.maxWait);
        }
    }
    EXPECT_EQ(sounds.fades, 0);
}

TEST_F(MusicManagerTest, AChangeFadesTheTrackOutAndTheNewOneFollowsWithinHalfItsMinimum) {
    ASSERT_EQ(ticksToStart("music.game", 200), 101);
    // While the old track plays the fade is asked for on every frame.
    for (int i = 0; i < 5; ++i) {
        music.tick("music.menu");
    }
    EXPECT_EQ(sounds.fades, 5);
    EXPECT_EQ(sounds.log.size(), 1u);
    EXPECT_GE(music.wait, 0);
    EXPECT_LE(music.wait, 10);

    // The fade has stopped it: the menu track starts 0 to 10 frames later.
    sounds.playing.clear();
    const int32_t ticks = ticksToStart("music.menu", 100);
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, 11);
    EXPECT_EQ(sounds.log.back(), "play music.menu");
}

TEST_F(MusicManagerTest, GoingBackBeforeTheFadeEndsStillStopsTheTrackAndKeepsTheShortWait) {
    ASSERT_EQ(ticksToStart("music.game", 200), 101);
    music.tick("music.game.nether");
    const int32_t netherWait = music.wait;
    EXPECT_LE(netherWait, 600);
    // Back in the game: no fade is asked for, the running one goes on.
    music.tick("music.game");
    EXPECT_EQ(sounds.fades, 1);
    EXPECT_EQ(music.wait, netherWait);
    sounds.playing.clear();
    // The smaller of the nether's short wait and the game's long one.
    const int32_t ticks = ticksToStart("music.game", 1000);
    EXPECT_EQ(ticks, netherWait + 1);
}

TEST_F(MusicManagerTest, AnEventThatCannotPlayIsRetriedAfterTheUsualWait) {
    MusicManager manager(sounds, 0, 3);
    sounds.log.clear();
    manager.tick("music.menu");
    sounds.playing.clear(); // it never played
    manager.tick("music.menu");
    EXPECT_EQ(manager.getCurrent(), nullptr);
    EXPECT_GE(manager.wait, 19);
    EXPECT_LE(manager.wait, 599);
    // Texts that are not music entries change nothing.
    const int32_t wait = manager.wait;
    manager.tick("music.unknown");
    EXPECT_EQ(manager.wait, wait);
}

} // namespace
