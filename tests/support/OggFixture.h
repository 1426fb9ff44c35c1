/*
 * Synthesises a sine tone, encodes it with libvorbis and wraps the packets in Ogg pages written
 * straight to disk. Samples go into the analysis buffer, come out as blocks, then packets, then
 * pages, and the loop runs until the page marked end of stream has been written. An open or
 * encoder setup failure returns false before any audio is made.
 */
#pragma once

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// Writes a small Ogg Vorbis file: a sine of `hertz` for `seconds`, with
// `channels` channels at `rate`. False when it cannot be written. Link
// kubrin::vorbisenc.
inline bool writeOggTone(const std::string& path, float seconds, int channels = 1, int rate = 22050,
                         float hertz = 440.0f) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // Fails for a channel and rate combination the encoder has no mode for; the file opened above
    // then stays behind, empty.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing, unlike pageout, forces out part-filled pages, so the audio starts on a fresh page
    // as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        std::fwrite(page.header, 1, page.header_len, file);
        std::fwrite(page.body, 1, page.body_len, file);
    }
    const long frames = static_cast<long>(seconds * rate);
    long written = 0;
    bool end = false;
    while (!end) {
        // For 0.5 seconds at 22050 there are 11025 frames: ten rounds of 1024, one of 785, then 0.
        const int count = written < frames ? static_cast<int>(std::min(1024L, frames - written)) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) {
                const float value = 0.5f * std::sin(6.2831853f * hertz * (written + i) / rate);
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = value;
                }
            }
        }
        // A count of 0 tells the encoder the input is over, which makes it mark the last packet
        // and so lets the loop end.
        vorbis_analysis_wrote(&dsp, count);
        written += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    std::fwrite(page.header, 1, page.header_len, file);
                    std::fwrite(page.body, 1, page.body_len, file);
                    end = ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    // Torn down in reverse order of setup, as the block uses the dsp state and that uses info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0;
}
