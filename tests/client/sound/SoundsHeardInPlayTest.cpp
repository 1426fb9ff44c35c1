// What a player hears: a hosted world on the real client, its sounds played
// by the real sound engine through OpenAL Soft's wave writer into a file,
// and a short scene (walking, digging, placing, a door, a chest, a cow,
// rain, lightning, an explosion, music). Each event must start a sound of
// its own on the engine and leave sound in the file where it started.

#include "Audio/OpenAL/SoundSystemOpenAL.h"
#include "Core/Threading/WorkerPool.h"
#include "client/KubrinClient.h"
#include "client/player/LocalPlayer.h"
#include "client/sound/SoundEngine.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "support/Deadline.h"
#include "support/InputClient.h"
#include "support/PollUntil.h"
#include "support/TempFolder.h"
#include "world/entity/LightningBolt.h"
#include "world/entity/animal/Cow.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The rate goes into the OpenAL Soft configuration and is used again to turn times into sample
// positions. Both uses must agree, or the windows would point at the wrong part of the file.
constexpr int64_t kRate = 22050;
// How long after its start a sound is looked for in the file.
constexpr int64_t kWindowNs = 400'000'000;

// Stands in for the progress screen: the completion callback is stored and not run, so the test
// decides when the game start goes on.
class SceneChooser : public RecordingInputChooser {
public:
    using RecordingInputChooser::RecordingInputChooser;
    void showProgressScreen(int32_t, std::function<void()> completion) override {
        pending.push_back(std::move(completion));
    }
    std::vector<std::function<void()>> pending;
};

// Hands the client a SceneChooser and remembers where it is, so the test can reach the stored
// callbacks.
class SceneFactory : public InputClientFactory {
public:
    using InputClientFactory::InputClientFactory;
    std::unique_ptr<ScreenChooser> makeScreenChooser(KubrinClient& client, ScreenChooser::SetScreen set,
                                                     bool) override {
        auto made = std::make_unique<SceneChooser>(record, client, std::move(set));
        // The client gets ownership through the returned pointer, so the address is noted before
        // that.
        chooser = made.get();
        return made;
    }
    // Not owned; null until the client has asked for a chooser, and valid only while that chooser
    // lives.
    SceneChooser* chooser = nullptr;
};

class SceneClient : public KubrinClient {
public:
    // Time comes from ManualClock and not from the system. The arguments are a static array
    // because the base constructor receives them before any member of this class exists.
    SceneClient(std::unique_ptr<SceneFactory> factory)
        : KubrinClient(1, kArguments, std::move(factory), &ManualClock::read) {}
    static constexpr const char* kArguments[] = {"kubrin"};
};

// The mono 16-bit samples of a finished wave file.
std::vector<int16_t> readWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    // A wave file starts with 12 bytes: "RIFF", a size and "WAVE". The chunks follow, each with a
    // 4-byte name and a 4-byte size.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = 0;
        // The size is stored little-endian and copied as it is, which relies on a little-endian
        // host, as do the samples below.
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            // The stated size is limited to the bytes present, so a short file gives fewer samples
            // and no read past the end. Halving it drops an odd last byte.
            const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
            break;
        }
        // Skips any other chunk: one at 12 with 16 bytes of content puts the next at 12 + 8 + 16 =
        // 36. Without a "data" chunk the result stays empty.
        at += 8 + size;
    }
    return samples;
}

class SoundsHeardInPlayTest : public ::testing::Test {
protected:
    // One window of the recording to check later. Its times are in nanoseconds on the device
    // clock, not on ManualClock.
    struct Heard {
        std::string event;
        int64_t startNs;
        int64_t windowNs;
    };

    void SetUp() override {
        wave = folder.path + "/heard.wav";
        const std::string conf = folder.path + "/alsoft.conf";
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before client->init() below can open the sound device.
        std::ofstream(conf) << "[general]\nchannels = mono\nfrequency = " << kRate
                            << "\nsample-type = int16\n[wave]\nfile = " << wave << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        // The clock is static, so a value left by an earlier test would carry over.
        ManualClock::nowS = 0.0;
        holder.platform = &platform;
        auto made = std::make_unique<SceneFactory>(record);
        // Taken before the factory moves into the client, which owns it from then on.
        factory = made.get();
        client = std::make_unique<SceneClient>(std::move(made));
        client->setPlatformHolder(&holder);
        client->init();
        I18n::setCurrent(nullptr);
        client->_initStaticRegistries("Ada");
    }
    void TearDown() override {
        // Ends the client when the test stopped early, while the platform, holder and record it
        // was given still exist. After the test's own reset this does nothing.
        client.reset();
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    }

