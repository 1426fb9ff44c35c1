/*
 * Lays UTF-8 text out as textured quads, keeps the result as meshes and draws them. The
 * constructor prepares the cell widths, glyph sizes, page names and colours that layout reads.
 * draw looks a text up in the cache, calls buildTextMesh on a miss and renders one mesh per glyph
 * page; drawShadow and drawTransformed call draw twice, shadow first. Layout collects its glyphs
 * in page lists shared by all fonts, so one build must finish before another starts.
 */
#include "client/gui/Font.h"

#include "Core/Platform/AppPlatform.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/gui/FontCodePointMap.h"
#include "client/gui/FontText.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/TextureResource.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// One glyph waiting in its page's list: top-left corner, texel origin of
// its cell in a 256-texel page, slant, colour.
struct GlyphQuad {
    float x;
    float y;
    float u;
    float v;
    int italic;
    Color color;
};

constexpr float kGlyphSize = 8.0f;
// A cell is 16 of a page's 256 texels; stopping at 15.99 keeps sampling off the neighbouring cell.
// The default sheet with its 8-pixel cells works with the same numbers, because a cell is one
// sixteenth of either page.
constexpr float kTexelExtent = 15.99f;
constexpr float kTexel = 1.0f / 256.0f;

// The page lists every layout fills and empties again; shared by all fonts.
std::array<std::vector<GlyphQuad>, 256>& pageLists() {
    // Each build must leave the lists empty, or its leftover glyphs would appear in the next text,
    // whichever font lays it out.
    static std::array<std::vector<GlyphQuad>, 256> lists;
    return lists;
}

// The first cell of each code point the default page shows.
struct CellTable {
    static constexpr uint32_t kSize = 0x25A1; // past the largest code point of the map
    std::array<int16_t, kSize> cells{};

    CellTable() {
        cells.fill(-1);
        for (size_t cell = 0; cell < fontCodePointMap.size(); ++cell) {
            int16_t& slot = cells[fontCodePointMap[cell]];
            // When the map holds a code point in several cells, the lowest cell wins. The index is
            // not range-checked, so map entries must stay below kSize.
            if (slot < 0) {
                slot = static_cast<int16_t>(cell);
            }
        }
    }
    int find(uint32_t c) const { return c < kSize ? cells[c] : -1; }
};

const CellTable& cellTable() {
    static const CellTable table;
    return table;
}

void emitGlyph(Tessellator& t, const GlyphQuad& g) {
    t.color(g.color);
    // Snapped to whole units, since Unicode glyphs can start on a half: x 3.5 gives a quad from 3
    // to 11. An italic glyph has its top edge moved one unit right and its bottom edge one unit
    // left.
    const float x0 = std::floor(g.x);
    const float x1 = std::floor(g.x + kGlyphSize);
    const auto s = static_cast<float>(g.italic);
    const float u0 = g.u * kTexel;
    const float u1 = (g.u + kTexelExtent) * kTexel;
    const float v0 = g.v * kTexel;
    const float v1 = (g.v + kTexelExtent) * kTexel;
    t.vertexUV(x0 - s, g.y + kGlyphSize, 0.0f, u0, v1);
    t.vertexUV(x1 - s, g.y + kGlyphSize, 0.0f, u1, v1);
    t.vertexUV(x1 + s, g.y, 0.0f, u1, v0);
    t.vertexUV(x0 + s, g.y, 0.0f, u0, v0);
}

} // namespace

Font::Font(std::string name, TextureManager& textureManager)
    : Font(std::move(name), textureManager, RenderMaterialGroup::common) {}

