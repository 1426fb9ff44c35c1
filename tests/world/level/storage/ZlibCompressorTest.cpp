/*
 * Holds ZlibCompressor to zlib's own one-call functions and to fixed expectations about appending,
 * failing, size caps and counting. Inputs come from seeded generators, and small helpers compress
 * or inflate them with either side so that the results can be crossed. Many tests start with text
 * already in the output string, because the compressor appends on success and must leave the
 * string alone on failure.
 */
#include "world/level/storage/ZlibCompressor.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using leveldb::ZlibCompressor;

namespace {

// Each byte is the low 8 bits of one generator value, so there is next to nothing to compress and
// the stream comes out about as long as the input.
std::string randomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// Runs of a few values, like chunk terrain: compresses well but not trivially.
std::string terrainBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        // Runs are 1 to 40 bytes of a value from 0 to 5. The last run is cut to the room left, so
        // the result has exactly the requested size.
        bytes.append(std::min<size_t>(1 + random() % 40, size - bytes.size()),
                     static_cast<char>(random() % 6));
    }
    return bytes;
}

std::string compress(const ZlibCompressor& compressor, const std::string& input) {
    std::string output;
    compressor.compressInto(input.data(), input.size(), output);
    return output;
}

// zlib's own one-call forms, the reference both libraries are held to.
std::string zlibCompress(const std::string& input, int level) {
    // compressBound gives the longest stream possible for this size, so compress2 cannot run out
    // of room. length goes in as the capacity and comes back as the bytes used.
    std::vector<Bytef> out(compressBound(input.size()));
    uLongf length = out.size();
    EXPECT_EQ(
        compress2(out.data(), &length, reinterpret_cast<const Bytef*>(input.data()), input.size(), level),
        Z_OK);
    return {reinterpret_cast<const char*>(out.data()), length};
}

bool zlibInflate(const std::string& stream, size_t size, std::string& out) {
    // One spare byte keeps the buffer from being empty when size is 0. It also lets a stream that
    // is one byte too long inflate, so that the caller's comparison shows the difference.
    std::vector<Bytef> buffer(size + 1);
    uLongf length = buffer.size();
    if (uncompress(buffer.data(), &length, reinterpret_cast<const Bytef*>(stream.data()), stream.size()) !=
        Z_OK) {
        return false;
    }
    out.assign(reinterpret_cast<const char*>(buffer.data()), length);
    return true;
}

} // namespace

TEST(ZlibCompressorTest, EmptyInputIsACompleteStream) {
    const ZlibCompressor defaultLevel(-1);
    const ZlibCompressor fastLevel7(7);
    struct Case {
        // Held by reference, so the compressors have to outlive the table of cases.
        const ZlibCompressor& compressor;
        std::string stream;
    };
    // The expected streams contain zero bytes, so each is built with its length of 8; otherwise
    // the text would end at the first zero.
    const Case cases[] = {
        {defaultLevel, std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)},
        {packetCompressor, std::string("\x78\xDA\x03\x00\x00\x00\x00\x01", 8)},
        {fastLevel7, std::string("\x78\xDA\x03\x00\x00\x00\x00\x01", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compressor.level);
        EXPECT_EQ(c.compressor.compressorId, 2);
        const std::string stream = compress(c.compressor, "");
        EXPECT_EQ(stream, c.stream);
        std::string output;
        // Empty output is still a success here, so the return value and not the output's length
        // tells whether inflating worked.
        EXPECT_TRUE(c.compressor.decompressInto(stream.data(), stream.size(), output));
        EXPECT_EQ(output, "");
    }
}

TEST(ZlibCompressorTest, RoundTripsAndAppends) {
    for (const ZlibCompressor::Deflater deflater :
         {ZlibCompressor::Deflater::Libdeflate, ZlibCompressor::Deflater::Zlib}) {
        SCOPED_TRACE(static_cast<int>(deflater));
        const ZlibCompressor compressor(-1, deflater);
        // Multiples of the 64 KiB inflate buffer must come out whole; random
        // bytes of 300000 deflate to more than the 128 KiB deflate buffer.
        const std::string inputs[] = {
            "a",
            terrainBytes(4096, 1),
            terrainBytes(65535, 2),
            terrainBytes(65536, 3),
            std::string(65536, 'x'),
            terrainBytes(131072, 4),
            terrainBytes(3 * 65536 + 1, 5),
            randomBytes(65536, 6),
            randomBytes(300000, 7),
        };
        for (const std::string& input : inputs) {
            SCOPED_TRACE(input.size());
            // Text already in the string must stay in front of the stream. The check on the first
            // 8 bytes covers these 6 and the 2 bytes of zlib header.
            std::string stream = "prefix";
            compressor.compressInto(input.data(), input.size(), stream);
            ASSERT_GT(stream.size(), 8u);
            EXPECT_EQ(stream.substr(0, 8), "prefix\x78\x9C");
            std::string output = "before";
            // Skips the 6 bytes of "prefix" in both the pointer and the length, since the stream
            // has to begin at its header.
            ASSERT_TRUE(compressor.decompressInto(stream.data() + 6, stream.size() - 6, output));
            // Comparing inside EXPECT_TRUE keeps a failure from printing up to 300000 raw bytes.
            EXPECT_TRUE(output == "before" + input);
        }
    }
}

