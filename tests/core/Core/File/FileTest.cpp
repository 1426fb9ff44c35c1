/*
 * Runs the File helpers against real folders on disk and compares what they return, and what they
 * leave behind, with fixed expectations. The tests that touch the disk each build their own tree
 * in a TempFolder, so no state passes from one test to another. Results are then read back through
 * std::filesystem or readFile rather than through File itself, so an error in one helper cannot
 * hide an error in another. The walk tests go through two local helpers, which turn the reported
 * entries into a list of short paths and look up positions in it.
 */
#include "Core/File/File.h"

#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Cuts the first path.size() characters from every entry, so the expected values do not depend on
// where the temporary folder lies. This relies on entries starting with exactly the text of
// `path`: for "/t/w", the entry "/t/w/sub/f.txt" becomes "/sub/f.txt".
std::vector<std::string> walk(const std::string& path, bool recursive) {
    std::vector<std::string> seen;
    File::forEachFileInDirectory(path, recursive, [&](const std::string& entry, const FileStatus&) {
        seen.push_back(entry.substr(path.size()));
    });
    return seen;
}

// Returns list.size() for an absent item. In an order check such as a < b, an absent a therefore
// fails, but an absent b would pass, so the caller has to check the number of entries first.
size_t indexOf(const std::vector<std::string>& list, const std::string& item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == item) {
            return i;
        }
    }
    return list.size();
}

} // namespace

TEST(FileTest, NormalizePath) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"a//b\\c/", "a/b/c"}, {"\\\\x", "/x"}, {"", ""}, {"abc", "abc"}, {"/a\\/\\b//", "/a/b"}, {"//", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(File::normalizePath(c.in), c.out) << c.in;
    }
}

TEST(FileTest, PathPrefixes) {
    using List = std::vector<std::string>;
    EXPECT_EQ(File::getPathPrefixes("a/b/c"), (List{"a", "a/b", "a/b/c"}));
    // The leading slash stays with the first component, so "/" alone is not a prefix.
    EXPECT_EQ(File::getPathPrefixes("/a/b"), (List{"/a", "/a/b"}));
    EXPECT_EQ(File::getPathPrefixes("a\\\\b/"), (List{"a", "a/b"}));
    // An empty path gives a list with one empty string, not an empty list.
    EXPECT_EQ(File::getPathPrefixes(""), (List{""}));
}

TEST(FileTest, CreateDirectories) {
    TempFolder tmp;
    // The first level exists beforehand, so the call has to pass over it and then make two new
    // levels.
    makeFolder(tmp / "x");
    EXPECT_TRUE(File::createDirectories(tmp / "x/y/z"));
    EXPECT_TRUE(fs::is_directory(tmp / "x/y/z"));

    // Everything exists already: nothing changes.
    const auto before = fs::last_write_time(tmp / "x/y");
    EXPECT_TRUE(File::createDirectories(tmp / "x/y"));
    // A folder that had been removed and made again would carry a new write time.
    EXPECT_EQ(fs::last_write_time(tmp / "x/y"), before);

    EXPECT_FALSE(File::createDirectories(""));

    // A file in the way is no folder, neither as the target nor on the way.
    writeFile(tmp / "plain", "x");
    EXPECT_FALSE(File::createDirectories(tmp / "plain"));
    EXPECT_FALSE(File::createDirectories(tmp / "plain/sub"));
}

TEST(FileTest, FileSizeFromCurrentPosition) {
    TempFolder tmp;
    const std::string path = writeFile(tmp / "f.bin", std::string(100, 'q'));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 40, SEEK_SET);
    // The size runs from the current position to the end: 100 - 40 = 60. The position has to be
    // put back afterwards, so that a caller can go on reading where it was.
    EXPECT_EQ(File::getFileSize(file), 60);
    EXPECT_EQ(std::ftell(file), 40);
    std::fseek(file, 0, SEEK_END);
    EXPECT_EQ(File::getFileSize(file), 0);
    std::fclose(file);
    EXPECT_EQ(File::getFileSize(nullptr), 0);
}

TEST(FileTest, WalkReportsContentsBeforeTheirFolder) {
    TempFolder tmp;
    writeFile(tmp / "top.txt", "1");
    writeFile(tmp / "sub/f.txt", "22");
    writeFile(tmp / "sub/deeper/g.txt", "333");

    const auto all = walk(tmp.path, true);
    // Three files and two folders; the starting folder itself is not reported. The count must be
    // right before the order checks mean anything.
    ASSERT_EQ(all.size(), 5u);
    // With this order a callback can remove entries as it gets them, because a folder comes up
    // only after its contents.
    EXPECT_LT(indexOf(all, "/sub/f.txt"), indexOf(all, "/sub"));
    EXPECT_LT(indexOf(all, "/sub/deeper/g.txt"), indexOf(all, "/sub/deeper"));
    EXPECT_LT(indexOf(all, "/sub/deeper"), indexOf(all, "/sub"));

    auto flat = walk(tmp.path, false);
    // Siblings come in whatever order the file system lists them, so the list is sorted before it
    // is compared.
    std::sort(flat.begin(), flat.end());
    EXPECT_EQ(flat, (std::vector<std::string>{"/sub", "/top.txt"}));

    // 1 + 2 + 3 bytes: nested files count, folders add nothing.
    EXPECT_EQ(File::getDirectorySize(tmp.path), 6u);
    EXPECT_EQ(File::getDirectorySize(tmp / "missing"), 0u);

    int calls = 0;
    // A start that is missing, or that is a plain file, gives 1 without one call of the callback.
    // The counter is shared by both walks.
    EXPECT_EQ(File::forEachFileInDirectory(tmp / "missing", true,
                                           [&](const std::string&, const FileStatus&) { ++calls; }),
              1);
    EXPECT_EQ(File::forEachFileInDirectory(tmp / "top.txt", true,
                                           [&](const std::string&, const FileStatus&) { ++calls; }),
              1);
    EXPECT_EQ(calls, 0);
}

