/*
 * Plays sounds and music through a fixed pool of OpenAL sources. init opens the device, the
 * context and the sources; load fills a table of sounds keyed by name; play and playMusic look a
 * sound up there, take a voice from the pool and start its source. update has to run regularly,
 * because it sends the listener's state and refills, restarts or releases the music streams. The
 * context is set only once init has fully succeeded, and _bind turns calls away until then.
 * Failures end in _checkError, which keeps the last text and a count.
 */
#include "Audio/OpenAL/SoundSystemOpenAL.h"

#include "Core/Debug/Log.h"
#include "Core/Math/SineTable.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Pitch 0 is refused by OpenAL; the quietest crawl stands for it.
constexpr float kMinPitch = 1.0f / 64.0f;

// Cuts the directories off __FILE__, so that messages do not depend on where the build ran.
const char* _fileName() {
    const char* path = __FILE__;
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// The formats are 16-bit because OggFile decodes to that. 0 means no format fits, as with six
// channels, and load refuses such a file.
ALenum _formatFor(int32_t channels) {
    return channels == 1 ? AL_FORMAT_MONO16 : channels == 2 ? AL_FORMAT_STEREO16 : 0;
}

// ALSA's snd_lib_error_handler_t: drops the message.
void _dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void SoundSystemOpenAL::quietLibraryMessages() {
    if (Log::isEnabled()) {
        return;
    }
    // The last argument, 0, leaves a value alone that the environment already has.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The library OpenAL Soft's ALSA output loads later is this one; it
    // stays loaded, so that the handler holds.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        // Looked up at run time, so the program needs no link to ALSA; without the symbol nothing
        // is changed.
        if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
            (void)setHandler(&_dropAlsaMessage);
        }
    }
}

SoundSystemOpenAL::SoundSystemOpenAL() {
    sounds.max_load_factor(1.0f);
    sounds.rehash(8);
}

SoundSystemOpenAL::~SoundSystemOpenAL() {
    destroy();
}

// A zero code changes nothing, so lastError keeps the text of the latest real failure. Text that
// does not fit the buffer is cut.
bool SoundSystemOpenAL::_checkError(const char* library, int code, const char* text, int line) {
    if (code == 0) {
        return true;
    }
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), "%s(%d): %s error %d - %s", _fileName(), line, library, code,
                  text != nullptr ? text : "");
    lastError = buffer;
    ++errorCount;
    Log::write(lastError, "sound");
    return false;
}

// alGetError hands over the recorded error and clears it, so one check covers every OpenAL call
// since the previous one. An error left unread would be reported at the wrong line; the bare
// alGetError calls in this class prevent that.
bool SoundSystemOpenAL::_checkAl(int line) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) {
        return true;
    }
    return _checkError("OpenAL", error, alGetString(error), line);
}

bool SoundSystemOpenAL::_bind() const {
    if (context == nullptr) {
        return false;
    }
    if (alcGetCurrentContext() != context) {
        alcMakeContextCurrent(context);
    }
    return true;
}

// A device that is already open ends the call, even if an earlier init got no context. destroy has
// to close it before another attempt can be made.
void SoundSystemOpenAL::init() {
    if (device != nullptr) {
        return;
    }
    device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        _checkError("OpenAL", ALC_INVALID_DEVICE, "no output device", __LINE__);
        return;
    }
    // OpenAL 1.1 is the least this needs; an older library stays unused.
    ALCint major = 0;
    ALCint minor = 0;
    alcGetIntegerv(device, ALC_MAJOR_VERSION, 1, &major);
    alcGetIntegerv(device, ALC_MINOR_VERSION, 1, &minor);
    // Version 1.0 is refused, 1.1 and 2.0 pass. The zeros set above make a failed query count as
    // too old.
    if (major < 1 || (major == 1 && minor < 1)) {
        return;
    }
    ALCcontext* made = alcCreateContext(device, nullptr);
    if (made == nullptr) {
        const ALCenum error = alcGetError(device);
        _checkError("OpenAL", error, alcGetString(device, error), __LINE__);
        return;
    }
    if (alcMakeContextCurrent(made) != ALC_TRUE) {
        const ALCenum error = alcGetError(device);
        _checkError("OpenAL", error, alcGetString(device, error), __LINE__);
        alcDestroyContext(made);
        return;
    }
    alGetError();
    // Doppler scale 1 and distances in blocks; OpenAL is right-handed.
    alDopplerFactor(1.0f);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    _checkAl(__LINE__);

    // Either all the sources are made or none is kept: at the first failure those already made are
    // deleted while their context is still current.
    for (Voice& voice : voices) {
        alGenSources(1, &voice.source);
        if (!_checkAl(__LINE__)) {
            for (Voice& other : voices) {
                if (other.source != 0) {
                    alDeleteSources(1, &other.source);
                    other.source = 0;
                }
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(made);
            return;
        }
    }
    // Set last, so that _bind and isReady stay false until every voice has a source.
    context = made;
    // Sends the position, yaw and mute state that may have been set before there was a context.
    _applyListener();
}

