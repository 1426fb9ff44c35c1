/*
 * Runs a SoundEngine on a real OpenAL back end, from loading its sounds through a positional
 * sound, a UI sound and a music stream to the end of a fade. The engine owns the back end, so the
 * test keeps a plain reference to it and reads the error count and the last source there.
 */
#include "Audio/OpenAL/SoundSystemOpenAL.h"
#include "client/Options.h"
#include "client/sound/SoundEngine.h"
#include "support/PollUntil.h"
#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The game's own sounds through OpenAL Soft's null output, which needs no
// sound device.
TEST(SoundEngineOpenALTest, PlaysAPositionalSoundAndAMusicStreamOfTheGamesData) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    TestAppPlatform platform;
    Options options;
    options.setFloat(&Options::Option::music, 1.0f);
    options.setFloat(&Options::Option::sound, 1.0f);
    // The reference is taken before the move, which hands over ownership but leaves the object at
    // its address.
    auto backEnd = std::make_unique<SoundSystemOpenAL>();
    SoundSystemOpenAL& sounds = *backEnd;
    SoundEngine engine(options, std::move(backEnd));
    ASSERT_TRUE(sounds.isReady()) << sounds.getLastError();
    EXPECT_EQ(sounds.getErrorCount(), 0) << sounds.getLastError();

    // Every file loaded: each entry's name is in the back end's table.
    for (const auto& [name, event] : engine.getEvents().getEvents()) {
        for (const SoundEntry& entry : event.entries) {
            EXPECT_NE(sounds.findSound(entry.name), nullptr) << name << ": " << entry.name;
        }
    }

    engine.play("random.explode", 10.0f, 64.0f, -3.0f, 1.0f, 1.0f);
    const ALuint source = sounds.getLastSoundSource();
    ASSERT_NE(source, 0u);
    // Starts as the opposite of the expected value, so a query that writes nothing fails the
    // check.
    ALint relative = AL_TRUE;
    alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_FALSE);
    engine.playUI("random.click", 1.0f, 1.0f);
    EXPECT_NE(sounds.getLastSoundSource(), 0u);

    engine.playMusic("music.menu");
    EXPECT_TRUE(engine.isPlayingMusic("music.menu"));
    for (int frame = 0; frame < 30; ++frame) {
        engine.update(nullptr, 0.0f);
    }
    EXPECT_TRUE(engine.isPlayingMusic("music.menu"));
    engine.fadeOutMusic();
    // The fade advances with updates, so the poll has to keep calling update while it waits.
    ASSERT_TRUE(pollUntil([&] { engine.update(nullptr, 0.0f); }, [&] { return !engine.isFading(); }));
    EXPECT_FALSE(engine.isPlayingMusic("music.menu"));
    EXPECT_EQ(sounds.getErrorCount(), 0) << sounds.getLastError();
}

} // namespace