// Streams made by either library read with the other: worlds written before
// the database moved to libdeflate open unchanged, and peers and tools that
// inflate with zlib read what it makes.
TEST(ZlibCompressorTest, StreamsOfEitherLibraryReadWithTheOther) {
    const std::string inputs[] = {
        "a",
        terrainBytes(83200, 13),
        terrainBytes(163840 + 83200, 14),
        randomBytes(70000, 15),
        std::string(1 << 20, '\0'),
    };
    // -1 asks for zlib's default level and 0 stores without compressing; the rest are spread over
    // the range up to 9.
    for (const int level : {-1, 0, 1, 5, 6, 7, 9}) {
        const ZlibCompressor fast(level);
        const ZlibCompressor zlib(level, ZlibCompressor::Deflater::Zlib);
        for (const std::string& input : inputs) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << input.size() << " bytes");
            // zlib's stream, as zlib gives it, inflated by the compressor.
            const std::string zlibStream = zlibCompress(input, level);
            if (level != 0) {
                // (Stored blocks, level 0, end where zlib's output buffer
                // filled up: their bytes depend on its size.)
                EXPECT_TRUE(compress(zlib, input) == zlibStream);
            }
            std::string inflated;
            ASSERT_TRUE(fast.decompressInto(zlibStream.data(), zlibStream.size(), inflated));
            EXPECT_TRUE(inflated == input);

            // libdeflate's stream, inflated by zlib, with zlib's header.
            const std::string fastStream = compress(fast, input);
            ASSERT_GE(fastStream.size(), 2u);
            // Only the two header bytes have to agree: at the same level the two libraries may
            // choose different deflate data for the same input.
            EXPECT_EQ(fastStream.substr(0, 2), zlibStream.substr(0, 2));
            std::string back;
            ASSERT_TRUE(zlibInflate(fastStream, input.size(), back));
            EXPECT_TRUE(back == input);
        }
    }
}

TEST(ZlibCompressorTest, NetworkBatchesKeepZlibsBytes) {
    // packetCompressor's streams are what zlib makes at level 7, byte for
    // byte, so that the batches' bytes do not depend on the library.
    const std::string input = terrainBytes(20000, 16);
    EXPECT_TRUE(compress(packetCompressor, input) == zlibCompress(input, 7));
    // Names the cause of the match above: switching this compressor to the other library may still
    // give readable streams, but not the same bytes.
    EXPECT_EQ(packetCompressor.deflater, ZlibCompressor::Deflater::Zlib);
}

TEST(ZlibCompressorTest, LevelsOutsideZlibsAppendNothing) {
    for (const ZlibCompressor::Deflater deflater :
         {ZlibCompressor::Deflater::Libdeflate, ZlibCompressor::Deflater::Zlib}) {
        // The values lie on both sides of zlib's range of -1 to 9. Level 12 exists in libdeflate,
        // yet it is refused with that deflater too, so both accept the same levels.
        for (const int level : {-2, 10, 12}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(deflater) << ", level " << level);
            std::string output = "kept";
            ZlibCompressor(level, deflater).compressInto("abc", 3, output);
            EXPECT_EQ(output, "kept");
        }
    }
}

