/*
 * Exercises a server list kept as text, one id:name:address:port line for each server, by writing
 * files into a temporary folder and comparing the loaded entries or the rewritten text. Loading
 * replaces the entries in memory, while adding or removing a server changes them and rewrites the
 * file at once. An address is resolved both on loading and on adding, and a failed lookup leaves
 * the resolved text empty but keeps the entry. Entries and lines are sorted before comparing, so
 * no test depends on the order in which they are stored.
 */
#include "network/ExternalServerFile.h"

#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A flat copy of an entry. The file holds its entries through pointers, so comparing those
// directly would compare addresses and not contents.
struct Row {
    int32_t id;
    std::string name;
    std::string address;
    std::string resolved;
    int32_t port;

    bool operator==(const Row&) const = default;
};

std::vector<Row> rows(const ExternalServerFile& file) {
    std::vector<Row> out;
    for (const auto& [id, entry] : file.getEntries()) {
        // The map key and the id inside the entry must agree, which the rows alone would not show.
        EXPECT_EQ(id, entry->id);
        out.push_back({entry->id, entry->name, entry->address, entry->resolvedAddress, entry->port});
    }
    std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
    return out;
}

std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// GoogleTest finds this through the namespace of Row and prints readable fields when a comparison
// fails, in place of raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.id << ":" << row.name << ":" << row.address << "->" << row.resolved << ":" << row.port;
}

} // namespace

TEST(ExternalServerFileTest, LinesThatLoadAndLinesThatDoNot) {
    // Checked before anything loads, because the list below holds a host name that would otherwise
    // go out to a name server.
    ASSERT_STREQ(std::getenv("KUBRIN_LOOPBACK_ONLY"), "1")
        << "a host name would be looked up off this machine";
    TempFolder storage;
    // Dropped are port 0, id 0, an empty address, and lines with too few or too many fields.
    // Blanks after an address are trimmed, and numbers may be hexadecimal, so 0x10 becomes id 16.
    // Id 3 appears twice and the later line wins. The last line is read in pieces of 127
    // characters: the x's fill the first, which is dropped, and the rest loads as a line of its
    // own.
    writeFile(storage / "external_servers.txt", "3:Home:192.168.1.20:19132\n"
                                                "4:Zero port:10.0.0.1:0\n"
                                                "5:Three fields:10.0.0.1\n"
                                                "6:Blanks:10.0.0.2 \t:19132 \r\n"
                                                "0x10:Hex id:10.0.0.3:19132\n"
                                                "7:Name:with a colon:10.0.0.4:1\n"
                                                "ab\n"
                                                "8:Empty address::19132\n"
                                                "9:Local:localhost:0x4A3C\n"
                                                "10:Elsewhere:no-such-host.invalid:19132\n"
                                                "0:Zero id:10.0.0.5:1\n"
                                                "11:Digits:999.1:2\n"
                                                "12:Five groups:1.2.3.4.5:3\n"
                                                "3:Home again:10.0.0.6:19133\n" +
                                                    std::string(127, 'x') + "13:Second piece:10.0.0.7:4\n");
    ExternalServerFile file(storage.path);
    EXPECT_TRUE(file.getEntries().empty()) << "constructing reads nothing";
    file.load();
    // Numeric text is not checked for range, so 999.1 resolves to itself, while five groups do not
    // count as an address and resolve to nothing.
    EXPECT_EQ(rows(file), (std::vector<Row>{
                              {3, "Home again", "10.0.0.6", "10.0.0.6", 19133},
                              {6, "Blanks", "10.0.0.2", "10.0.0.2", 19132},
                              {9, "Local", "localhost", "127.0.0.1", 0x4A3C},
                              {10, "Elsewhere", "no-such-host.invalid", "", 19132},
                              {11, "Digits", "999.1", "999.1", 2},
                              {12, "Five groups", "1.2.3.4.5", "", 3},
                              {13, "Second piece", "10.0.0.7", "10.0.0.7", 4},
                              {16, "Hex id", "10.0.0.3", "10.0.0.3", 19132},
                          }));

    file.load(); // replaces, never adds up
    EXPECT_EQ(file.getEntries().size(), 8u);
    ExternalServerFile missing(storage / "nowhere");
    missing.load();
    EXPECT_TRUE(missing.getEntries().empty());
}