Font::Font(std::string name, TextureManager& textureManager, RenderMaterialGroup& group)
    : textureName(std::move(name)), textures(textureManager), material(group, "ui_text") {
    for (int page = 0; page < 256; ++page) {
        char pageName[32];
        std::snprintf(pageName, sizeof(pageName), "font/glyph_%02X.png", page);
        pageNames[static_cast<size_t>(page)] = pageName;
    }
    _measureDefaultPage();
    if (const AppPlatform* platform = AppPlatform::instance()) {
        std::string sizes = platform->readAssetFile("images/font/glyph_sizes.bin");
        // One byte per code point up to U+FFFF. Layout indexes the string by code point without a
        // range check, so a file of another length is refused and the string stays empty, which
        // layout tests for.
        if (sizes.size() == 65536) {
            glyphSizes = std::move(sizes);
        }
    }
    // Bits 2, 1 and 0 of the index switch red, green and blue on at 170, and bit 3 adds 85 to all
    // three: index 12 gives 255, 85, 85. Index 6 would be 170, 170, 0 and gets extra red: 255,
    // 170, 0.
    for (int i = 0; i < 16; ++i) {
        const int e = (i & 8) != 0 ? 85 : 0;
        int r = 170 * (i >> 2 & 1) + e;
        const int g = 170 * (i >> 1 & 1) + e;
        const int b = 170 * (i & 1) + e;
        if (i == 6) {
            r += 85;
        }
        colorTable[static_cast<size_t>(i)] = r << 16 | g << 8 | b;
    }
}

Font::~Font() = default;

