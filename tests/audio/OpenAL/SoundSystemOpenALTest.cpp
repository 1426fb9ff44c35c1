/*
 * Plays generated Ogg tones through a real OpenAL context and checks the sound system both by its
 * own getters and by querying the AL sources and listener. The fixture writes the files, points
 * both directories at them and initialises the system before each of its tests. Playback runs in
 * real time, so the tone lengths matter: a sound must outlast the checks made on it. The last test
 * leaves out the fixture to cover a system that was never initialised.
 */
#include "Audio/OpenAL/SoundSystemOpenAL.h"

#include "support/OggFixture.h"
#include "support/PollUntil.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// OpenAL Soft's null output mixes in real time without a sound device.
class SoundSystemOpenALTest : public testing::Test {
protected:
    // Runs before the first fixture is built, so the driver is chosen before any device is opened.
    // The final 0 keeps a value already set in the environment.
    static void SetUpTestSuite() { ::setenv("ALSOFT_DRIVERS", "null", 0); }

    void SetUp() override {
        // Samples: mono and stereo; streams: a short and a long one.
        ASSERT_TRUE(writeOggTone(folder / "mono.ogg", 2.0f, 1));
        ASSERT_TRUE(writeOggTone(folder / "stereo.ogg", 0.5f, 2));
        ASSERT_TRUE(writeOggTone(folder / "short.ogg", 0.2f, 1, 48000));
        // 1.5 s at 48 kHz is more than the stream's queue holds.
        ASSERT_TRUE(writeOggTone(folder / "long.ogg", 1.5f, 1, 48000));
        // Begins with the Ogg capture pattern but holds no valid page, so the file opens and the
        // failure comes from decoding.
        std::ofstream(folder / "broken.ogg") << "OggS but not really";
        // Samples and streams share one folder, so a test can load the same file either way.
        sounds.setSoundDir(folder.path + "/");
        sounds.setStreamDir(folder.path + "/");
        sounds.init();
        // A fatal failure here makes the test body be skipped, so the tests can rely on a ready
        // system.
        ASSERT_TRUE(sounds.isReady()) << sounds.getLastError();
    }

    static ALint sourceInt(ALuint source, ALenum what) {
        ALint value = 0;
        alGetSourcei(source, what, &value);
        return value;
    }
    static float sourceFloat(ALuint source, ALenum what) {
        ALfloat value = 0.0f;
        alGetSourcef(source, what, &value);
        return value;
    }

    // Declared before `sounds` and so destroyed after it: the folder outlives any stream still
    // reading from it.
    TempFolder folder;
    SoundSystemOpenAL sounds;
};

TEST_F(SoundSystemOpenALTest, LoadKeepsTheFirstSoundOfANameAndRefusesWhatCannotPlay) {
    sounds.load("mono", false, true, 0.0f);
    // Every argument differs from the first load, so the checks below show that nothing was
    // overwritten. The repeat is no error either: the count stays 0.
    sounds.load("mono", true, false, 4.0f);
    sounds.load("long", true, true, 2.0f);
    const SoundSystemOpenAL::Sound* mono = sounds.findSound("mono");
    ASSERT_NE(mono, nullptr);
    EXPECT_FALSE(mono->stream);
    EXPECT_TRUE(mono->positional);
    EXPECT_EQ(mono->minDistance, 0.0f);
    EXPECT_NE(mono->buffer, 0u);
    const SoundSystemOpenAL::Sound* stream = sounds.findSound("long");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->stream);
    // Buffer 0 is OpenAL's "no buffer": a stream is not decoded into a buffer of its own at load,
    // unlike the sample above.
    EXPECT_EQ(stream->buffer, 0u);
    EXPECT_EQ(sounds.getErrorCount(), 0);

    for (const char* name : {"missing", "broken"}) {
        SCOPED_TRACE(name);
        const int32_t errors = sounds.getErrorCount();
        sounds.load(name, false, true, 0.0f);
        sounds.load(name, true, true, 0.0f);
        EXPECT_EQ(sounds.findSound(name), nullptr);
        // One error for the sample attempt and one for the stream attempt, counted from the value
        // at the start of this round because the count carries over between names.
        EXPECT_EQ(sounds.getErrorCount(), errors + 2);
        EXPECT_NE(sounds.getLastError().find("SoundSystemOpenAL.cpp("), std::string::npos);
        EXPECT_NE(sounds.getLastError().find("): Vorbis error -"), std::string::npos);
        sounds.play(name, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
        // A play that starts nothing reports source 0, not the source of an earlier sound.
        EXPECT_EQ(sounds.getLastSoundSource(), 0u);
    }
}

