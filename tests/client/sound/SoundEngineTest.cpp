/*
 * Drives a SoundEngine against a back end that records requests instead of playing them, then
 * compares the records with what the engine should have asked for. The fixture puts the
 * definitions into a test platform and sets both volumes to 1; make() builds the engine, which
 * reads the definitions then, so a test that changes them does so first. The options stay shared
 * with the running engine, and a later change of the music volume reaches the back end through its
 * listener.
 */
#include "client/sound/SoundEngine.h"

#include "Audio/SoundSystem.h"
#include "client/Options.h"
#include "support/TestAppPlatform.h"
#include "support/TestEntity.h"
#include "support/TestLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A back end that writes down what the engine asks of it.
class RecordingSoundSystem : public SoundSystem {
public:
    // The defaulted operator== compares all four members, so a whole vector of loads can be
    // checked at once.
    struct Load {
        std::string name;
        bool stream;
        bool positional;
        float minDistance;
        bool operator==(const Load&) const = default;
    };
    struct Play {
        std::string name;
        float x, y, z, volume, pitch;
    };

    // Start, stop, mute and music requests share one log, so their order can be checked; loads,
    // plays and volumes have their own lists and leave log.back() alone.
    void init() override { log.push_back("init " + soundDir + " " + streamDir); }
    void destroy() override { log.push_back("destroy"); }
    void mute(bool on) override { log.push_back(on ? "mute" : "unmute"); }
    void setListenerYaw(float yaw) override { listenerYaw = yaw; }
    void setListenerPos(float x, float y, float z) override { listenerPos = {x, y, z}; }
    void setListenerVelocity(float x, float y, float z) override { listenerVelocity = {x, y, z}; }
    void setMusicVolume(float volume) override { musicVolumes.push_back(volume); }
    void load(const std::string& name, bool stream, bool positional, float minDistance) override {
        loads.push_back({name, stream, positional, minDistance});
    }
    void play(const std::string& name, float x, float y, float z, float volume, float pitch) override {
        plays.push_back({name, x, y, z, volume, pitch});
    }
    void playMusic(const std::string& musicName, const std::string& soundName) override {
        log.push_back("music " + musicName + " " + soundName);
    }
    bool isPlayingMusic(const std::string& musicName) const override { return musicName == playing; }
    void stopMusic() override { log.push_back("stop music"); }
    void update() override { ++updates; }

    std::vector<std::string> log;
    std::vector<Load> loads;
    std::vector<Play> plays;
    std::vector<float> musicVolumes;
    // No test expects -1 here, so a listener that was never set can't pass for one at the origin.
    std::array<float, 3> listenerPos{-1.0f, -1.0f, -1.0f};
    std::array<float, 3> listenerVelocity{-1.0f, -1.0f, -1.0f};
    float listenerYaw = -1.0f;
    std::string playing;
    int32_t updates = 0;
};

// random.explode names the same file twice, so the played name is known whichever entry is picked.
// step.stone gives its distance as the integer 4, which the load test expects to arrive as 0,
// while 8.0 is kept.
constexpr const char* kDefinitions = R"({
    "random.click": {"category": "ui", "sounds": ["random/click"]},
    "random.explode": {"category": "block", "min_distance": 8.0, "sounds": ["random/explode1", "random/explode1"]},
    "music.menu": {"category": "music", "sounds": [{"name": "music/calm1", "stream": true}]},
    "step.stone": {"category": "block", "min_distance": 4, "sounds": ["step/stone1"]}
})";

class SoundEngineTest : public testing::Test {
protected:
    SoundEngineTest() : platform("/assets/") {
        platform.files["sounds/sounds.json"] = kDefinitions;
        platform.filesOnly = true;
        options.setFloat(&Options::Option::music, 1.0f);
        options.setFloat(&Options::Option::sound, 1.0f);
    }

    // Keeps a raw pointer to the back end before the engine takes ownership; it is valid only as
    // long as that engine. On a second call the new engine is built before the old one is
    // destroyed.
    SoundEngine& make() {
        auto backEnd = std::make_unique<RecordingSoundSystem>();
        sounds = backEnd.get();
        engine = std::make_unique<SoundEngine>(options, std::move(backEnd));
        return *engine;
    }

    // Members are destroyed in reverse order, so the engine goes first, while the options it
    // listens to still exist.
    TestAppPlatform platform;
    Options options;
    RecordingSoundSystem* sounds = nullptr;
    std::unique_ptr<SoundEngine> engine;
};