// The order matters: OpenAL refuses to delete a buffer that a source still holds, so streams and
// voices let go of theirs first. The sounds are forgotten too and must be loaded again after
// another init; volume, mute and listener settings are kept.
void SoundSystemOpenAL::destroy() {
    if (_bind()) {
        for (std::unique_ptr<Stream>& stream : streams) {
            _releaseStream(*stream);
        }
        for (Voice& voice : voices) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
        }
        for (auto& [name, sound] : sounds) {
            if (sound.buffer != 0) {
                alDeleteBuffers(1, &sound.buffer);
            }
        }
        for (Voice& voice : voices) {
            alDeleteSources(1, &voice.source);
            voice = Voice();
        }
        alGetError();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    streams.clear();
    // It pointed into streams, which has just been cleared.
    music = nullptr;
    musicName.clear();
    sounds.clear();
    // Outside the context's branch, because init can leave a device open without a context. The
    // context has to be gone before the device is closed.
    if (device != nullptr) {
        alcCloseDevice(device);
        device = nullptr;
    }
}

// Takes effect at once when there is a context; otherwise the flag waits for _applyListener.
void SoundSystemOpenAL::mute(bool on) {
    muted = on;
    if (_bind()) {
        alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
        _checkAl(__LINE__);
    }
}

// Only stored here; OpenAL gets it with the next update.
void SoundSystemOpenAL::setListenerPos(float x, float y, float z) {
    listenerPos = {x, y, z};
}

void SoundSystemOpenAL::setListenerVelocity(float x, float y, float z) {
    listenerVelocity = {x, y, z};
}

void SoundSystemOpenAL::setMusicVolume(float volume) {
    musicVolume = std::max(volume, 0.0f);
    if (!_bind()) {
        return;
    }
    for (std::unique_ptr<Stream>& stream : streams) {
        // A current track that has ended stays in the list with source 0, which names no source.
        if (stream->source != 0) {
            alSourcef(stream->source, AL_GAIN, musicVolume);
        }
    }
    _checkAl(__LINE__);
}

// The pointer holds until destroy: load only adds entries, and an unordered_map does not move its
// elements when it grows.
const SoundSystemOpenAL::Sound* SoundSystemOpenAL::findSound(const std::string& name) const {
    const auto found = sounds.find(name);
    return found != sounds.end() ? &found->second : nullptr;
}

