/*
 * Wraps libvorbisfile so that a caller sees one open file, its format and a plain byte count. open
 * fills in the channels, rate and length, read decodes from the current position onwards, and
 * close returns everything to zero. The opened flag decides whether there is a decoder to clear,
 * so close can be called at any time.
 */
#include "Audio/OpenAL/OggFile.h"

#include <climits>

OggFile::~OggFile() {
    close();
}

int OggFile::open(const std::string& path) {
    close();
    // When this fails the library holds nothing for ov_clear to free, so opened stays false.
    const int result = ov_fopen(path.c_str(), &file);
    if (result != 0) {
        return result;
    }
    opened = true;
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr) {
        close();
        return OV_EBADHEADER;
    }
    channels = info->channels;
    rate = static_cast<int32_t>(info->rate);
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    // Two bytes for each sample: 44100 stereo frames give 176400 bytes. A negative total, as for
    // an unseekable file, becomes 0.
    pcmBytes = frames > 0 ? static_cast<int64_t>(frames) * channels * 2 : 0;
    return 0;
}

void OggFile::close() {
    if (opened) {
        ov_clear(&file);
        opened = false;
    }
    channels = 0;
    rate = 0;
    pcmBytes = 0;
}

int64_t OggFile::read(char* out, int64_t size) {
    if (!opened) {
        return OV_EINVAL;
    }
    int64_t done = 0;
    // ov_read may return far less than asked, so it is repeated until the buffer is full or the
    // file ends.
    while (done < size) {
        const int64_t left = size - done;
        const int chunk = left > INT_MAX ? INT_MAX : static_cast<int>(left);
        int section = 0;
        const long got = ov_read(&file, out + done, chunk, 0, 2, 1, &section);
        if (got < 0) {
            return got;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

const char* OggFile::errorText(int code) {
    switch (code) {
    case 0: return "no error";
    case OV_FALSE: return "the file cannot be opened or holds no data";
    case OV_HOLE: return "interruption in the data";
    case OV_EREAD: return "read error";
    case OV_EFAULT: return "internal logic fault";
    case OV_EIMPL: return "feature not implemented";
    case OV_EINVAL: return "invalid argument";
    case OV_ENOTVORBIS: return "not Vorbis data";
    case OV_EBADHEADER: return "invalid Vorbis header";
    case OV_EVERSION: return "Vorbis version mismatch";
    case OV_EBADLINK: return "invalid stream section";
    case OV_ENOSEEK: return "stream is not seekable";
    default: return "the file cannot be opened";
    }
}
