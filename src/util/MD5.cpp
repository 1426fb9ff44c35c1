/*
 * Computes the MD5 digest of a message that may arrive in pieces. update keeps the length and
 * gathers input in buffer until 64 bytes are there, passing whole blocks to _body, which folds
 * them into a, b, c and d. final pads what is left, appends the length and writes the state out as
 * the digest. Between calls buffer holds at most 63 pending bytes, and the low six bits of lo say
 * how many.
 */
#include "util/MD5.h"

#include <cstring>

namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// One row for each round of 16 steps; the four amounts in it repeat every four steps.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr uint32_t _rotl(uint32_t v, int s) {
    // s must lie between 1 and 31, as a shift by 32 is undefined; kShift stays between 4 and 23.
    return (v << s) | (v >> (32 - s));
}

void _storeLe32(uint8_t* out, uint32_t v) {
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}

} // namespace

void MD5::init() {
    a = 0x67452301;
    b = 0xefcdab89;
    c = 0x98badcfe;
    d = 0x10325476;
    lo = 0;
    hi = 0;
}

// Processes whole 64-byte blocks; returns the first byte after them.
const uint8_t* MD5::_body(const uint8_t* data, size_t size) {
    uint32_t sa = a;
    uint32_t sb = b;
    uint32_t sc = c;
    uint32_t sd = d;
    for (; size >= 64; size -= 64, data += 64) {
        for (int i = 0; i < 16; ++i) {
            // Assembled byte by byte, low byte first, so neither the host's byte order nor the
            // alignment of data matters.
            block[i] = uint32_t{data[i * 4]} | (uint32_t{data[i * 4 + 1]} << 8) |
                       (uint32_t{data[i * 4 + 2]} << 16) | (uint32_t{data[i * 4 + 3]} << 24);
        }
        uint32_t va = sa;
        uint32_t vb = sb;
        uint32_t vc = sc;
        uint32_t vd = sd;
        for (int i = 0; i < 64; ++i) {
            const int round = i / 16;
            uint32_t f;
            int k;
            switch (round) {
            case 0:
                f = (vb & vc) | (~vb & vd);
                k = i;
                break;
            case 1:
                f = (vb & vd) | (vc & ~vd);
                // Each round visits all 16 words in its own order: here steps 16, 17 and 18 take
                // words 1, 6 and 11.
                k = (5 * i + 1) % 16;
                break;
            case 2:
                f = vb ^ vc ^ vd;
                k = (3 * i + 5) % 16;
                break;
            default:
                f = vc ^ (vb | ~vd);
                k = (7 * i) % 16;
                break;
            }
            const uint32_t rotated = _rotl(va + f + kSine[i] + block[k], kShift[round][i % 4]);
            va = vd;
            vd = vc;
            vc = vb;
            vb = vb + rotated;
        }
        // The block's result is added to the state it started from, and the sum is where the next
        // block starts.
        sa += va;
        sb += vb;
        sc += vc;
        sd += vd;
    }
    a = sa;
    b = sb;
    c = sc;
    d = sd;
    return data;
}

void MD5::update(const void* bytes, size_t length) {
    const auto* data = static_cast<const uint8_t*>(bytes);
    const uint32_t savedLo = lo;
    lo = (savedLo + static_cast<uint32_t>(length)) & 0x1fffffff;
    // A masked sum below the old value means a carry out of 29 bits: 0x1ffffff0 plus 0x20 leaves
    // 0x10 and adds one to hi. Multiples of 2^29 within length itself are added separately below.
    if (lo < savedLo) {
        ++hi;
    }
    hi += static_cast<uint32_t>(length >> 29);

    // Taken from the count before this call, since lo already includes the new bytes.
    const size_t used = savedLo & 0x3f;
    if (used != 0) {
        const size_t available = 64 - used;
        // Exactly enough bytes to fill the block do not stop here: the block is processed at once,
        // so buffer is never left full.
        if (length < available) {
            std::memcpy(buffer + used, data, length);
            return;
        }
        std::memcpy(buffer + used, data, available);
        data += available;
        length -= available;
        _body(buffer, 64);
    }
    if (length >= 64) {
        data = _body(data, length & ~size_t{0x3f});
        length &= 0x3f;
    }
    if (length > 0) {
        std::memcpy(buffer, data, length);
    }
}

void MD5::final(uint8_t digest[kDigestSize]) {
    size_t used = lo & 0x3f;
    buffer[used++] = 0x80;
    size_t available = 64 - used;
    // The length needs the last 8 bytes of a block. After 55 pending bytes and the 0x80 exactly 8
    // remain and one block is enough; after 56 only 7 remain, so this block is zero-filled and a
    // second one carries the length.
    if (available < 8) {
        std::memset(buffer + used, 0, available);
        _body(buffer, 64);
        used = 0;
        available = 64;
    }
    std::memset(buffer + used, 0, available - 8);
    // lo is below 2^29, so its count in bits fits 32 bits; hi already counts units of 2^32 bits.
    _storeLe32(buffer + 56, lo << 3);
    _storeLe32(buffer + 60, hi);
    _body(buffer, 64);

    _storeLe32(digest, a);
    _storeLe32(digest + 4, b);
    _storeLe32(digest + 8, c);
    _storeLe32(digest + 12, d);

    // Cleared after the digest has been stored, since the digest is read from these fields.
    lo = hi = a = b = c = d = 0;
    std::memset(buffer, 0, sizeof(buffer));
    std::memset(block, 0, sizeof(block));
}
