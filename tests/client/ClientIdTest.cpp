/*
 * Pins how a client id is derived from a tick count, kept in a text file and turned into a UUID.
 * The fixed numbers guard stored identities: a change in the derivation would give the same input
 * another id.
 */
#include "client/ClientId.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ClientIdTest, MadeFromTheWholeSecondsOfTheTickCount) {
    // MT19937 seeded with 123000 draws 4217564795, then 1217633948.
    EXPECT_EQ(ClientId::make(123456), 0x773d002449cf4e78ull);
    // Both counts hold 123 whole seconds and so share a seed; 124000 starts the next one.
    EXPECT_EQ(ClientId::make(123000), ClientId::make(123999));
    EXPECT_NE(ClientId::make(123000), ClientId::make(124000));
}

TEST(ClientIdTest, CreatedOnceThenReused) {
    TempFolder folder;
    const std::string path = folder / "clientId.txt";
    const uint64_t made = ClientId::readOrCreate(path, 123456);
    EXPECT_EQ(made, 0x773d002449cf4e78ull);
    // The file holds the id in decimal, with no line break after it.
    EXPECT_EQ(readFile(path), "8592023819949919864");
    // The different tick count would give another id if the file were ignored.
    EXPECT_EQ(ClientId::readOrCreate(path, 999000), made);
}

TEST(ClientIdTest, UnusableFilesGiveANewIdOrNone) {
    TempFolder folder;
    const struct { const char* text; } cases[] = {{"0"}, {"junk"}, {""}};
    for (const auto& c : cases) {
        const std::string path = folder / "clientId.txt";
        // Opening truncates the file, so the id stored by the previous round cannot satisfy this
        // one.
        std::ofstream(path, std::ios::binary) << c.text;
        EXPECT_EQ(ClientId::readOrCreate(path, 123456), 0x773d002449cf4e78ull) << c.text;
    }
    // An id whose top bit is set is written and read as a negative number.
    const std::string negative = folder / "negative.txt";
    std::ofstream(negative, std::ios::binary) << "-5";
    // -5 becomes 2^64 - 5, the same 64 bits read as unsigned.
    EXPECT_EQ(ClientId::readOrCreate(negative, 0), static_cast<uint64_t>(-5));
    // The folder does not exist, so the id cannot be stored and the result is 0 instead of an id
    // that would be lost.
    EXPECT_EQ(ClientId::readOrCreate(folder / "no/such/folder/clientId.txt", 123456), 0u);
}

TEST(ClientIdTest, UuidFromTheDigestOfIdAndDevice) {
    const UUID uuid = ClientId::makeUUID(0x123456789abcdef0ull, "device-7");
    EXPECT_EQ(uuid.most, 0x784ae4a5025b7375ull);
    EXPECT_EQ(uuid.least, 0xbceaa85e597e8db9ull);
    EXPECT_EQ(ClientId::makeUUID(0x123456789abcdef0ull, "device-7"), uuid);
    const UUID other = ClientId::makeUUID(0x123456789abcdef0ull, "device-8");
    EXPECT_NE(other, uuid);
    // Checks bits 12 and 13 only; the first UUID passes too, as 0x7375 & 0x3000 is 0x3000.
    EXPECT_EQ(other.most & 0x3000u, 0x3000u);
    EXPECT_NE(other.least >> 63, 0u);
}

} // namespace