TEST_F(SoundEngineTest, StartsTheBackEndOnTheSoundsFolderAndLoadsEveryEntry) {
    make();
    ASSERT_FALSE(sounds->log.empty());
    EXPECT_EQ(sounds->log.front(), "init /assets/sounds/ /assets/sounds/");
    // One load per entry (the back end keeps the first of a name); "ui"
    // drops the position, only a real minimum distance counts.
    std::vector<RecordingSoundSystem::Load> expected = {
        {"music/calm1", true, true, 0.0f},      {"random/click", false, false, 0.0f},
        {"random/explode1", false, true, 8.0f}, {"random/explode1", false, true, 8.0f},
        {"step/stone1", false, true, 0.0f},
    };
    std::vector<RecordingSoundSystem::Load> loads = sounds->loads;
    // Sorting by name frees the check from the order in which events are loaded.
    const auto byName = [](const auto& a, const auto& b) { return a.name < b.name; };
    std::stable_sort(loads.begin(), loads.end(), byName);
    EXPECT_EQ(loads, expected);
}

TEST_F(SoundEngineTest, MissingOrBrokenDefinitionsLeaveAWorkingEngineThatPlaysNothing) {
    for (const char* text : {"", "{ not json"}) {
        SCOPED_TRACE(text);
        platform.files["sounds/sounds.json"] = text;
        // A new engine and back end for each text, so the lists start empty and one update counts
        // as 1.
        make();
        engine->play("random.click", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
        engine->playMusic("music.menu");
        engine->update(nullptr, 0.0f);
        EXPECT_TRUE(sounds->loads.empty());
        EXPECT_TRUE(sounds->plays.empty());
        EXPECT_EQ(sounds->updates, 1);
    }
}

TEST_F(SoundEngineTest, ScalesByTheSoundVolumeClampsAtOneAndDropsSilence) {
    struct Case {
        float volume;
        float soundOption;
        std::optional<float> played;
    };
    // The played volume is the product capped at 1: 0.5 x 0.8 gives 0.4, while 2.0 x 0.8 = 1.6
    // becomes 1. An empty optional marks a product of zero or less, for which no request may reach
    // the back end.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f}, {0.5f, 0.8f, 0.4f}, {2.0f, 0.8f, 1.0f}, {4.0f, 1.0f, 1.0f},
        {1.0f, 0.0f, {}},   {0.0f, 1.0f, {}},   {-1.0f, 1.0f, {}},  {1.0f, -0.5f, {}},
    };
    make();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " x " << c.soundOption);
        sounds->plays.clear();
        options.setFloat(&Options::Option::sound, c.soundOption);
        engine->play("random.explode", 1.0f, 2.0f, 3.0f, c.volume, 0.7f);
        if (!c.played) {
            EXPECT_TRUE(sounds->plays.empty());
            continue;
        }
        ASSERT_EQ(sounds->plays.size(), 1u);
        const RecordingSoundSystem::Play& play = sounds->plays[0];
        EXPECT_EQ(play.name, "random/explode1");
        EXPECT_FLOAT_EQ(play.volume, *c.played);
        EXPECT_EQ(play.pitch, 0.7f);
        EXPECT_EQ(play.x, 1.0f);
        EXPECT_EQ(play.z, 3.0f);
    }

    // A sound volume of 0 leaves the music alone.
    options.setFloat(&Options::Option::sound, 0.0f);
    options.setFloat(&Options::Option::music, 0.6f);
    // Setting the option has already sent a volume; clearing it leaves only the one that playMusic
    // sends.
    sounds->musicVolumes.clear();
    engine->playMusic("music.menu");
    EXPECT_EQ(sounds->log.back(), "music music.menu music/calm1");
    EXPECT_EQ(sounds->musicVolumes, std::vector<float>{0.6f});
}