TEST(FileTest, DeleteDirectory) {
    TempFolder tmp;
    writeFile(tmp / "world/level.dat", "x");
    writeFile(tmp / "world/db/a/b.ldb", "y");
    makeFolder(tmp / "world/empty");
    File::deleteDirectory(tmp / "world");
    EXPECT_FALSE(fs::exists(tmp / "world"));

    File::deleteDirectory(tmp / "missing");
    EXPECT_TRUE(fs::is_directory(tmp.path));
}

// A link inside a deleted tree goes; what it points at stays. Walks never
// descend into a link either.
TEST(FileTest, SymbolicLinksAreNeverFollowed) {
    TempFolder tmp;
    const std::string keep = writeFile(tmp / "precious/save.dat", "keep me");
    writeFile(tmp / "world/level.dat", "x");
    fs::create_directory_symlink(tmp / "precious", tmp / "world/link");
    fs::create_symlink(keep, tmp / "world/filelink");

    bool linkReportedAsLink = false;
    File::forEachFileInDirectory(
        tmp / "world", true, [&](const std::string& entry, const FileStatus& status) {
            // An entry such as "world/link/save.dat" could only come from reading through the
            // link.
            EXPECT_EQ(entry.find("/link/"), std::string::npos) << "descended into " << entry;
            if (entry == tmp / "world/link") {
                // The status has to describe the link itself, not its target, which is a folder.
                // The flag starts as false, so a link that is never reported fails the test too.
                linkReportedAsLink = status.isSymbolicLink() && !status.isDirectory();
            }
        });
    EXPECT_TRUE(linkReportedAsLink);

    File::deleteDirectory(tmp / "world");
    // fs::exists on a plain path follows links and would call a dangling link absent;
    // symlink_status looks at the entry itself.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "world")));
    EXPECT_EQ(readFile(keep), "keep me");

    // A link given as the folder itself: only the link goes.
    fs::create_directory_symlink(tmp / "precious", tmp / "alias");
    File::deleteDirectory(tmp / "alias");
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "alias")));
    EXPECT_EQ(readFile(keep), "keep me");
}

TEST(FileTest, RemovePath) {
    TempFolder tmp;
    writeFile(tmp / "full/f", "x");
    makeFolder(tmp / "empty");
    EXPECT_TRUE(File::removePath(tmp / "full/f"));
    EXPECT_TRUE(File::removePath(tmp / "empty"));
    EXPECT_FALSE(File::removePath(tmp / "missing"));
    // The first removal left this folder empty, so it needs a new file before it can stand for a
    // folder that is not empty.
    writeFile(tmp / "full/g", "x");
    EXPECT_FALSE(File::removePath(tmp / "full"));
    EXPECT_TRUE(fs::exists(tmp / "full/g"));
}

TEST(FileTest, CopySubdirectoriesSkipsTopLevelFiles) {
    TempFolder tmp;
    writeFile(tmp / "src/level.dat", "top");
    writeFile(tmp / "src/db/000001.ldb", "records");
    writeFile(tmp / "src/db/deep/x", "nested");
    // The old file is longer than the new one, to show that copying cuts it off. Overwriting in
    // place without that would leave "records longer".
    writeFile(tmp / "dst/db/000001.ldb", "old and longer");

    EXPECT_TRUE(File::copySubdirectories(tmp / "src", tmp / "dst"));
    EXPECT_FALSE(fs::exists(tmp / "dst/level.dat"));
    EXPECT_EQ(readFile(tmp / "dst/db/000001.ldb"), "records");
    EXPECT_EQ(readFile(tmp / "dst/db/deep/x"), "nested");

    // Unlike copySubdirectories, this takes the top-level files as well, and it makes the
    // destination folder, which does not exist yet.
    File::copyDirectoryFiles(tmp / "src", tmp / "all");
    EXPECT_EQ(readFile(tmp / "all/level.dat"), "top");
    EXPECT_EQ(readFile(tmp / "all/db/deep/x"), "nested");

    // A missing source must not leave an empty destination behind.
    File::copyDirectoryFiles(tmp / "missing", tmp / "none");
    EXPECT_FALSE(fs::exists(tmp / "none"));
}
