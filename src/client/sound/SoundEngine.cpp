/*
 * Turns named sound events into files drawn from the event table and plays them through the back
 * end. The constructor prepares the back end, fills the table and loads its files, so play and
 * playMusic only need to pick an entry and a volume. The per-frame update passes on the listener,
 * advances a music fade and then runs the back end. Volumes come from the options, read at play
 * time and, for music, also through a listener.
 */
#include "client/sound/SoundEngine.h"

#include "Audio/SoundSystem.h"
#include "Core/Platform/AppPlatform.h"
#include "client/Options.h"
#include "world/entity/Entity.h"

#include <algorithm>

// The parameter hides the member of the same name and is empty once moved from, so the body must
// write this->backEnd. Without a platform the root is empty and no events are read.
SoundEngine::SoundEngine(Options& options, std::unique_ptr<SoundSystem> backEnd)
    : options(options), backEnd(backEnd != nullptr ? std::move(backEnd) : std::make_unique<SoundSystem>()) {
    const AppPlatform* platform = AppPlatform::instance();
    const std::string root = platform != nullptr ? platform->getAssetRoot() : std::string();
    this->backEnd->setStreamDir(root + "sounds/");
    this->backEnd->setSoundDir(root + "sounds/");
    this->backEnd->init();
    if (platform != nullptr) {
        events.parse(platform->readAssetFile("sounds/sounds.json"));
    }
    for (const auto& [name, event] : events.getEvents()) {
        for (const SoundEntry& entry : event.entries) {
            this->backEnd->load(entry.name, entry.stream, entry.positional, entry.minDistance);
        }
    }
    options.addFloatListener(this, &Options::Option::music,
                             [this](float volume) { this->backEnd->setMusicVolume(volume); });
}

// The listener captures this and uses the back end, so it is removed before the back end is
// destroyed.
SoundEngine::~SoundEngine() {
    options.removeListeners(this);
    backEnd->destroy();
}

void SoundEngine::play(const std::string& name, float x, float y, float z, float volume, float pitch) {
    if (muted) {
        return;
    }
    float effective = volume * options.getFloatValue(&Options::Option::sound);
    // Written as a negated comparison so that NaN is rejected as well. Returning here also leaves
    // the shared random sequence untouched for silent sounds.
    if (!(effective > 0.0f)) {
        return;
    }
    // A volume of 4 with the option at 0.5 gives 2 and is capped to 1.
    effective = std::min(effective, 1.0f);
    SoundEntry entry;
    if (events.getRandomSound(name, entry)) {
        backEnd->play(entry.name, x, y, z, effective, pitch);
    }
}

void SoundEngine::playUI(const std::string& name, float volume, float pitch) {
    play(name, 0.0f, 0.0f, 0.0f, volume, pitch);
}

void SoundEngine::playMusic(const std::string& name) {
    SoundEntry entry;
    if (events.getRandomSound(name, entry)) {
        backEnd->setMusicVolume(options.getFloatValue(&Options::Option::music));
        // The track is registered under the event name, because isPlayingMusic asks by event and
        // callers do not know which file was drawn.
        backEnd->playMusic(name, entry.name);
    }
}

bool SoundEngine::isPlayingMusic(const std::string& name) const {
    return backEnd->isPlayingMusic(name);
}

void SoundEngine::fadeOutMusic() {
    if (!fading) {
        fading = true;
        fade = 1.0f;
    }
}

void SoundEngine::stopMusic() {
    backEnd->stopMusic();
}

void SoundEngine::update(Entity* listener, float partialTicks) {
    if (listener != nullptr) {
        const float t = partialTicks;
        const float yaw = listener->yRotO + (listener->yRot - listener->yRotO) * t;
        const Vec3& old = listener->getPosOld();
        const Vec3& now = listener->getPos();
        const Vec3& motion = listener->getMotion();
        backEnd->setListenerYaw(yaw);
        // With x going from 10 to 12 and a partial tick of 0.25, the listener is at 10.5.
        backEnd->setListenerPos(old.x + (now.x - old.x) * t, old.y + (now.y - old.y) * t,
                                old.z + (now.z - old.z) * t);
        backEnd->setListenerVelocity(motion.x, motion.y, motion.z);
    } else {
        backEnd->setListenerYaw(0.0f);
        backEnd->setListenerPos(0.0f, 0.0f, 0.0f);
        backEnd->setListenerVelocity(0.0f, 0.0f, 0.0f);
    }
    if (fading) {
        fade -= kFadeStep;
        // The option scales the fade: at 0.5 the first update sets 0.475. With the option at 0 the
        // music stops on the first update.
        const float volume = fade * options.getFloatValue(&Options::Option::music);
        if (volume > 0.0f) {
            backEnd->setMusicVolume(volume);
        } else {
            backEnd->stopMusic();
            fading = false;
        }
    }
    backEnd->update();
}

// The flag keeps play from starting new sounds, while the back end's mute covers those already
// running.
void SoundEngine::mute() {
    muted = true;
    backEnd->mute(true);
}

void SoundEngine::unmute() {
    muted = false;
    backEnd->mute(false);
}