TEST_F(SoundEngineTest, UiSoundsPlayAtTheOriginAndUnknownEventsPlayNothing) {
    make();
    engine->playUI("random.click", 0.5f, 1.5f);
    ASSERT_EQ(sounds->plays.size(), 1u);
    EXPECT_EQ(sounds->plays[0].name, "random/click");
    EXPECT_EQ(sounds->plays[0].x, 0.0f);
    EXPECT_EQ(sounds->plays[0].y, 0.0f);
    EXPECT_EQ(sounds->plays[0].volume, 0.5f);
    EXPECT_EQ(sounds->plays[0].pitch, 1.5f);
    engine->playUI("random.unknown", 1.0f, 1.0f);
    engine->play("random.unknown", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    engine->playMusic("music.unknown");
    EXPECT_EQ(sounds->plays.size(), 1u);
    // rfind from position 0 matches only at the start. The last log entry is still the init, so
    // the unknown music asked for nothing.
    EXPECT_EQ(sounds->log.back().rfind("init", 0), 0u);
}

TEST_F(SoundEngineTest, MutingSilencesSoundsAndTheMasterGroupButStillStartsMusic) {
    make();
    engine->mute();
    EXPECT_TRUE(engine->isMuted());
    EXPECT_EQ(sounds->log.back(), "mute");
    // Muted sounds are dropped in the engine and never reach the back end, unlike the music
    // request below.
    engine->play("random.explode", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    engine->playUI("random.click", 1.0f, 1.0f);
    EXPECT_TRUE(sounds->plays.empty());
    engine->playMusic("music.menu");
    EXPECT_EQ(sounds->log.back(), "music music.menu music/calm1");
}

TEST_F(SoundEngineTest, TheMusicGroupFollowsTheMusicOptionWhileTheEngineLives) {
    make();
    options.setFloat(&Options::Option::music, 0.3f);
    // The single element also shows that building the engine sends no music volume by itself.
    EXPECT_EQ(sounds->musicVolumes, std::vector<float>{0.3f});
    // This destroys the back end too, so sounds must not be used from here on.
    engine.reset();
    // The engine is gone: its listener must be too.
    options.setFloat(&Options::Option::music, 0.4f);
}

TEST_F(SoundEngineTest, AFadeStopsTheMusicOnItsTwentiethUpdateAndIsNotRestarted) {
    make();
    // The second round reuses the engine, which shows that a finished fade leaves it ready for
    // another and that the steps scale with the option.
    for (float musicOption : {1.0f, 0.5f}) {
        SCOPED_TRACE(musicOption);
        options.setFloat(&Options::Option::music, musicOption);
        sounds->musicVolumes.clear();
        sounds->log.clear();
        engine->fadeOutMusic();
        for (int update = 1; update < 20; ++update) {
            engine->update(nullptr, 0.0f);
            // Asking again in mid-fade must not start over: a restart here would raise the volume
            // again and keep the fade running past update 20.
            if (update == 10) {
                engine->fadeOutMusic();
            }
        }
        // The ends fit steps of a twentieth: 0.95 of the option after the first update, 0.05 after
        // the nineteenth. With the option at 0.5 that is 0.475 down to 0.025.
        ASSERT_EQ(sounds->musicVolumes.size(), 19u);
        EXPECT_NEAR(sounds->musicVolumes.front(), 0.95f * musicOption, 1e-5f);
        EXPECT_NEAR(sounds->musicVolumes.back(), 0.05f * musicOption, 1e-5f);
        // Read from the back, a volume that never rises is in ascending order.
        EXPECT_TRUE(std::is_sorted(sounds->musicVolumes.rbegin(), sounds->musicVolumes.rend()));
        EXPECT_TRUE(sounds->log.empty());
        EXPECT_TRUE(engine->isFading());
        engine->update(nullptr, 0.0f);
        EXPECT_EQ(sounds->log, std::vector<std::string>{"stop music"});
        EXPECT_FALSE(engine->isFading());
        // One more update after the end must not stop the music a second time.
        engine->update(nullptr, 0.0f);
        EXPECT_EQ(sounds->log.size(), 1u);
    }
}

TEST_F(SoundEngineTest, TheListenerIsTheEntityBetweenItsLastTwoTicksOrTheOrigin) {
    make();
    TestLevel level;
    TestEntity entity(level);
    entity.posOld = Vec3(0.0f, 64.0f, 10.0f);
    entity.pos = Vec3(2.0f, 66.0f, 6.0f);
    entity.yRotO = 10.0f;
    entity.yRot = 30.0f;
    entity.motion = Vec3(0.5f, -0.25f, 0.0f);
    // A quarter of the way from the old tick to the new: yaw 10 + 0.25 x 20 = 15, x 0.5, y 64.5
    // and z 10 - 0.25 x 4 = 9. The motion is passed on unscaled.
    engine->update(&entity, 0.25f);
    EXPECT_FLOAT_EQ(sounds->listenerYaw, 15.0f);
    EXPECT_EQ(sounds->listenerPos, (std::array<float, 3>{0.5f, 64.5f, 9.0f}));
    EXPECT_EQ(sounds->listenerVelocity, (std::array<float, 3>{0.5f, -0.25f, 0.0f}));
    EXPECT_EQ(sounds->updates, 1);

    // The values from the entity are still recorded, so the zeros prove that the listener is reset
    // and not just left where it was.
    engine->update(nullptr, 0.25f);
    EXPECT_EQ(sounds->listenerYaw, 0.0f);
    EXPECT_EQ(sounds->listenerPos, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(sounds->listenerVelocity, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(sounds->updates, 2);
}

} // namespace
