#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <string>

// An Ogg Vorbis file decoded into signed 16-bit little-endian PCM, the
// channels interleaved. Owns the open file; one thread at a time.
class OggFile {
public:
    OggFile() = default;
    ~OggFile();
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;

    // 0, or the library's (negative) error code; the file is then closed.
    int open(const std::string& path);
    void close();
    bool isOpen() const { return opened; }

    int32_t getChannels() const { return channels; }
    int32_t getRate() const { return rate; }
    // The whole length in PCM bytes; 0 when the file does not say.
    int64_t getPcmBytes() const { return pcmBytes; }

    // Up to `size` bytes of PCM: the count read, 0 at the end, or the
    // library's (negative) error code.
    int64_t read(char* out, int64_t size);

    // The library's text for one of its error codes.
    static const char* errorText(int code);

private:
    OggVorbis_File file{};
    bool opened = false;
    int32_t channels = 0;
    int32_t rate = 0;
    int64_t pcmBytes = 0;
};
