#pragma once

#include "texgen/Atlas.h"
#include "texgen/Generator.h"
#include "texgen/Image.h"

#include <string>
#include <vector>

namespace texgen {

// Overview pictures for people, not read by the game.

// Every name of an atlas with its variants drawn twice their size over a
// checkerboard, in metadata order, under the name and the variant count.
// Tinted pictures are shown with a sample grass colour.
Image atlasSheet(const AtlasBuilder::Result& atlas, const std::string& title, int width);
// The separate images under their paths, enlarged when small.
Image pictureSheet(const std::vector<SheetPicture>& pictures, const std::string& title, int width);

} // namespace texgen
