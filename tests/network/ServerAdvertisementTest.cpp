/*
 * Checks the semicolon-separated text a host announces, both as it is built and as a client parses
 * it into a server list row.
 */
#include "network/ServerAdvertisement.h"

#include <gtest/gtest.h>

#include <string>

TEST(ServerAdvertisementTest, TheTextAHostAnnounces) {
    // A count of 0 is announced as 1; from there on the number is used as given, as 4 shows.
    EXPECT_EQ(ServerAdvertisement::build("World", "0.12.0", 0, 5), "ZKVO;World;28;0.12.0;1;5");
    EXPECT_EQ(ServerAdvertisement::build("World", "0.12.0", 4, 5), "ZKVO;World;28;0.12.0;4;5");
}

TEST(ServerAdvertisementTest, Parsing) {
    struct Case {
        const char* text;
        bool listed;
        const char* name;
        int32_t protocol;
        const char* version;
        int32_t players;
        int32_t maxPlayers;
    };
    // Missing counts become -1, text that is no number becomes 0, and a number too large stops at
    // INT32_MAX. In the split name, "A;B" moves the fields along by one: "B" is read as protocol
    // 0, "28" as the version, "0.12.0" as 0 players, since reading stops at the dot, and "1" as
    // the maximum.
    const Case cases[] = {
        {"ZKVO;World;28;0.12.0;1;5", true, "World", 28, "0.12.0", 1, 5},
        {"ZKVO;World;28;0.12.0", true, "World", 28, "0.12.0", -1, -1},
        {"ZKVO;World;28;0.12.0;3", true, "World", 28, "0.12.0", 3, -1},
        {"ZKVO;World;28;0.12.0;1;5;", true, "World", 28, "0.12.0", 1, 5}, // an empty last field is dropped
        {"ZKVO;A;B;28;0.12.0;1;5", true, "A", 0, "28", 0, 1},             // a ';' in the name splits it
        {"ZKVO;A\\;B;28;0.12.0;1;5", true, "A\\;B", 28, "0.12.0", 1, 5},  // unless escaped; the '\' stays
        {"ZKVOX;World;28;v;1;5", true, "World", 28, "v", 1, 5},           // only the tag's length is compared
        {"ZKVO;World;x;v;y;99999999999", true, "World", 0, "v", 0, INT32_MAX},
        {"ZKVO;;28;0.12.0;1;5", false, "", 0, "", 0, 0}, // no name
        {"ZKVO;World;28", false, "", 0, "", 0, 0},
        {"QXRT;World;28;0.12.0;1;5", false, "", 0, "", 0, 0}, // another game's tag
        {"ZKV", false, "", 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RemoteServerEntry row;
        ASSERT_EQ(ServerAdvertisement::parse(c.text, row), c.listed);
        // For a refused text just the return value is checked; the row's content is left open.
        if (c.listed) {
            EXPECT_EQ(row.name, c.name);
            EXPECT_EQ(row.protocol, c.protocol);
            EXPECT_EQ(row.version, c.version);
            EXPECT_EQ(row.players, c.players);
            EXPECT_EQ(row.maxPlayers, c.maxPlayers);
        }
    }
}
