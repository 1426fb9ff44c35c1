#pragma once

#include <string>

// Plays the game's sound events (names such as "random.click"): positional
// sounds for the world, sounds without position for the screens, and the
// music. The client's sound engine implements it; a host without sound
// passes one that does nothing, which is what every operation but `play`
// does here. Main (user-interface) thread only.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    virtual void play(const std::string& name, float x, float y, float z, float volume, float pitch) = 0;
    virtual void playUI(const std::string& name, float volume, float pitch) {
        (void)name;
        (void)volume;
        (void)pitch;
    }
    virtual void playMusic(const std::string& name) { (void)name; }
    virtual bool isPlayingMusic(const std::string& name) const {
        (void)name;
        return false;
    }
    virtual void fadeOutMusic() {}
    virtual void stopMusic() {}
};