// The first successful load of a name wins, and a repeat is ignored even with other flags. A
// failed load adds no entry, so the name can be tried again.
void SoundSystemOpenAL::load(const std::string& name, bool stream, bool positional, float minDistance) {
    if (sounds.count(name) != 0 || !_bind()) {
        return;
    }
    OggFile file;
    if (stream) {
        // Opened once to refuse what cannot play; decoded while it plays.
        const std::string path = streamDir + name + ".ogg";
        const int result = file.open(path);
        if (result != 0) {
            _checkError("Vorbis", result, OggFile::errorText(result), __LINE__);
            return;
        }
        if (_formatFor(file.getChannels()) == 0) {
            _checkError("Vorbis", OV_EIMPL, "more than two channels", __LINE__);
            return;
        }
        // positional and minDistance are not kept for a stream, since playMusic plays it at the
        // listener anyway.
        Sound sound;
        sound.stream = true;
        sound.path = path;
        sounds.emplace(name, std::move(sound));
        return;
    }
    const int result = file.open(soundDir + name + ".ogg");
    if (result != 0) {
        _checkError("Vorbis", result, OggFile::errorText(result), __LINE__);
        return;
    }
    const int64_t length = file.getPcmBytes();
    const ALenum format = _formatFor(file.getChannels());
    // Nothing to play, or a length the file does not tell: left out without counting as an error.
    if (length == 0 || file.getChannels() == 0) {
        return;
    }
    // The limit of 64 MiB is about 380 seconds of 44100 Hz stereo. It also keeps the length within
    // the range of ALsizei for the cast below.
    if (format == 0 || length > kMaxSampleBytes) {
        _checkError("Vorbis", OV_EIMPL, format == 0 ? "more than two channels" : "sample too long", __LINE__);
        return;
    }
    std::vector<char> pcm(static_cast<size_t>(length), 0);
    const int64_t got = file.read(pcm.data(), length);
    // The file promised length bytes. A shorter result has no library code of its own, so it is
    // reported as OV_EREAD.
    if (got != length) {
        _checkError("Vorbis", got < 0 ? static_cast<int>(got) : OV_EREAD,
                    got < 0 ? OggFile::errorText(static_cast<int>(got)) : "short read", __LINE__);
        return;
    }
    Sound sound;
    sound.positional = positional;
    sound.minDistance = minDistance;
    alGenBuffers(1, &sound.buffer);
    if (!_checkAl(__LINE__)) {
        return;
    }
    // OpenAL copies the data, so pcm can go when the method returns.
    alBufferData(sound.buffer, format, pcm.data(), static_cast<ALsizei>(length), file.getRate());
    if (!_checkAl(__LINE__)) {
        alDeleteBuffers(1, &sound.buffer);
        alGetError();
        return;
    }
    sounds.emplace(name, std::move(sound));
}

// Takes the first voice that is neither music nor playing or paused; failing that, the one with
// the lowest started number. If voice 0 is music and voices 1 and 2 play with numbers 7 and 5, a
// stopped voice 3 is taken; if all the others play with higher numbers, voice 2 is cut off.
int32_t SoundSystemOpenAL::_takeVoice(bool forMusic) {
    int32_t oldest = -1;
    for (int32_t i = 0; i < kSourceCount; ++i) {
        Voice& voice = voices[i];
        if (voice.music) {
            continue;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            oldest = i;
            break;
        }
        if (oldest < 0 || voice.started < voices[oldest].started) {
            oldest = i;
        }
    }
    if (oldest < 0) {
        return -1;
    }
    Voice& voice = voices[oldest];
    // Stopped first, because OpenAL refuses to change the buffer of a playing or paused source.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.music = forMusic;
    voice.started = ++startCount;
    return oldest;
}

// Only lifts the protection from _takeVoice; the source stays in the pool. It is searched for by
// source because a Stream does not store its voice's index.
void SoundSystemOpenAL::_freeVoice(ALuint source) {
    for (Voice& voice : voices) {
        if (voice.source == source) {
            voice.music = false;
        }
    }
}

