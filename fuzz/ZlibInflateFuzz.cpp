// ZlibCompressor::decompressInto over outside bytes with a size cap, as
// network batches are inflated. The first two bytes choose the cap (in steps
// of 16 bytes, up to 1 MiB); the rest is the stream. The result is held
// against zlib's own one-shot inflate, and what inflates is compressed and
// inflated again.

#include "FuzzCheck.h"

#include "world/level/storage/ZlibCompressor.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const leveldb::ZlibCompressor compressor(-1);
const std::string kPrefix = "kept";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const size_t cap = (size_t{data[0]} | size_t{data[1]} << 8) * 16;
    const char* input = reinterpret_cast<const char*>(data + 2);
    const size_t length = size - 2;

    std::string output = kPrefix;
    const bool inflated = compressor.decompressInto(input, length, output, cap);
    FUZZ_CHECK(output.compare(0, kPrefix.size(), kPrefix) == 0);
    if (!inflated) {
        FUZZ_CHECK(output == kPrefix);
    } else {
        FUZZ_CHECK(output.size() - kPrefix.size() <= cap);
    }

    // zlib's reference: Z_OK exactly when the stream ends within cap bytes.
    // (A cap of 0 means something else to it.)
    if (cap == 0) {
        return 0;
    }
    static std::vector<Bytef> reference(size_t{0xFFFF} * 16 + 1);
    uLongf referenceLength = static_cast<uLongf>(cap);
    uLong consumed = static_cast<uLong>(length);
    const int status =
        uncompress2(reference.data(), &referenceLength, reinterpret_cast<const Bytef*>(input), &consumed);
    FUZZ_CHECK(inflated == (status == Z_OK));
    if (inflated) {
        FUZZ_CHECK(referenceLength == output.size() - kPrefix.size());
        FUZZ_CHECK(output.compare(kPrefix.size(), std::string::npos,
                                  reinterpret_cast<const char*>(reference.data()), referenceLength) == 0);

        std::string recompressed;
        compressor.compressInto(output.data() + kPrefix.size(), output.size() - kPrefix.size(), recompressed);
        std::string back;
        FUZZ_CHECK(compressor.decompressInto(recompressed.data(), recompressed.size(), back, cap));
        FUZZ_CHECK(back.compare(0, std::string::npos, output, kPrefix.size()) == 0);
    }

    // Without a cap the same stream inflates the same way when it fit.
    std::string unlimited;
    const bool inflatedUnlimited = compressor.decompressInto(input, length, unlimited);
    if (inflated) {
        FUZZ_CHECK(inflatedUnlimited && unlimited.compare(0, std::string::npos, output, kPrefix.size()) == 0);
    } else if (inflatedUnlimited) {
        FUZZ_CHECK(unlimited.size() > cap);
    }
    return 0;
}
