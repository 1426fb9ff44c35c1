#pragma once

#include "Audio/SoundSystem.h"
#include "client/sound/SoundEventTable.h"
#include "world/level/SoundPlayer.h"

#include <memory>
#include <string>

class Entity;
class Options;

// The game's sound player: every sound event names a set of files in
// "sounds/sounds.json", of which one, drawn at random, plays through the
// back end. Positional sounds, sounds without position, music with a fade.
//
// The constructor gives the back end the asset root's "sounds/" folder,
// starts it, reads the definitions and loads every file named in them (a
// file named twice loads with the settings of the first event, in the
// table's order, that reaches it). The options give the volumes: a sound
// plays at the caller's volume times the sound volume, at most 1, and
// nothing at 0 or less; the music group follows the music volume option.
//
// User-interface thread only.
class SoundEngine : public SoundPlayer {
public:
    // Updates per fade from full volume to silence.
    static constexpr float kFadeStep = 0.05f;

    // Without a back end, the silent base SoundSystem.
    explicit SoundEngine(Options& options, std::unique_ptr<SoundSystem> backEnd = nullptr);
    ~SoundEngine() override;
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Nothing while muted.
    void play(const std::string& name, float x, float y, float z, float volume, float pitch) override;
    // As play, at (0, 0, 0).
    void playUI(const std::string& name, float volume, float pitch) override;
    // Plays one file of the event as the music, named by the event, at the
    // music volume. Muting does not stop it here; the muted master does.
    void playMusic(const std::string& name) override;
    bool isPlayingMusic(const std::string& name) const override;
    // Starts a fade unless one runs: 20 updates down to silence, then stop.
    void fadeOutMusic() override;
    void stopMusic() override;

    // Once per frame: the listener (none in menus; its position and yaw
    // interpolated by the partial tick), the fade, the back end.
    virtual void update(Entity* listener, float partialTicks);

    // Sets muted and mutes the back end's master group.
    void mute();
    void unmute();

    bool isMuted() const { return muted; }
    bool isFading() const { return fading; }
    const SoundEventTable& getEvents() const { return events; }
    SoundSystem& getBackEnd() { return *backEnd; }

    Options& options;

private:
    std::unique_ptr<SoundSystem> backEnd;
    SoundEventTable events;
    bool muted = false;
    bool fading = false;
    float fade = 0.0f;
};