TEST_F(SoundSystemOpenALTest, PlaysPositionalAndFlatSounds) {
    // The minimum distance of 4 comes back below as the source's reference distance.
    sounds.load("mono", false, true, 4.0f);
    sounds.load("stereo", false, false, 0.0f);

    sounds.play("mono", 1.0f, 2.0f, 3.0f, 0.5f, 1.25f);
    const ALuint positional = sounds.getLastSoundSource();
    ASSERT_NE(positional, 0u);
    EXPECT_EQ(sourceInt(positional, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceInt(positional, AL_SOURCE_RELATIVE), AL_FALSE);
    ALfloat at[3] = {};
    alGetSourcefv(positional, AL_POSITION, at);
    EXPECT_EQ(at[0], 1.0f);
    EXPECT_EQ(at[1], 2.0f);
    EXPECT_EQ(at[2], 3.0f);
    EXPECT_FLOAT_EQ(sourceFloat(positional, AL_GAIN), 0.5f);
    EXPECT_FLOAT_EQ(sourceFloat(positional, AL_PITCH), 1.25f);
    EXPECT_FLOAT_EQ(sourceFloat(positional, AL_REFERENCE_DISTANCE), 4.0f);
    EXPECT_FLOAT_EQ(sourceFloat(positional, AL_MAX_DISTANCE), SoundSystemOpenAL::kMaxDistance);

    // Without position: at the listener, whatever the position given; a
    // minimum distance of 0 keeps the defaults.
    sounds.play("stereo", 50.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    const ALuint flat = sounds.getLastSoundSource();
    ASSERT_NE(flat, 0u);
    EXPECT_NE(flat, positional);
    // Relative to the listener with position 0 means at the listener, so the x of 50 passed to
    // play must not show up.
    EXPECT_EQ(sourceInt(flat, AL_SOURCE_RELATIVE), AL_TRUE);
    alGetSourcefv(flat, AL_POSITION, at);
    EXPECT_EQ(at[0], 0.0f);
    EXPECT_FLOAT_EQ(sourceFloat(flat, AL_REFERENCE_DISTANCE), 1.0f);

    // Unlike a failed load, playing a name that was never loaded is not counted as an error.
    sounds.play("unknown", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(sounds.getLastSoundSource(), 0u);
    EXPECT_EQ(sounds.getErrorCount(), 0) << sounds.getLastError();
}

TEST_F(SoundSystemOpenALTest, AtMost32SoundAndNoneTakesTheMusicsSource) {
    sounds.load("mono", false, true, 0.0f);
    sounds.load("long", true, false, 0.0f);
    sounds.playMusic("music.game", "long");
    const ALuint music = sounds.getMusicSource();
    ASSERT_NE(music, 0u);
    // More plays than there are sources. The tone lasts 2 seconds, so none should end during the
    // loop, and later plays have to take over sources still in use, never the music's.
    for (int i = 0; i < 40; ++i) {
        sounds.play("mono", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
        EXPECT_NE(sounds.getLastSoundSource(), 0u);
        EXPECT_NE(sounds.getLastSoundSource(), music);
    }
    // The music's source is part of this count. The test never calls update, so the music lives on
    // the buffers queued at its start and the checks must finish before those run out.
    EXPECT_EQ(sounds.countPlaying(), SoundSystemOpenAL::kSourceCount);
    EXPECT_TRUE(sounds.isPlayingMusic("music.game"));
    // A new track takes the oldest sound's source; both tracks play on.
    sounds.playMusic("music.menu", "long");
    EXPECT_NE(sounds.getMusicSource(), 0u);
    EXPECT_NE(sounds.getMusicSource(), music);
    EXPECT_EQ(sourceInt(music, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sounds.countPlaying(), SoundSystemOpenAL::kSourceCount);
    EXPECT_EQ(sounds.getErrorCount(), 0) << sounds.getLastError();
}

TEST_F(SoundSystemOpenALTest, MusicIsKnownByItsNameAndANewTrackLeavesTheOldOnePlaying) {
    sounds.load("long", true, false, 0.0f);
    sounds.load("stereo", false, false, 0.0f);
    sounds.setMusicVolume(0.25f);
    sounds.playMusic("music.menu", "long");
    const ALuint first = sounds.getMusicSource();
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(sounds.isPlayingMusic("music.menu"));
    EXPECT_FALSE(sounds.isPlayingMusic("music.game"));
    // The volume set before the track started is applied to it; the later change to 0.5 must reach
    // the old and the new track alike.
    EXPECT_FLOAT_EQ(sourceFloat(first, AL_GAIN), 0.25f);
    EXPECT_EQ(sourceInt(first, AL_SOURCE_RELATIVE), AL_TRUE);

    // Music may also be a fully loaded sample. This one lasts half a second, so the checks on it
    // have to follow promptly.
    sounds.playMusic("music.game", "stereo");
    const ALuint second = sounds.getMusicSource();
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_FALSE(sounds.isPlayingMusic("music.menu"));
    EXPECT_TRUE(sounds.isPlayingMusic("music.game"));
    sounds.setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(sourceFloat(first, AL_GAIN), 0.5f);
    EXPECT_FLOAT_EQ(sourceFloat(second, AL_GAIN), 0.5f);

    // Stops only the current track and forgets its name and source.
    sounds.stopMusic();
    EXPECT_FALSE(sounds.isPlayingMusic("music.game"));
    EXPECT_EQ(sounds.getMusicName(), "");
    EXPECT_EQ(sounds.getMusicSource(), 0u);
    // The earlier track plays on.
    sounds.update();
    EXPECT_EQ(sourceInt(first, AL_SOURCE_STATE), AL_PLAYING);

    // Unknown sounds start nothing and keep the name.
    sounds.playMusic("music.nether", "unknown");
    EXPECT_EQ(sounds.getMusicName(), "");
    EXPECT_EQ(sounds.getErrorCount(), 0) << sounds.getLastError();
}

TEST_F(SoundSystemOpenALTest, AStreamIsRefilledAndPlaysToItsEnd) {
    sounds.load("long", true, false, 0.0f);
    sounds.playMusic("music.game", "long");
    const ALuint source = sounds.getMusicSource();
    ASSERT_NE(source, 0u);
    EXPECT_EQ(sourceInt(source, AL_BUFFERS_QUEUED), SoundSystemOpenAL::kStreamBuffers);
    // A played buffer comes back refilled.
    ASSERT_TRUE(pollUntil([] {}, [&] { return sourceInt(source, AL_BUFFERS_PROCESSED) > 0; }));
    sounds.update();
    // Played buffers count as queued until they are taken off, so the number would drop if update
    // removed one without queueing it again.
    EXPECT_EQ(sourceInt(source, AL_BUFFERS_QUEUED), SoundSystemOpenAL::kStreamBuffers);

    // Here update has to run on each poll: the 1.5 second tone does not fit in the queue, and
    // without refills it would stop early.
    ASSERT_TRUE(pollUntil([&] { sounds.update(); }, [&] { return !sounds.isPlayingMusic("music.game"); }));
    // Music that ended by itself is not stopped again: its name stays.
    sounds.stopMusic();
    EXPECT_EQ(sounds.getMusicName(), "music.game");
    EXPECT_EQ(sounds.getErrorCount(), 0) << sounds.getLastError();
}

TEST_F(SoundSystemOpenALTest, TheListenerFollowsTheLastValuesAtUpdate) {
    struct Case {
        float yaw;
        float forwardX;
        float forwardZ;
    };
    // The expected direction is (-sin yaw, cos yaw) in x and z: a yaw of 90 gives (-1, 0) and -90
    // gives (1, 0).
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f}, {90.0f, -1.0f, 0.0f}, {180.0f, 0.0f, -1.0f}, {-90.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        sounds.setListenerYaw(c.yaw);
        sounds.setListenerPos(1.0f, 65.0f, -2.0f);
        sounds.setListenerVelocity(0.5f, 0.0f, 0.25f);
        sounds.update();
        ALfloat orientation[6] = {};
        alGetListenerfv(AL_ORIENTATION, orientation);
        // The first three values are the forward vector and the last three the up vector, so index
        // 4 is up's y. Forward is compared with a tolerance because computed sines and cosines
        // need not be exactly 0 or 1.
        EXPECT_NEAR(orientation[0], c.forwardX, 1e-3f);
        EXPECT_NEAR(orientation[1], 0.0f, 1e-6f);
        EXPECT_NEAR(orientation[2], c.forwardZ, 1e-3f);
        EXPECT_EQ(orientation[4], 1.0f);
        ALfloat at[3] = {};
        alGetListenerfv(AL_POSITION, at);
        EXPECT_EQ(at[1], 65.0f);
        alGetListenerfv(AL_VELOCITY, at);
        EXPECT_EQ(at[2], 0.25f);
    }

    // Muting reaches the listener's gain at once, without an update, and the update that follows
    // must not turn the sound back on.
    sounds.mute(true);
    ALfloat gain = -1.0f;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.0f);
    sounds.update();
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.0f);
    sounds.mute(false);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 1.0f);
}

// Uses no fixture, so init never runs: every call has to return without effect and load must not
// record the sound.
TEST(SoundSystemOpenALWithoutInitTest, DoesNothing) {
    SoundSystemOpenAL sounds;
    sounds.load("anything", false, true, 0.0f);
    sounds.play("anything", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    sounds.playMusic("music.menu", "anything");
    sounds.update();
    sounds.stopMusic();
    EXPECT_FALSE(sounds.isReady());
    EXPECT_EQ(sounds.findSound("anything"), nullptr);
    EXPECT_FALSE(sounds.isPlayingMusic("music.menu"));
    EXPECT_EQ(sounds.countPlaying(), 0);
}

} // namespace
