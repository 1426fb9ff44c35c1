/*
 * Compares Util::base64Encode and the MD5 class with known results. md5Hex takes a context through
 * init, one update per piece and final, and hex turns the digest into text for the tables. The
 * last test looks at the bytes of the context once final has run.
 */
#include "util/MD5.h"
#include "util/Util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string hex(const uint8_t* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

// Feeds the text in pieces of at most chunk bytes. A chunk of zero would never advance the loop.
// An empty text skips update, so init and final alone must give its digest.
std::string md5Hex(const std::string& text, size_t chunk) {
    MD5 md5;
    md5.init();
    for (size_t at = 0; at < text.size(); at += chunk) {
        md5.update(text.data() + at, std::min(chunk, text.size() - at));
    }
    uint8_t digest[MD5::kDigestSize];
    md5.final(digest);
    return hex(digest, sizeof(digest));
}

} // namespace

TEST(Base64Test, Encodes) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    // The value 62 is written as + and 63 as -. FB EF BE splits into four groups of 62, three FF
    // bytes into four groups of 63.
    const Case cases[] = {
        {std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8), "AAECAwQFBgc="},
        {std::string(8, '\xFF'), "----------8="},
        {"\xFF\xFF\xFF", "----"},
        {"\xFB\xEF\xBE", "++++"},
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::base64Encode(c.bytes.data(), c.bytes.size()), c.expected) << c.expected;
    }
}

TEST(MD5Test, MatchesReferenceDigestsInAnyPieces) {
    struct Case {
        std::string text;
        std::string digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // 56 bytes: the length no longer fits the first padded block.
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const Case& c : cases) {
        // Pieces of 63 end one byte short of a 64-byte block, so the next piece has to straddle
        // the boundary, while 1000 passes every text whole.
        for (size_t chunk : {size_t{1}, size_t{3}, size_t{63}, size_t{1000}}) {
            EXPECT_EQ(md5Hex(c.text, chunk), c.digest) << c.text.size() << " bytes in pieces of " << chunk;
        }
    }
}

TEST(MD5Test, FinalZeroesTheContext) {
    MD5 md5;
    md5.init();
    md5.update("abc", 3);
    uint8_t digest[MD5::kDigestSize];
    md5.final(digest);

    MD5 zero;
    // Clears padding too, since memcmp looks at every byte of the object.
    std::memset(static_cast<void*>(&zero), 0, sizeof(zero));
    EXPECT_EQ(std::memcmp(static_cast<const void*>(&md5), static_cast<const void*>(&zero), sizeof(MD5)), 0);

    // Without a new init the state is all zero instead of MD5's starting values, so the same text
    // gives another digest.
    md5.update("abc", 3);
    md5.final(digest);
    EXPECT_NE(hex(digest, sizeof(digest)), "900150983cd24fb0d6963f7d28e17f72");
}