    // Null when there is no engine or when its back end is of another kind; the test checks this
    // once before the helpers below rely on it.
    SoundSystemOpenAL* backEnd() {
        SoundEngine* engine = client->getSoundEngine();
        return engine != nullptr ? dynamic_cast<SoundSystemOpenAL*>(&engine->getBackEnd()) : nullptr;
    }
    // The samples the output has mixed so far, in nanoseconds.
    int64_t clockNs() {
        ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
        // The function belongs to an extension and has to be looked up at run time. Without it the
        // clock would stay at 0 and no wait could end by time, hence the test's check for the
        // extension.
        const auto read =
            reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
        ALCint64SOFT now = 0;
        if (read != nullptr) {
            read(device, ALC_DEVICE_CLOCK_SOFT, 1, &now);
        }
        return now;
    }
    void put(TileSource& region, const TilePos& pos, FullTile tile) {
        region.setTileAndData(pos, tile, kUpdateAll);
    }
    // Every source stops (none is left to sound into the next window).
    static void silence() {
        // OpenAL has no call to list sources, so the low numbers are tried one by one and
        // alIsSource picks the real ones. This counts on the implementation handing out small
        // source numbers.
        for (ALuint id = 1; id < 1024; ++id) {
            if (alIsSource(id) == AL_TRUE) {
                alSourceStop(id);
            }
        }
    }
    // The events whose files the playing sources hold.
    std::set<std::string> playing() {
        std::set<std::string> found;
        SoundSystemOpenAL& sounds = *backEnd();
        for (ALuint id = 1; id < 1024; ++id) {
            ALint state = 0;
            ALint buffer = 0;
            if (alIsSource(id) != AL_TRUE) {
                continue;
            }
            alGetSourcei(id, AL_SOURCE_STATE, &state);
            alGetSourcei(id, AL_BUFFER, &buffer);
            if (state != AL_PLAYING) {
                continue;
            }
            // Goes from the source back to the event names through the buffer. Events that share a
            // file are all reported, since the source does not tell which of them was asked for.
            for (const auto& [name, event] : client->getSoundEngine()->getEvents().getEvents()) {
                for (const SoundEntry& entry : event.entries) {
                    const SoundSystemOpenAL::Sound* sound = sounds.findSound(entry.name);
                    // A fully decoded sound is known by its own buffer. A streamed one is matched
                    // by the music source instead, so while that source plays, each streamed sound
                    // that findSound returns counts as playing.
                    if (sound != nullptr && (sound->stream ? id == sounds.getMusicSource()
                                                           : static_cast<ALint>(sound->buffer) == buffer)) {
                        found.insert(name);
                    }
                }
            }
        }
        return found;
    }
    // The engine's update for a while, so that the wave writer mixes on.
    void listenUntil(int64_t ns) {
        // The wait follows the device clock, since the windows are later cut from the file by that
        // clock. A timeout leaves only this helper, not the test.
        ASSERT_TRUE(pollUntil([&] { client->getSoundEngine()->update(player, 0.0f); },
                              [&] { return clockNs() >= ns; }));
    }
    // Runs `act` from silence; one of `events` must be among the sounds it
    // started (after `frames` more frames at most); its window is noted.
    void hear(const std::set<std::string>& events, const std::function<void()>& act, int frames = 0,
              int64_t windowNs = kWindowNs) {
        // The set must not be empty. Its first name in sorted order labels the window, so the door
        // scene appears as "random.door_close" even when the door opened.
        const std::string name = *events.begin();
        SCOPED_TRACE(name);
        silence();
        act();
        const auto found = [&] {
            const std::set<std::string> now = playing();
            for (const std::string& event : events) {
                if (now.count(event) != 0) {
                    return true;
                }
            }
            return false;
        };
        // The sound is looked for before each frame, so no more frames run than needed. With
        // frames at 0, the action itself must start the sound.
        for (int i = 0; i < frames && !found(); ++i) {
            client->runFrame(1);
        }
        // Not fatal: a missing sound is reported with what was playing instead, and the scene goes
        // on to its next event.
        EXPECT_TRUE(found()) << "playing: " << ::testing::PrintToString(playing());
        // Read after the search, so the frames spent waiting for the sound do not use up its
        // window.
        const int64_t start = clockNs();
        heard.push_back({name, start, windowNs});
        listenUntil(start + windowNs);
    }

