#pragma once

#include "Audio/OpenAL/OggFile.h"
#include "Audio/SoundSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The audio back end over OpenAL Soft, with libvorbisfile decoding.
//
// Sounds loaded whole are decoded once into an OpenAL buffer; streamed
// sounds keep only their path and are decoded while they play, through a
// queue of buffers that update refills. A pool of 32 sources is shared by
// the sounds and the music, so at most 32 play at once: a new sound or
// track takes a free source, or else the one of the oldest playing sound;
// music never gives up its source.
//
// Groups: the listener's gain is the master (mute), the music group's
// volume multiplies the gain of every music source. A sound that is not
// positional plays relative to the listener at its position.
//
// Failures are formatted as diagnostics ("<file>(<line>): OpenAL error <n> -
// <text>") for the log, never shown; the failing call leaves the system as
// it was, and later calls on what is missing do nothing.
//
// User-interface thread only.
class SoundSystemOpenAL : public SoundSystem {
public:
    static constexpr int32_t kSourceCount = 32;
    static constexpr float kMaxDistance = 10000.0f;
    // Streaming: buffers queued per music source and the bytes of each.
    static constexpr int32_t kStreamBuffers = 4;
    static constexpr int32_t kStreamBufferBytes = 32768;
    // Refuses samples whose PCM would exceed this.
    static constexpr int64_t kMaxSampleBytes = int64_t(64) << 20;

    // Until logging is on (Log::isEnabled), keeps OpenAL Soft's and ALSA's
    // own messages off standard error: ALSOFT_LOGLEVEL becomes 0 unless it
    // is set, and ALSA, when it is there, gets an error handler that drops
    // what it would print. It sets an environment variable: call it before
    // other threads start, and before a device is opened.
    static void quietLibraryMessages();

    SoundSystemOpenAL();
    ~SoundSystemOpenAL() override;
    SoundSystemOpenAL(const SoundSystemOpenAL&) = delete;
    SoundSystemOpenAL& operator=(const SoundSystemOpenAL&) = delete;

    void init() override;
    void destroy() override;
    void mute(bool on) override;
    void setListenerYaw(float yaw) override { listenerYaw = yaw; }
    void setListenerPos(float x, float y, float z) override;
    void setListenerVelocity(float x, float y, float z) override;
    void setMusicVolume(float volume) override;
    void load(const std::string& name, bool stream, bool positional, float minDistance) override;
    void play(const std::string& name, float x, float y, float z, float volume, float pitch) override;
    void playMusic(const std::string& musicName, const std::string& soundName) override;
    bool isPlayingMusic(const std::string& musicName) const override;
    void stopMusic() override;
    // "no sound device" when none could be opened, "the sound device could
    // not be started" when it gave no context or sources.
    std::string getStartProblem() const override;
    void update() override;

    // What the tests and the diagnostics look at.
    struct Sound {
        bool stream = false;
        bool positional = true;
        float minDistance = 0.0f;
        ALuint buffer = 0; // samples only
        std::string path;  // streams only
    };
    bool isReady() const { return context != nullptr; }
    const Sound* findSound(const std::string& name) const;
    // The sources playing now, music included.
    int32_t countPlaying() const;
    // The source of the last sound `play` started; 0 when it started none.
    ALuint getLastSoundSource() const { return lastSoundSource; }
    // The current music's source; 0 without music.
    ALuint getMusicSource() const;
    const std::string& getMusicName() const { return musicName; }
    int32_t getErrorCount() const { return errorCount; }
    const std::string& getLastError() const { return lastError; }

    // Formats and logs a failure; a zero code is not one. Returns whether
    // the code was zero.
    bool _checkError(const char* library, int code, const char* text, int line);

private:
    struct Stream {
        OggFile file;
        ALuint source = 0;
        std::array<ALuint, kStreamBuffers> buffers{};
        ALenum format = 0;
        bool decoded = false; // the file is read to its end
        bool finished = false;
    };
    struct Voice {
        ALuint source = 0;
        bool music = false;
        uint64_t started = 0; // order of starting, for taking the oldest
    };

    bool _checkAl(int line);
    // Makes the context current; false without one.
    bool _bind() const;
    // A free source, or the oldest sound's; -1 when music holds them all.
    int32_t _takeVoice(bool music);
    void _freeVoice(ALuint source);
    bool _isSounding(const Stream& stream) const;
    void _releaseStream(Stream& stream);
    // Refills the played buffers; false once the stream has ended.
    bool _pump(Stream& stream);
    bool _fill(Stream& stream, ALuint buffer);
    void _applyListener();

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<Voice, kSourceCount> voices{};
    uint64_t startCount = 0;
    ALuint lastSoundSource = 0;

    std::unordered_map<std::string, Sound> sounds;
    // Every music track still sounding; the current one is `music`, which
    // stays here (finished) until stopped or replaced.
    std::vector<std::unique_ptr<Stream>> streams;
    Stream* music = nullptr;
    std::string musicName;
    float musicVolume = 1.0f;
    bool muted = false;

    float listenerYaw = 0.0f;
    std::array<float, 3> listenerPos{};
    std::array<float, 3> listenerVelocity{};

    int32_t errorCount = 0;
    std::string lastError;
};