void Font::_measureDefaultPage() {
    const TextureData& image = textures.getTextureData(textureName);
    const size_t bytesPerPixel = image.format == TextureFormat::RGB ? 3 : 4;
    const auto inked = [&](int x, int y) {
        // Pixels outside the image count as blank, so a sheet that is too small gives narrow cells
        // instead of reads past the buffer.
        if (x >= image.width || y >= image.height) {
            return false;
        }
        const size_t at =
            (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
            bytesPerPixel;
        return at < image.pixels.size() && image.pixels[at] != 0;
    };
    for (int cell = 0; cell < 256; ++cell) {
        const int left = (cell & 15) * 8;
        const int top = (cell >> 4) * 8;
        int width = 1;
        // Scans from the right for the last column with ink. The width counts that column and one
        // blank column after it: ink up to column 4 gives 6. A cell without ink keeps 1.
        for (int column = 7; column >= 0; --column) {
            bool any = false;
            for (int row = 0; row < 8 && !any; ++row) {
                any = inked(left + column, top + row);
            }
            if (any) {
                width = column + 2;
                break;
            }
        }
        // The space has no ink and would otherwise measure 1.
        if (cell == 32) {
            width = 4;
        }
        cellWidths[static_cast<size_t>(cell)] = width;
        cellWidthsF[static_cast<size_t>(cell)] = static_cast<float>(width);
    }
}

uint32_t Font::cellOf(uint32_t c) {
    const int cell = cellTable().find(c);
    return cell >= 0 ? static_cast<uint32_t>(cell) : c;
}

bool Font::hasFormattingCodes(std::string_view text) {
    bool found = false;
    FontText::forEachCodePoint(text, [&](uint32_t c, size_t, size_t) {
        found = c == kFormatChar;
        return found ? FontText::Step::Stop : FontText::Step::Next;
    });
    return found;
}

bool Font::needsUnicodePages(std::string_view text) {
    bool found = false;
    FontText::forEachCodePoint(text, [&](uint32_t c, size_t, size_t) {
        // Code points below 128 never force the Unicode pages, even when the map lacks them;
        // cellOf then uses the code itself as the cell.
        found = c >= 128 && cellTable().find(c) < 0;
        return found ? FontText::Step::Stop : FontText::Step::Next;
    });
    return found;
}

bool Font::hasCodePointAbove255(std::string_view text) {
    bool found = false;
    FontText::forEachCodePoint(text, [&](uint32_t c, size_t, size_t) {
        found = c > 255;
        return found ? FontText::Step::Stop : FontText::Step::Next;
    });
    return found;
}

Color Font::colorFromCode(char code, float alpha) const {
    int index = -1;
    if (code >= '0' && code <= '9') {
        index = code - '0';
    } else if (code >= 'a' && code <= 'f') {
        index = code - 'a' + 10;
    }
    if (index < 0) {
        return Color::WHITE;
    }
    const int32_t rgb = colorTable[static_cast<size_t>(index)];
    return {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

void Font::_clearFormatFlags() {
    italic = bold = strikethrough = underline = false;
}

void Font::_restoreFormat(const FormatState& s) {
    formatColor = s.color;
    italic = s.italic;
    bold = s.bold;
    strikethrough = s.strikethrough;
    underline = s.underline;
}

// Works in two steps: the walk over the text fills the page lists with placed quads, then each
// non-empty list becomes one mesh. The format members stay as the last code left them, which is
// how the state carries over when resetFormatOnDraw is clear.
TextMesh Font::buildTextMesh(std::string_view text, const Color& color) {
    ++buildCount;
    if (resetFormatOnDraw) {
        formatColor = color;
        _clearFormatFlags();
    }
    TextMesh result;
    result.color = color;
    // Decided once for the whole text: a single character off the default page moves all of them,
    // ASCII included, to the Unicode pages.
    const bool unicode = needsUnicodePages(text);
    auto& lists = pageLists();
    float penX = 0.0f;
    float penY = 0.0f;
    int highestPage = 0;

    FontText::forEachCodePoint(text, [&](uint32_t c, size_t at, size_t length) {
        // A section sign that ends the text has no code byte and is laid out like any other
        // character.
        if (c == kFormatChar && at + length < text.size()) {
            const char code = text[at + length];
            if ((code >= '0' && code <= '9') || (code >= 'a' && code <= 'f')) {
                // A colour code takes its alpha from the text's colour, so faded text stays faded,
                // and leaves bold and italic on; only 'r' clears them.
                formatColor = colorFromCode(code, color.a);
            } else if (code == 'l') {
                bold = true;
            } else if (code == 'm') {
                strikethrough = true;
            } else if (code == 'n') {
                underline = true;
            } else if (code == 'o') {
                italic = true;
            } else if (code == 'r') {
                formatColor = color;
                _clearFormatFlags();
            }
            // The byte after the sign is consumed even when it is no known code, so it never
            // shows.
            return FontText::Step::SkipByte;
        }
        // Tested before the cell mapping: U+00DA shows in cell 10, and must
        // not count as a line feed for it.
        if (c == '\n') {
            penX = 0.0f;
            penY += kLineHeight;
            return FontText::Step::Next;
        }
        c = FontText::inPlane0(c);
        if (!unicode) {
            c = cellOf(c);
        } else if (c == 0xA0 || c == 0) {
            c = ' ';
        }
        const int page = static_cast<int>(c / 256);
        highestPage = std::max(highestPage, page);
        const bool unicodeGlyph = page > 0 || unicode;
        std::vector<GlyphQuad>& list = lists[static_cast<size_t>(page)];

        float advance = 0.0f;
        const auto addGlyph = [&](float x) {
            if (c == ' ') {
                return 4.0f;
            }
            float quadX = x;
            float glyphAdvance = 0.0f;
            if (unicodeGlyph || c > 255) {
                // The high half of the byte is the first ink column and the low half the last, in
                // half units. 0x1A gives start 1 and end 10: the advance is 10 * 0.5 + 1 = 6, and
                // the quad moves left by 0.5 so that the ink begins at the pen.
                const uint8_t size = glyphSizes.empty() ? 0 : static_cast<uint8_t>(glyphSizes[c]);
                const int start = size >> 4;
                const int end = size & 15;
                glyphAdvance = static_cast<float>(end + 1 - start) * 0.5f + 1.0f;
                quadX = x - static_cast<float>(start) * 0.5f;
            } else {
                glyphAdvance = cellWidthsF[c];
            }
            list.push_back({quadX, penY, static_cast<float>(16 * (c & 15)),
                            static_cast<float>(16 * (c >> 4 & 15)), italic ? 1 : 0, formatColor});
            return glyphAdvance;
        };
        advance = addGlyph(penX);
        // Bold draws the glyph a second time, slightly to the right, and widens the advance by the
        // same shift. A space adds no quad but still grows, from 4 to 5 on the default page.
        if (bold) {
            const float shift = unicodeGlyph ? 0.5f : 1.0f;
            addGlyph(penX + shift);
            advance += shift;
        }
        // Rounds to the nearest whole unit, so the pen stays on whole positions: 6.5 becomes 7.
        penX += std::trunc(advance + 0.5f);
        return FontText::Step::Next;
    });

    Tessellator& t = Tessellator::instance;
    for (int page = 0; page <= highestPage; ++page) {
        std::vector<GlyphQuad>& list = lists[static_cast<size_t>(page)];
        if (list.empty()) {
            continue;
        }
        t.begin(zge::PrimitiveMode::QuadList, static_cast<int>(list.size() * 4));
        for (const GlyphQuad& glyph : list) {
            emitGlyph(t, glyph);
        }
        list.clear();
        TextMesh::Page entry;
        entry.mesh = t.end();
        // List 0 serves both the default sheet and Unicode page 00, so the page number alone
        // cannot pick the texture.
        entry.textureName = page > 0 || unicode ? &pageNames[static_cast<size_t>(page)] : &textureName;
        result.pages.push_back(std::move(entry));
    }
    return result;
}

void Font::_drawTextMesh(const TextMesh& mesh, const MaterialPtr& use) const {
    for (const TextMesh::Page& page : mesh.pages) {
        // Looked up at every draw: the manager may have loaded the image
        // again since. One that did not load has no GPU texture and is
        // drawn with nothing bound.
        const TextureResource& texture = textures.getTexture(*page.textureName);
        if (texture.isCreated()) {
            texture.bind(0);
        }
        page.mesh.render(use.get());
    }
}

void Font::draw(const std::string& text, float x, float y, const Color& color, bool shadowPass,
                const MaterialPtr* use) {
    if (text.empty()) {
        return;
    }
    const MaterialPtr& drawMaterial = use != nullptr ? *use : material;
    zge::MatrixStack::Ref top = zge::worldMatrixStack.push();
    top->translate(Vec3(x, y, 0.0f));
    // The darkening is shader state and not part of the mesh, so both passes can share one cached
    // mesh. It is set on each draw, or a normal pass would inherit the shadow's value.
    zge::currentShaderDarken = shadowPass ? glm::vec4(0.25f, 0.25f, 0.25f, 1.0f) : glm::vec4(1.0f);
    if (!cacheEnabled) {
        const TextMesh mesh = buildTextMesh(text, color);
        _drawTextMesh(mesh, drawMaterial);
        return;
    }
    const auto found = cache.find(text);
    // The key is the text alone, so the cache holds one colour per text: drawing it in another
    // colour rebuilds the mesh and replaces the entry.
    if (found != cache.end() && found->second.color == color) {
        _drawTextMesh(found->second, drawMaterial);
        return;
    }
    TextMesh built = buildTextMesh(text, color);
    TextMesh& stored = found != cache.end() ? (found->second = std::move(built))
                                            : cache.emplace(text, std::move(built)).first->second;
    _drawTextMesh(stored, drawMaterial);
    // Must follow the draw, because `stored` refers to an entry of the cache. The whole cache goes
    // at once, and texts still in use are built again at their next draw.
    if (cache.size() >= kCacheLimit) {
        cache.clear();
    }
}

void Font::drawShadow(const std::string& text, float x, float y, const Color& color) {
    // Codes in the text change the format state during the shadow pass. When the state carries
    // over, it is put back so that the normal pass starts from the same colour and flags.
    const FormatState saved = _saveFormat();
    const float d = hasCodePointAbove255(text) ? 0.5f : 1.0f;
    draw(text, x + d, y + d, color, true);
    if (!resetFormatOnDraw) {
        _restoreFormat(saved);
    }
    draw(text, x, y, color, false);
}

void Font::drawTransformed(const std::string& text, float x, float y, const Color& color, float degrees,
                           float scale, bool centred, float maxWidth) {
    float w = static_cast<float>(width(text));
    // FLT_MAX means no limit. Uncentred text then needs no width, and 0 skips the shrinking below.
    if (!centred && maxWidth >= FLT_MAX) {
        w = 0.0f;
    }
    // The limit is compared with the width before scaling: a text 120 wide with limit 60 and scale
    // 2 ends at scale 1. The test for w above 0 also keeps an empty text from dividing by zero.
    if (w > 0.0f && maxWidth < w) {
        scale = scale * maxWidth / w;
    }
    zge::MatrixStack::Ref top = zge::worldMatrixStack.push();
    top->translate(Vec3(x, y, 0.0f));
    top->scale(Vec3(scale, scale, scale));
    top->rotate(degrees, Vec3(0.0f, 0.0f, 1.0f));
    if (centred) {
        // Comes after the scale and the turn, so the shift is half the unscaled width and (x, y)
        // stays the pivot.
        top->translate(Vec3(-w * 0.5f, 0.0f, 0.0f));
    }
    // The shadow's offset lies inside the transform, so it turns and scales with the text.
    draw(text, 1.0f, 1.0f, color, true);
    draw(text, 0.0f, 0.0f, color, false);
}

void Font::onAppSuspended() {
    // Cell widths and glyph sizes stay, so the next draw of a text only has to lay it out again.
    cache.clear();
}
