#pragma once

#include <string>

// The engine's audio back end: loads the ".ogg" files of two directories by
// name and plays them as positional sounds or as the one music track.
//
// The base keeps the two directories and does nothing else, so it serves as
// the silent back end; isPlayingMusic answers false. SoundSystemOpenAL is
// the real one.
//
// User-interface thread only.
class SoundSystem {
public:
    virtual ~SoundSystem() = default;

    // Prefixes of the file names of streamed sounds and of sounds loaded
    // whole, each ending in "/".
    virtual void setStreamDir(const std::string& dir) { streamDir = dir; }
    virtual void setSoundDir(const std::string& dir) { soundDir = dir; }

    virtual void init() {}
    virtual void destroy() {}
    // Mutes or unmutes everything, the music included.
    virtual void mute(bool on) { (void)on; }
    // The listener, passed on by the next update. Yaw in degrees.
    virtual void setListenerYaw(float yaw) { (void)yaw; }
    virtual void setListenerPos(float x, float y, float z) {
        (void)x;
        (void)y;
        (void)z;
    }
    virtual void setListenerVelocity(float x, float y, float z) {
        (void)x;
        (void)y;
        (void)z;
    }
    // The volume of the music group.
    virtual void setMusicVolume(float volume) { (void)volume; }
    // Loads the file "<dir><name>.ogg" under the name: streamed from the
    // stream directory, or decoded whole from the sound directory. A name
    // loaded already keeps its first sound. A minimum distance of 0 keeps
    // the default distances.
    virtual void load(const std::string& name, bool stream, bool positional, float minDistance) {
        (void)name;
        (void)stream;
        (void)positional;
        (void)minDistance;
    }
    // A loaded sound once, at (x, y, z) when it is positional.
    virtual void play(const std::string& name, float x, float y, float z, float volume, float pitch) {
        (void)name;
        (void)x;
        (void)y;
        (void)z;
        (void)volume;
        (void)pitch;
    }
    // Starts the loaded sound `soundName` as the music, remembered as
    // `musicName`. Music already playing plays on to its end.
    virtual void playMusic(const std::string& musicName, const std::string& soundName) {
        (void)musicName;
        (void)soundName;
    }
    // Whether the music started as `musicName` still plays.
    virtual bool isPlayingMusic(const std::string& musicName) const {
        (void)musicName;
        return false;
    }
    // Stops the music while it plays; finished music is left as it is.
    virtual void stopMusic() {}
    // Once per frame: the listener, the streams.
    virtual void update() {}
    // After init: why sound that should play cannot ("no sound device"), or
    // empty. The silent base has nothing to play and reports nothing.
    virtual std::string getStartProblem() const { return {}; }

    const std::string& getStreamDir() const { return streamDir; }
    const std::string& getSoundDir() const { return soundDir; }

protected:
    std::string streamDir;
    std::string soundDir;
};