void SoundSystemOpenAL::play(const std::string& name, float x, float y, float z, float volume, float pitch) {
    // Cleared first, so that every early return reports that no sound was started.
    lastSoundSource = 0;
    const auto found = sounds.find(name);
    if (found == sounds.end() || !_bind()) {
        return;
    }
    const Sound& sound = found->second;
    if (sound.stream) {
        // Streams play only as music.
        return;
    }
    const int32_t index = _takeVoice(false);
    if (index < 0) {
        return;
    }
    const ALuint source = voices[index].source;
    // Sources are reused, so each property below is set every time; otherwise a sound would
    // inherit values from whatever played there before.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.buffer));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    if (sound.positional) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, x, y, z);
    } else {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    // 0 means no distance was given. With 16, the clamped inverse model gives full gain up to 16
    // blocks and half at 32.
    if (sound.minDistance != 0.0f) {
        alSourcef(source, AL_REFERENCE_DISTANCE, sound.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    } else {
        // The library's defaults, as a fresh source has them.
        alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
        alSourcef(source, AL_MAX_DISTANCE, 3.402823466e+38f);
    }
    alSourcef(source, AL_GAIN, std::max(volume, 0.0f));
    alSourcef(source, AL_PITCH, std::max(pitch, kMinPitch));
    if (!_checkAl(__LINE__)) {
        return;
    }
    alSourcePlay(source);
    if (_checkAl(__LINE__)) {
        lastSoundSource = source;
    }
}

bool SoundSystemOpenAL::_fill(Stream& stream, ALuint buffer) {
    char data[kStreamBufferBytes];
    const int64_t got = stream.file.read(data, kStreamBufferBytes);
    if (got < 0) {
        _checkError("Vorbis", static_cast<int>(got), OggFile::errorText(static_cast<int>(got)), __LINE__);
        stream.decoded = true;
        return false;
    }
    // OggFile::read stops short only at the end of the file. The partial data is still uploaded; a
    // file that ends exactly on a buffer's edge is noticed by the next read, which gets 0.
    if (got < kStreamBufferBytes) {
        stream.decoded = true;
    }
    if (got == 0) {
        return false;
    }
    alBufferData(buffer, stream.format, data, static_cast<ALsizei>(got), stream.file.getRate());
    return _checkAl(__LINE__);
}

// soundName picks the entry in sounds, while name is just the label isPlayingMusic compares. A
// track already playing is not stopped: it sounds on beside the new one until it ends, and
// stopMusic no longer reaches it. To replace it, call stopMusic first.
void SoundSystemOpenAL::playMusic(const std::string& name, const std::string& soundName) {
    const auto found = sounds.find(soundName);
    if (found == sounds.end() || !_bind()) {
        return;
    }
    const Sound& sound = found->second;
    auto stream = std::make_unique<Stream>();
    if (sound.stream) {
        const int result = stream->file.open(sound.path);
        if (result != 0) {
            _checkError("Vorbis", result, OggFile::errorText(result), __LINE__);
            return;
        }
        stream->format = _formatFor(stream->file.getChannels());
    }
    const int32_t index = _takeVoice(true);
    if (index < 0) {
        _checkError("OpenAL", AL_OUT_OF_MEMORY, "every source plays music", __LINE__);
        return;
    }
    stream->source = voices[index].source;
    const ALuint source = stream->source;
    if (sound.stream) {
        alGenBuffers(kStreamBuffers, stream->buffers.data());
        if (!_checkAl(__LINE__)) {
            // No buffers were made, so the names are zeroed before _releaseStream would delete
            // them.
            stream->buffers.fill(0);
            _releaseStream(*stream);
            return;
        }
        // Fills the queue before the start. A track of 50000 bytes needs two buffers, 32768 and
        // 17232 bytes; the other two stay unqueued.
        for (ALuint buffer : stream->buffers) {
            if (stream->decoded || !_fill(*stream, buffer)) {
                break;
            }
            alSourceQueueBuffers(source, 1, &buffer);
        }
    } else {
        // The whole sample is decoded already, so _isSounding goes by the source's state alone.
        // The buffer belongs to the Sound and is not put in stream->buffers, where _releaseStream
        // would delete it.
        stream->decoded = true;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.buffer));
    }
    // Has to be off for streams as well: a looping source never reports its queued buffers as
    // processed, and _pump would have none to refill.
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_GAIN, musicVolume);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcePlay(source);
    if (!_checkAl(__LINE__)) {
        _releaseStream(*stream);
        return;
    }
    // Moving the unique_ptr into streams leaves the Stream at the same address, so this pointer
    // stays valid.
    music = stream.get();
    musicName = name;
    streams.push_back(std::move(stream));
}

bool SoundSystemOpenAL::_isSounding(const Stream& stream) const {
    if (stream.finished || stream.source == 0 || !_bind()) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(stream.source, AL_SOURCE_STATE, &state);
    // A stream that ran dry before update refilled it still has more to play.
    return state == AL_PLAYING || state == AL_PAUSED || !stream.decoded;
}

// Meaningful only after init; before it the device is null and the answer is "no sound device".
std::string SoundSystemOpenAL::getStartProblem() const {
    if (device == nullptr) {
        return "no sound device";
    }
    return context == nullptr ? "the sound device could not be started" : std::string();
}

