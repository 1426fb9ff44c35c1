#pragma once

#include "texgen/Atlas.h"
#include "texgen/Image.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace texgen {

// The seed of the pictures the build generates.
constexpr uint64_t kDefaultSeed = 0x4B7562726E31ull;

// A picture for the contact sheet, with the path or name it is shown under.
struct SheetPicture {
    std::string label;
    Image image;
};

// Everything the generator makes from one seed.
struct Output {
    // File contents by path relative to the image folder ("terrain-atlas.tga",
    // "gui/gui.png", "terrain.meta", ...).
    std::map<std::string, std::vector<uint8_t>> files;
    AtlasBuilder::Result terrain;
    AtlasBuilder::Result items;
    // The separate images, for the contact sheet.
    std::vector<SheetPicture> pictures;
};

// Draws every picture. The same seed gives the same bytes on every run.
Output generate(uint64_t seed = kDefaultSeed);

// Adds one image as a PNG (or TGA when the path ends in ".tga").
void addImage(Output& out, const std::string& path, const Image& image);

// Writes the files under `folder`, each only when its bytes differ from
// what is there, through a temporary file renamed into place. Returns the
// number of files written, or -1 (with a message on stderr) on an error.
int writeFiles(const std::map<std::string, std::vector<uint8_t>>& files, const std::string& folder);

// Paths under `folder` whose content differs from (or lacks) the generated
// bytes.
std::vector<std::string> differingFiles(const std::map<std::string, std::vector<uint8_t>>& files,
                                        const std::string& folder);

} // namespace texgen
