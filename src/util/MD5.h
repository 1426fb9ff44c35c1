#pragma once

#include <cstddef>
#include <cstdint>

// The MD5 message digest (RFC 1321). init, then update any number of times,
// then final, which also zeroes the whole context: init again before reuse.
// Not synchronised.
class MD5 {
public:
    static constexpr size_t kDigestSize = 16;

    MD5() { init(); }

    void init();
    void update(const void* bytes, size_t length);
    // Writes the 16 digest bytes (a, b, c, d, each low byte first).
    void final(uint8_t digest[kDigestSize]);

    // Message length: lo counts bytes modulo 2^29, hi takes the overflow, so
    // that hi:lo << 3 is the length in bits.
    uint32_t lo = 0;
    uint32_t hi = 0;
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    uint32_t d = 0;
    uint8_t buffer[64] = {};
    uint32_t block[16] = {};

private:
    const uint8_t* _body(const uint8_t* data, size_t size);
};