TEST(ExternalServerFileTest, ChangesRewriteTheWholeFileAndReadBack) {
    TempFolder storage;
    writeFile(storage / "external_servers.txt", "1:One:10.0.0.1:1\n2:Two:10.0.0.2:2\n4:Four:10.0.0.4:4\n");
    ExternalServerFile file(storage.path);
    file.load();
    // A new server takes the lowest free id: with 1, 2 and 4 in use this one becomes 3, and the
    // next one 5.
    file.addServer("Three", "localhost", 19132);
    EXPECT_EQ(file.getEntries().at(3)->resolvedAddress, "127.0.0.1");
    file.addServer("Five", "10.0.0.5", 5);
    // The file keeps the address as it was given, localhost here, and not what it resolved to.
    EXPECT_EQ(sortedLines(readFile(file.getPath())),
              (std::vector<std::string>{"1:One:10.0.0.1:1", "2:Two:10.0.0.2:2", "3:Three:localhost:19132",
                                        "4:Four:10.0.0.4:4", "5:Five:10.0.0.5:5"}));
    file.removeServer(2);
    ExternalServerFile again(storage.path);
    again.load();
    EXPECT_EQ(rows(again), rows(file));
    EXPECT_EQ(again.getEntries().size(), 4u);

    // Nothing to remove: the file is not touched.
    writeFile(file.getPath(), "kept");
    // The marker text would be overwritten if removing an unknown id still saved the list.
    file.removeServer(99);
    EXPECT_EQ(readFile(file.getPath()), "kept");

    // A file that cannot be written keeps the change in memory only.
    ExternalServerFile unwritable(storage / "no-such-folder");
    unwritable.addServer("Memory", "10.0.0.9", 9);
    EXPECT_EQ(unwritable.getEntries().size(), 1u);
}

TEST(ExternalServerFileTest, TheLastIdIsTakenOnlyWhenEveryOtherIsTaken) {
    TempFolder storage;
    std::string lines;
    // Fills ids 1 to 59999 and leaves just kMaxId, 60000, free.
    for (int32_t id = 1; id < ExternalServerFile::kMaxId; ++id) {
        lines += std::to_string(id) + ":s:10.0.0.1:1\n";
    }
    writeFile(storage / "external_servers.txt", lines);
    ExternalServerFile file(storage.path);
    file.load();
    ASSERT_EQ(file.getEntries().size(), 59999u);
    file.addServer("Last", "10.0.0.2", 2);
    EXPECT_EQ(file.getEntries().at(60000)->name, "Last");
    // With 60000 taken as well, the id freed here is the one gap left, and the next server must
    // find it.
    file.removeServer(59999);
    file.addServer("Freed", "10.0.0.3", 3);
    EXPECT_EQ(file.getEntries().at(59999)->name, "Freed");
}

// Digits with up to four groups come back unchanged, even a lone "7". An empty last group or a
// group of four digits gives an empty result.
TEST(ExternalServerFileTest, AddressesResolveToDottedText) {
    EXPECT_EQ(ExternalServerFile::resolve(""), "");
    EXPECT_EQ(ExternalServerFile::resolve("1.2.3.4"), "1.2.3.4");
    EXPECT_EQ(ExternalServerFile::resolve("7"), "7");
    EXPECT_EQ(ExternalServerFile::resolve("localhost"), "127.0.0.1");
    EXPECT_EQ(ExternalServerFile::resolve("1.2.3."), "");
    EXPECT_EQ(ExternalServerFile::resolve("1234.1.1.1"), "");
}