bool SoundSystemOpenAL::isPlayingMusic(const std::string& name) const {
    return music != nullptr && musicName == name && _isSounding(*music);
}

// Does nothing for a track that has already ended; its name then remains until another track
// replaces it.
void SoundSystemOpenAL::stopMusic() {
    if (music == nullptr || !_isSounding(*music)) {
        return;
    }
    _releaseStream(*music);
    Stream* stopped = music;
    streams.erase(std::remove_if(streams.begin(), streams.end(),
                                 [stopped](const std::unique_ptr<Stream>& s) { return s.get() == stopped; }),
                  streams.end());
    music = nullptr;
    musicName.clear();
}

// Stops the source and takes off its buffers before deleting them, as OpenAL demands. The source
// goes back to the pool rather than being deleted. Handles are zeroed as they go, so a second call
// has nothing left to free.
void SoundSystemOpenAL::_releaseStream(Stream& stream) {
    if (stream.source != 0) {
        alSourceStop(stream.source);
        alSourcei(stream.source, AL_BUFFER, 0);
        _freeVoice(stream.source);
        stream.source = 0;
    }
    for (ALuint& buffer : stream.buffers) {
        if (buffer != 0) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    alGetError();
    stream.file.close();
    stream.finished = true;
}

// Played buffers are taken off the queue, refilled and put back at its end. A sample played as
// music has no open file and skips this, so only its source's state counts.
bool SoundSystemOpenAL::_pump(Stream& stream) {
    if (stream.finished) {
        return false;
    }
    const ALuint source = stream.source;
    if (stream.file.isOpen()) {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            // Once the file is read to its end, buffers stay off the queue and it drains. Their
            // names remain in stream.buffers for _releaseStream to delete.
            if (!stream.decoded && _fill(stream, buffer)) {
                alSourceQueueBuffers(source, 1, &buffer);
            }
        }
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) {
        return true;
    }
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (stream.file.isOpen() && queued > 0) {
        // It ran dry between two frames: play on from the refilled queue.
        alSourcePlay(source);
        return _checkAl(__LINE__);
    }
    return false;
}

void SoundSystemOpenAL::_applyListener() {
    const SineTable& table = SineTable::instance();
    // Turns degrees into the table's units, where a quarter turn is 16384: a yaw of 90 gives about
    // 16384. Adding a quarter turn to the angle below gives the cosine.
    const float units = listenerYaw * 0.017453292f * 10430.378f;
    const float sine = table.at(units);
    const float cosine = table.at(units + 16384.0f);
    // The direction faced, then the up vector. Yaw 0 looks along +z, yaw 90 along -x.
    const ALfloat orientation[6] = {-sine, 0.0f, cosine, 0.0f, 1.0f, 0.0f};
    alListener3f(AL_POSITION, listenerPos[0], listenerPos[1], listenerPos[2]);
    alListener3f(AL_VELOCITY, listenerVelocity[0], listenerVelocity[1], listenerVelocity[2]);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
    _checkAl(__LINE__);
}

void SoundSystemOpenAL::update() {
    if (!_bind()) {
        return;
    }
    _applyListener();
    for (std::unique_ptr<Stream>& stream : streams) {
        // Once _pump reports the end, the stream gives its voice back to the pool, where sounds
        // may take it again.
        if (!stream->finished && !_pump(*stream)) {
            _releaseStream(*stream);
        }
    }
    // The current track is kept even when finished, because music still points at it; removing it
    // here would leave that pointer dangling.
    Stream* current = music;
    streams.erase(std::remove_if(streams.begin(), streams.end(),
                                 [current](const std::unique_ptr<Stream>& s) {
                                     return s->finished && s.get() != current;
                                 }),
                  streams.end());
}

// Also 0 once the current track has ended, since _releaseStream clears its source.
ALuint SoundSystemOpenAL::getMusicSource() const {
    return music != nullptr ? music->source : 0;
}

// Asks each source for its state, because sounds end on their own without telling this class.
// Paused sources are not counted.
int32_t SoundSystemOpenAL::countPlaying() const {
    if (!_bind()) {
        return 0;
    }
    int32_t count = 0;
    for (const Voice& voice : voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            ++count;
        }
    }
    return count;
}
