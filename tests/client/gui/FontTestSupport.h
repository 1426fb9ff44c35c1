#pragma once

#include "client/gui/Font.h"
#include "support/GuiTestEnvironment.h"

#include <memory>
#include <string>

// A font over a made-up default page: every cell from 33 to 254 holds a
// block `inkColumns` wide and 7 high (so its width is inkColumns + 1), in
// white on transparent; a glyph-size file of 65,536 bytes where U+4E00 has
// the byte 0x0E and every other code point 0x07 (4 units), unless a test
// puts another in place before making the font.
class FontTestEnvironment : public GuiTestEnvironment {
protected:
    static constexpr const char* kSheet = "font/test8.png";

    void SetUp() override {
        GuiTestEnvironment::SetUp();
        glyphSizes.assign(65536, '\x07');
        glyphSizes[0x4E00] = '\x0E';
    }

    void TearDown() override {
        font.reset();
        GuiTestEnvironment::TearDown();
    }

    static TextureData sheet(int inkColumns) {
        TextureData image = blankImage(128, 128);
        for (int cell = 33; cell < 255; ++cell) {
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < inkColumns; ++x) {
                    setPixel(image, (cell & 15) * 8 + x, (cell >> 4) * 8 + y, {255, 255, 255, 255});
                }
            }
        }
        return image;
    }

    Font& makeFont(int inkColumns = 5) {
        images->images[kSheet] = sheet(inkColumns);
        images->files["images/font/glyph_sizes.bin"] = glyphSizes;
        font = std::make_unique<Font>(kSheet, *textures, *materials);
        return *font;
    }

    std::string glyphSizes;
    std::unique_ptr<Font> font;
};