TEST(ZlibCompressorTest, UndecodableInputFailsAndLeavesOutputAlone) {
    const ZlibCompressor compressor(-1);
    // 200000 bytes are more than the 64 KiB inflate buffer holds, so some failures show up only
    // after part of the data has been inflated, and that part must not reach the caller.
    const std::string stream = compress(compressor, terrainBytes(200000, 8));
    std::string damaged = stream;
    // Flips every bit of bytes 20 to 59, well past the header, so that the stream still starts
    // correctly and fails in its data.
    for (size_t i = 20; i < 60; ++i) {
        damaged[i] = static_cast<char>(~damaged[i]);
    }
    std::string badChecksum = stream;
    // The stream ends with its checksum, so one changed bit here lets all the data inflate before
    // the mismatch can be seen.
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
    const struct {
        const char* name;
        std::string input;
    } cases[] = {
        {"nothing", ""},
        {"header only", stream.substr(0, 2)},
        {"cut in the middle", stream.substr(0, stream.size() / 2)},
        {"cut before the checksum", stream.substr(0, stream.size() - 4)},
        {"one byte short", stream.substr(0, stream.size() - 1)},
        {"random bytes", randomBytes(1000, 9)},
        {"damaged deflate data", damaged},
        {"bad checksum", badChecksum},
        {"preset dictionary", std::string("\x78\xBB\x00\x00\x00\x01\x03\x00", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output = "kept";
        EXPECT_FALSE(compressor.decompressInto(c.input.data(), c.input.size(), output));
        EXPECT_EQ(output, "kept");
    }
}

TEST(ZlibCompressorTest, IgnoresBytesAfterTheStream) {
    const ZlibCompressor compressor(-1);
    const std::string input = terrainBytes(5000, 10);
    // The size passed below includes these 13 extra bytes, so the inflater has to find the
    // stream's end by itself.
    const std::string stream = compress(compressor, input) + "trailing junk";
    std::string output;
    ASSERT_TRUE(compressor.decompressInto(stream.data(), stream.size(), output));
    EXPECT_TRUE(output == input);
}

TEST(ZlibCompressorTest, CapsTheInflatedSize) {
    const ZlibCompressor compressor(-1);
    const std::string input = terrainBytes(100000, 11);
    const std::string stream = compress(compressor, input);
    // A cap equal to the inflated size is enough, and one byte less fails. 65536 is exactly one
    // inflate buffer, where a check made only between buffers could slip.
    const struct {
        size_t cap;
        bool ok;
    } cases[] = {
        {100000, true}, {99999, false}, {65536, false}, {0, false}, {ZlibCompressor::kNoLimit, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        std::string output = "kept";
        EXPECT_EQ(compressor.decompressInto(stream.data(), stream.size(), output, c.cap), c.ok);
        // The 4 is the length of "kept". The cap of 100000 succeeds although the string ends up
        // with 100004 bytes, so the cap counts only what this call adds.
        EXPECT_EQ(output.size(), c.ok ? 4 + input.size() : 4);
    }

    // 16 MiB of zeros deflate to about 16 KiB: the cap stops them early.
    const std::string zeros(16 << 20, '\0');
    const std::string bomb = compress(compressor, zeros);
    ASSERT_LT(bomb.size(), 20000u);
    std::string output;
    EXPECT_FALSE(compressor.decompressInto(bomb.data(), bomb.size(), output, 1 << 20));
    // The stream passes the cap of 1 MiB only after much has been inflated, and none of that may
    // be left in the output.
    EXPECT_TRUE(output.empty());
    // Without a cap it inflates whole, however far past the first buffer.
    ASSERT_TRUE(compressor.decompressInto(bomb.data(), bomb.size(), output));
    EXPECT_TRUE(output == zeros);
    output.clear();
    std::string empty;
    const std::string emptyStream = compress(compressor, "");
    // A cap of 0 still accepts a stream that inflates to nothing, whereas the 100000-byte stream
    // above fails with it.
    EXPECT_TRUE(compressor.decompressInto(emptyStream.data(), emptyStream.size(), empty, 0));
}

TEST(ZlibCompressorTest, CountsOnlyCountedCompression) {
    ZlibCompressor compressor(-1);
    const std::string input = terrainBytes(10000, 12);
    std::string output;
    compressor.compressAndCount(input.data(), input.size(), output);
    EXPECT_EQ(compressor.bytesIn, 10000u);
    // The output string started empty, so its size is the length of the one stream counted so far.
    EXPECT_EQ(compressor.bytesOut, output.size());

    std::string more;
    compressor.compressInto(input.data(), input.size(), more);
    // Appends to the other string, so output keeps the size that the counter is compared with
    // below.
    compressor.decompressInto(output.data(), output.size(), more);
    EXPECT_EQ(compressor.bytesIn, 10000u);
    EXPECT_EQ(compressor.bytesOut, output.size());
}