    // The order of these members matters. The platform is built from the folder's path, and the
    // client comes after what it points to, so it is destroyed first.
    TempFolder folder;
    std::string wave;
    InputStoragePlatform platform{folder.path};
    AppPlatformHolder holder;
    InputClientRecord record;
    SceneFactory* factory = nullptr;
    std::unique_ptr<SceneClient> client;
    // Not owned; set by the test once the game has started, and used by listenUntil.
    LocalPlayer* player = nullptr;
    std::vector<Heard> heard;
};

} // namespace

TEST_F(SoundsHeardInPlayTest, EverySoundOfTheSceneIsInTheRecording) {
    SoundSystemOpenAL* sounds = backEnd();
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->isReady()) << sounds->getLastError();
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    // The file's presence shows that the wave writer is in use. When an earlier test in the
    // process made OpenAL Soft choose another output, there is nothing to record and the test is
    // skipped.
    if (!std::filesystem::exists(wave)) {
        GTEST_SKIP() << "OpenAL Soft chose its output earlier in this process; run this test alone";
    }
    ASSERT_TRUE(alcIsExtensionPresent(device, "ALC_SOFT_device_clock"));

    LevelSettings settings;
    settings.seed = 5;
    settings.gameType = 0;
    settings.generator = GeneratorType::Flat;
    client->startGame("heard", "Heard", settings);
    // startGame has asked for the progress screen by now, and SceneChooser kept its completion.
    // Running the latest one carries the start on.
    ASSERT_FALSE(factory->chooser->pending.empty());
    factory->chooser->pending.back()();
    player = dynamic_cast<LocalPlayer*>(client->getLocalPlayer());
    ASSERT_NE(player, nullptr);
    Level& level = *client->getLevel();
    // No frames run yet, so the wait itself ticks the level and handles the main thread's share of
    // the worker jobs until the player is ready.
    Deadline::waitUntil([&] { return player->loadingState == LocalPlayer::kReady; },
                        [&] {
                            level.tick();
                            WorkerPool::instance()->processMainThread();
                        });
    client->runFrame(1);
    TileSource& region = *player->region;
    GameMode& mode = *client->getSession()->getGameMode();
    // The cell of the player's feet (the position is the eyes').
    const auto feetOf = [&] {
        const Vec3 at = player->getPos();
        // The extra 0.01 lifts the point just off the ground's top face, so a small rounding error
        // cannot place the feet in the tile below.
        return TilePos(at.x, at.y - player->heightOffset + 0.01f, at.z);
    };
    const TilePos ground = feetOf().below();
    ASSERT_NE(region.getTile(ground), 0) << "the player stands on the ground";

    // Nothing sounds: the quiet start of the file.
    silence();
    // The baseline: this window must stay almost silent, which shows that the peaks found later
    // come from the scene.
    const int64_t quietStart = clockNs();
    listenUntil(quietStart + kWindowNs);

    // The first track comes 100 frames into play.
    hear({"music.game"}, [&] {}, 400, 3 * kWindowNs);
    // Ends the track through the engine, where silence() would only stop its source.
    client->getSoundEngine()->stopMusic();
    // The action only adds the bolt to the level; up to 5 frames may pass before its thunder has
    // to be heard.
    hear({"ambient.weather.thunder"}, [&] {
        auto bolt = std::make_unique<LightningBolt>(region);
        const Vec3 at = player->getPos();
        bolt->moveTo(at.x + 8.0f, at.y, at.z, 0.0f, 0.0f);
        ASSERT_TRUE(level.addGlobalEntity(std::move(bolt)));
    }, 5);
    hear({"random.explode"}, [&] {
        const Vec3 at = player->getPos();
        level.explode(region, nullptr, at.x + 6.0f, at.y, at.z + 6.0f, 1.0f, false);
    });

    // Twenty moves of 0.15 carry the player 3 blocks along x, while the small downward part
    // presses it onto the ground. The expected sound is that of the tile it first stood on, as the
    // flat world has the same surface along the way.
    hear({Tile::tiles[region.getTile(ground)]->soundType->stepSound}, [&] {
        for (int i = 0; i < 20; ++i) {
            player->move(0.15f, -0.1f, 0.0f);
        }
    });
    // Worked out again from the new position, since the walk has moved the player.
    const TilePos dug = feetOf().below().neighbor(2, 0, 0);
    // Read before digging, because the cell no longer holds this tile afterwards.
    const std::string dugSound = Tile::tiles[region.getTile(dug)]->soundType->breakSound;
    // The first hit only picks the tile; the next one knocks.
    hear({Tile::tiles[region.getTile(dug)]->soundType->stepSound}, [&] {
        mode.continueDestroyBlock(*player, dug.x, dug.y, dug.z, 1);
        mode.continueDestroyBlock(*player, dug.x, dug.y, dug.z, 1);
    });
    hear({dugSound}, [&] {
        // Stops as soon as the cell is empty; the limit of 200 keeps a tile that never breaks from
        // hanging the test.
        for (int i = 0; i < 200 && region.getTile(dug) != 0; ++i) {
            mode.continueDestroyBlock(*player, dug.x, dug.y, dug.z, 1);
        }
    });
    hear({"step.stone"}, [&] {
        ItemInstance stone(*Tile::stoneBrick, 4, 0);
        // Clicks the top of the tile under the hole, so the stone goes into the space just dug.
        mode.useItemOn(*player, &stone, dug.below(), 1, Vec3(0.5f, 1.0f, 0.5f));
    });
    const TilePos door = feetOf().neighbor(0, 0, 2);
    // A door takes two cells, and the upper one carries data 8. Both are in place before the door
    // is used.
    put(region, door, FullTile(Tile::woodDoor->id, 0));
    put(region, door.above(), FullTile(Tile::woodDoor->id, 8));
    // Either name will do, so the check does not depend on which one the first use of the door
    // plays.
    hear({"random.door_open", "random.door_close"}, [&] { mode.useItemOn(*player, nullptr, door, 2, Vec3(0.5f, 0.5f, 0.0f)); });
    const TilePos chestAt = feetOf().neighbor(0, 0, -2);
    put(region, chestAt, FullTile(Tile::chest->id, 2));
    auto* chest = dynamic_cast<ChestTileEntity*>(region.getTileEntity(chestAt));
    // Placing the tile has to create its chest entity, which the next step opens.
    ASSERT_NE(chest, nullptr);
    hear({"random.chestopen"}, [&] { chest->startOpen(*player); }, 5);
    hear({"mob.cow"}, [&] {
        auto cow = std::make_unique<Cow>(region);
        const Vec3 at = player->getPos();
        cow->moveTo(at.x + 2.0f, at.y, at.z + 1.0f, 0.0f, 0.0f);
        // The reference is taken before the level gets ownership. Moving the unique_ptr does not
        // move the cow, so it stays good for the line that sets its timer.
        Cow& added = *cow;
        ASSERT_TRUE(level.addEntity(std::move(cow)));
        added.ambientSoundTime = 16000; // a multiple of 16, above any draw of 2000
    }, 5);
    Weather& weather = player->region->dimension->getWeather();
    hear({"ambient.weather.rain"}, [&] {
        // Current, previous and target values are set together, so full rain is there at once with
        // no gradual rise.
        weather.rain = weather.oRain = weather.targetRain = 1.0f;
    }, 100);
    weather.rain = weather.oRain = weather.targetRain = 0.0f;
    // The level, region, game mode and player belong to the game that ends here, so nothing below
    // may use them; the rest works on the file and the noted windows.
    client->leaveGame(false);
    client.reset(); // closes the file

    const std::vector<int16_t> samples = readWave(wave);
    ASSERT_FALSE(samples.empty());
    const auto peak = [&](int64_t startNs, int64_t windowNs) {
        // Turns nanoseconds into a sample position, counting the file's first sample as time 0:
        // 400,000,000 ns at 22050 Hz is sample 8820. Multiplying before dividing keeps the
        // fraction of a second.
        const auto first = static_cast<size_t>(startNs * kRate / 1'000'000'000);
        const auto last = static_cast<size_t>((startNs + windowNs) * kRate / 1'000'000'000);
        int loudest = 0;
        for (size_t i = first; i < last && i < samples.size(); ++i) {
            // The sample is widened to int first, where the magnitude of -32768 still fits.
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        }
        return loudest;
    };
    EXPECT_LT(peak(quietStart, kWindowNs), 4) << "silence at the start";
    for (const Heard& h : heard) {
        // The limit is ten times the one for silence, so faint noise does not count as a sound. A
        // window beyond the end of the file has a peak of 0 and fails.
        EXPECT_GT(peak(h.startNs, h.windowNs), 40) << h.event << " is in the recording";
    }
}
