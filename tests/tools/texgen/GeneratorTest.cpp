/*
 * Checks the texture generator in three ways: its output matches the pictures kept in the asset
 * root, it depends on nothing but the seed, and its writer touches only files whose bytes changed.
 * Generated files are held in memory as a map from relative name to bytes, which both the
 * comparison and the writer take along with a folder, so the writer can be tested with tiny
 * made-up files in a temporary folder.
 */
#include "texgen/Generator.h"

#include "support/TempFolder.h"
#include "support/TestAppPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path) {
    // A file that can't be opened reads as an empty string, which fails the comparisons below.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GeneratorTest, TheAssetRootHoldsExactlyWhatTheGeneratorDraws) {
    // The build writes the pictures into the asset root; a generator or a
    // picture that changed without a build, or any source of variation from
    // run to run, shows up here as a differing file.
    const texgen::Output generated = texgen::generate();
    // The name is appended without a separator, so the root has to end in a slash.
    const std::string images = TestAppPlatform::repositoryAssetRoot() + "images";
    for (const std::string& name : texgen::differingFiles(generated.files, images)) {
        // One failure for each differing file, so a single run names them all.
        ADD_FAILURE() << images << "/" << name << " differs from the generated picture; run the build";
    }
}

TEST(GeneratorTest, TheSameSeedGivesTheSameBytesAndAnotherSeedOnlyOtherPixels) {
    const texgen::Output first = texgen::generate(7);
    const texgen::Output again = texgen::generate(7);
    EXPECT_EQ(first.files, again.files);
    const texgen::Output other = texgen::generate(8);
    ASSERT_EQ(first.files.size(), other.files.size());
    // The layout (names, variants, rectangles) does not depend on the seed.
    EXPECT_EQ(first.files.at("terrain.meta"), other.files.at("terrain.meta"));
    EXPECT_EQ(first.files.at("items.meta"), other.files.at("items.meta"));
    EXPECT_NE(first.files.at("terrain-atlas.tga"), other.files.at("terrain-atlas.tga"));
}

TEST(GeneratorTest, WritingReplacesOnlyFilesThatDiffer) {
    TempFolder folder;
    // The second name has a folder in it, which the writer must create, as the temporary folder
    // starts without it.
    const std::map<std::string, std::vector<uint8_t>> files = {{"a.png", {1, 2, 3}}, {"sub/b.meta", {4, 5}}};
    EXPECT_EQ(texgen::writeFiles(files, folder.path), 2);
    EXPECT_EQ(readFile(folder / "sub/b.meta"), std::string("\x04\x05"));
    EXPECT_EQ(texgen::writeFiles(files, folder.path), 0) << "nothing changed, nothing written";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line reads it.
    std::ofstream(folder / "a.png", std::ios::binary | std::ios::trunc) << "stale";
    EXPECT_EQ(texgen::differingFiles(files, folder.path), std::vector<std::string>{"a.png"});
    EXPECT_EQ(texgen::writeFiles(files, folder.path), 1);
    EXPECT_EQ(readFile(folder / "a.png"), std::string("\x01\x02\x03"));
    size_t entries = 0;
    // Walks subfolders too, so a leftover beside sub/b.meta would be counted; folders themselves
    // are not.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path)) {
        entries += e.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(entries, 2u) << "no temporary file is left behind";
}

} // namespace
