#pragma once

#include "util/Random.h"

#include <array>
#include <cstdint>
#include <string>

class SoundPlayer;

// Decides when music plays. After a track ends the manager waits a random
// number of frames that depends on the situation; when the situation
// changes it fades the playing track out and starts one of the new
// situation a short random wait after the old one stopped.
//
// Frame thread only.
class MusicManager {
public:
    struct Entry {
        int32_t id;
        const char* event;
        // Frames to wait after a track of this situation, [minWait, maxWait].
        int32_t minWait;
        int32_t maxWait;
    };
    static const std::array<Entry, 4> kMusic;
    // The wait while a track it started plays.
    static constexpr int32_t kPlaying = 2147483647;

    // The client waits 100 frames before the first track, and seeds with
    // the clock in milliseconds.
    MusicManager(SoundPlayer& sounds, int32_t waitTicks, uint32_t seed)
        : sounds(sounds), wait(waitTicks), random(seed) {}
    virtual ~MusicManager() = default;

    // Once per rendered frame with the music entry wanted now ("music.menu",
    // "music.game", "music.game.creative" or "music.game.nether"); another
    // text is ignored.
    virtual void tick(const std::string& entry);

    // The entry of a music event, or null.
    static const Entry* find(const std::string& event);
    // The entry whose track it started and has not yet seen stop, or null.
    const Entry* getCurrent() const { return current; }

    SoundPlayer& sounds;
    int32_t wait;
    Random random;

private:
    // a + (next draw mod (b - a + 1)), or a when that span is 0.
    int32_t _randomIn(int32_t a, int32_t b);

    const Entry* current = nullptr;
};
