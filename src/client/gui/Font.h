#pragma once

#include "Core/Math/Color.h"
#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/Mesh.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class RenderMaterialGroup;
class TextureManager;

// One laid-out text: a mesh per glyph page it uses, in page order, each with
// the name of its page's texture, and the colour it was built in. Meshes lie
// at the origin; the world matrix places them. Valid while its font lives.
struct TextMesh {
    struct Page {
        zge::Mesh mesh;
        // The texture manager's name of the page image (owned by the font).
        const std::string* textureName = nullptr;
    };
    std::vector<Page> pages;
    Color color;
};

// Draws UTF-8 text with bitmap glyphs. Characters of the default page come
// from the font's own 16 by 16 sheet of 8-pixel cells ("font/default8.png"),
// every other character from the 256 Unicode pages "font/glyph_%02X.png",
// whose glyph extents "images/font/glyph_sizes.bin" gives. The section sign
// and the byte after it switch colours, bold and italic. Texts are kept as
// meshes by text and colour (at most 499 survive a draw), so a label drawn
// every frame costs a lookup. Measuring and wrapping are in
// Font_measure.cpp. Frame thread only: the page lists, the darkening colour,
// the world matrix stack and the shared tessellator are global.
class Font : public AppPlatformListener {
public:
    static constexpr int32_t kLineHeight = 10;
    static constexpr size_t kCacheLimit = 500;
    // U+00A7, the format character.
    static constexpr uint32_t kFormatChar = 0xA7;

    // The characters text boxes accept.
    static constexpr std::string_view allowedTextChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890?^~'-_.,;<>!\"#&()=` []{}";
    static constexpr std::string_view allowedNameChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890_";
    static constexpr std::string_view allowedDigitChars = "0123456789";

    // Measures the default page `textureName` (an image of the texture
    // manager), reads the glyph sizes and builds the colour table. The
    // material "ui_text" comes from the group.
    Font(std::string textureName, TextureManager& textures, RenderMaterialGroup& group);
    Font(std::string textureName, TextureManager& textures);
    ~Font() override;

    // One pass of the text with its top-left at (x, y); the shadow pass is
    // the same mesh darkened to a quarter. Without a material "ui_text".
    void draw(const std::string& text, float x, float y, const Color& color, bool shadowPass = false,
              const MaterialPtr* material = nullptr);
    // The shadow pass one unit (half a unit for texts above U+00FF) down and
    // right, then the normal pass.
    void drawShadow(const std::string& text, float x, float y, const Color& color);
    // Shadowed text turned by `degrees` and scaled about (x, y), shrunk to
    // `maxWidth` when it is wider; centred on x when asked.
    void drawTransformed(const std::string& text, float x, float y, const Color& color, float degrees,
                         float scale, bool centred, float maxWidth);

    // The layout of the text in `color` as drawn by `draw`, with the format
    // state that draw would use.
    TextMesh buildTextMesh(std::string_view text, const Color& color);

    static bool hasFormattingCodes(std::string_view text);
    // Whether a code point of 128 or more is not on the default page.
    static bool needsUnicodePages(std::string_view text);
    static bool hasCodePointAbove255(std::string_view text);
    // The table colour of '0'-'9' and 'a'-'f' with that alpha; white,
    // opaque, for any other byte.
    Color colorFromCode(char code, float alpha) const;
    // The default page's cell of U+c, or c when the page lacks it.
    static uint32_t cellOf(uint32_t c);

    // Text measuring and wrapping (Font_measure.cpp).

    // -1 for the section sign, 4 for a space; a default-page cell width for
    // c < 256 unless `unicode`; else half the glyph's ink extent plus 1, or
    // 0 without a glyph.
    int32_t charWidth(uint32_t c, bool unicode) const;
    // The width of the widest line.
    int32_t width(std::string_view text) const;
    // Cuts the text into lines narrower than `maxWidth`, each ending just
    // after its last break opportunity; a line that fills up before it has
    // one is cut before the character that overflows it. Every byte up to
    // the first invalid sequence lands in exactly one line, in order; the
    // width given is the line's measured width.
    void splitIntoLines(std::string_view text, int32_t maxWidth,
                        const std::function<void(std::string_view line, int32_t width)>& callback) const;
    // Lines of the text (cut at line feeds; a line of 4,096 bytes or more
    // ends the split), each cut into words at spaces, tabs and carriage
    // returns.
    static std::vector<std::vector<std::string>> splitWords(std::string_view text);
    int32_t wordWrapHeight(std::string_view text, int32_t maxWidth) const;
    // Draws the text wrapped, colour codes carried across lines, each line
    // `lineHeight` below the last; the height drawn.
    int32_t drawWordWrap(const std::string& text, float x, float y, float maxWidth, const Color& color,
                         bool shadow, bool centred, int32_t lineHeight = kLineHeight);
    static bool isBreakAfter(uint32_t c);
    // A line may be cut after c.
    static bool isBreakOpportunity(uint32_t c);

    // Empties the text-mesh cache.
    void onAppSuspended() override;

    const std::string& getTextureName() const { return textureName; }
    const std::string& getPageName(int page) const { return pageNames[static_cast<size_t>(page & 255)]; }
    int32_t getCellWidth(int cell) const { return cellWidths[static_cast<size_t>(cell & 255)]; }
    const std::string& getGlyphSizes() const { return glyphSizes; }
    size_t getCacheSize() const { return cache.size(); }
    // How many text meshes were built, for tests and benchmarks.
    uint64_t getBuildCount() const { return buildCount; }

    // When set (at start), every draw starts from its colour with no format
    // flag; when clear the format state carries from draw to draw.
    bool resetFormatOnDraw = true;
    bool cacheEnabled = true;
    Color formatColor = Color::WHITE;
    bool italic = false;
    bool bold = false;
    bool strikethrough = false;
    bool underline = false;

private:
    struct FormatState {
        Color color;
        bool italic, bold, strikethrough, underline;
    };
    FormatState _saveFormat() const { return {formatColor, italic, bold, strikethrough, underline}; }
    void _restoreFormat(const FormatState& s);
    void _clearFormatFlags();
    void _measureDefaultPage();
    void _drawTextMesh(const TextMesh& mesh, const MaterialPtr& material) const;

    std::string textureName;
    TextureManager& textures;
    MaterialPtr material;
    std::array<int32_t, 16> colorTable{};
    std::array<int32_t, 256> cellWidths{};
    std::array<float, 256> cellWidthsF{};
    // The glyph-size file, or empty when it was not exactly 65,536 bytes.
    std::string glyphSizes;
    std::map<std::string, TextMesh, std::less<>> cache;
    // "font/glyph_00.png" to "font/glyph_FF.png".
    std::array<std::string, 256> pageNames;
    uint64_t buildCount = 0;
};
