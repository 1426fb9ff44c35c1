/*
 * Text and image calls store requests, which flushText and flushImages later draw in the order
 * they were queued before emptying the queue. Rectangles go to the screen renderer at once, so
 * they are issued ahead of text and images flushed after them. Custom-drawn batches are bracketed
 * by beginCachedMesh and endCachedMesh, which meet in one cache entry and share the tessellator,
 * while endFrame retires entries that have gone unused. Colour and alpha persist between calls
 * until they are set again.
 */
#include "client/gui/KubrinUIRenderContext.h"

#include "Core/Math/Mth.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/RenderDevice.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/ScreenRenderer.h"
#include "client/gui/controls/CustomRenderComponent.h"
#include "client/gui/controls/RenderBatch.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint64_t kFnvOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Hashes the bytes as they lie in memory, so results for numbers depend on the machine's byte
// order and suit in-memory tables such as the mesh cache. A size of 0 returns the offset basis.
uint64_t _fnv1a(const void* bytes, size_t size) {
    uint64_t hash = kFnvOffsetBasis;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= kFnvPrime;
    }
    return hash;
}

} // namespace

bool KubrinUIRenderContext::BatchKey::operator==(const BatchKey& other) const {
    return layer == other.layer && batchType == other.batchType && batchKey == other.batchKey &&
           alpha == other.alpha && names == other.names;
}

// Alpha is part of the key, so a batch that fades gets a separate entry for each alpha it passes
// through, and the older ones stay until endFrame drops them.
KubrinUIRenderContext::BatchKey KubrinUIRenderContext::BatchKey::of(const RenderBatch& batch) {
    return {batch.layer, batch.batchType, batch.batchKey, batch.alpha, batch.names};
}

size_t KubrinUIRenderContext::BatchKeyHash::operator()(const BatchKey& key) const {
    const uint32_t zero = 0;
    uint64_t hash = _fnv1a(&key.layer, 4);
    // 0.0f and -0.0f compare equal in operator== but differ in their bytes. Hashing both as zero
    // keeps the rule that equal keys have equal hashes.
    hash ^= key.alpha == 0.0f ? _fnv1a(&zero, 4) : _fnv1a(&key.alpha, 4);
    hash ^= _fnv1a(&key.batchType, 4);
    hash ^= _fnv1a(&key.batchKey, 4);
    // Exclusive or ignores order, so two keys with swapped names share a hash. That costs a
    // collision, and operator== still tells them apart.
    for (const std::string& name : key.names) {
        hash ^= _fnv1a(name.data(), name.size());
    }
    return static_cast<size_t>(hash);
}

// The client's font and textures are dereferenced here, so both must exist before the context is
// made. Members are initialised in the order they are declared: `group` has to precede `ownScreen`
// and `material`, and `ownScreen` has to precede `screen`, because the later ones read the
// earlier.
KubrinUIRenderContext::KubrinUIRenderContext(KubrinClient& client, RenderMaterialGroup* materials)
    : client(client), font(*client.getFont()), textures(*client.getTextures()),
      group(materials != nullptr ? *materials : RenderMaterialGroup::common),
      ownScreen(materials != nullptr ? std::make_unique<ScreenRenderer>(*materials) : nullptr),
      screen(ownScreen != nullptr ? *ownScreen : ScreenRenderer::singleton()),
      material(group, "ui_textured_and_glcolor") {}

// Defined here because the header only forward-declares ScreenRenderer, and destroying the
// unique_ptr needs the complete type.
KubrinUIRenderContext::~KubrinUIRenderContext() = default;

RectangleArea KubrinUIRenderContext::measureText(const std::string& text) {
    // Text that is not empty measures at least 40 wide: a width of 12 gives 40, one of 55 stays
    // 55, and an empty string gives 0.
    const float w = text.empty() ? 0.0f : static_cast<float>(std::max(40, font.width(text)));
    const float h = static_cast<float>(font.wordWrapHeight(text, 1000));
    return {0.0f, w, 0.0f, h};
}

void KubrinUIRenderContext::_queueText(const RectangleArea& rect, const std::string& text, int alignment,
                                       int fontSize, bool shadow) {
    // Colour and alpha are copied into the request, so a later setColor or setAlpha does not
    // affect text that is already waiting.
    textQueue.push_back({rect, text, color, alpha, shadow, alignment, fontSize});
}

void KubrinUIRenderContext::drawText(const RectangleArea& rect, const std::string& text, int alignment,
                                     int fontSize) {
    _queueText(rect, text, alignment, fontSize, false);
}

void KubrinUIRenderContext::drawTextWithShadow(const RectangleArea& rect, const std::string& text,
                                               int alignment, int fontSize) {
    _queueText(rect, text, alignment, fontSize, true);
}

void KubrinUIRenderContext::flushText() {
    for (const TextRequest& request : textQueue) {
        const float w = static_cast<float>(font.width(request.text));
        const float h = static_cast<float>(font.wordWrapHeight(request.text, 1000));
        // The request's alpha replaces the alpha component of its colour.
        const Color drawColor{request.color.r, request.color.g, request.color.b, request.alpha};
        const RectangleArea& r = request.rect;
        float px = r.x0, py = r.y0;
        // Alignment 1 moves the text to the right edge but keeps it at the top, 0 keeps the
        // top-left corner, and other values centre it on both axes. For a rectangle from x 10 to
        // 110 and text 40 wide, right gives 70 and centre gives 50 + 10 - 20 = 40.
        if (request.alignment == 1) {
            px = r.x1 - w;
        } else if (request.alignment != 0) {
            px = (r.x1 - r.x0) * 0.5f + r.x0 - w * 0.5f;
            py = (r.y1 - r.y0) * 0.5f + r.y0 - h * 0.5f;
        }
        zge::MatrixStack::Ref top = zge::worldMatrixStack.push();
        if (request.fontSize == 0) {
            const float i = invGuiScale, s = guiScale;
            top->scale({2.0f * i, 2.0f * i, 1.0f});
            // The position is divided by the scale just applied, so the text stays in place while
            // its size changes, and truncation snaps it to a fixed grid. With guiScale 4 and
            // invGuiScale 0.25 the scale is 0.5: a px of 10.1 becomes trunc(80.8) * 0.25 = 20,
            // which the matrix brings back to 10.
            px = static_cast<float>(Mth::truncToInt(s * 0.5f * px * s)) * i;
            py = static_cast<float>(Mth::truncToInt(s * 0.5f * py * s)) * i;
        }
        _bindTexture(font.getTextureName(), 0);
        if (request.shadow) {
            font.drawShadow(request.text, px, py, drawColor);
        } else {
            font.draw(request.text, px, py, drawColor);
        }
    }
    textQueue.clear();
}

void KubrinUIRenderContext::drawImage(const std::string& texture, const Point& position, const Point& size,
                                      const Point& uv, const Point& uvSize) {
    imageQueue.push_back({texture, position, size, uv, uvSize, color, alpha});
}

void KubrinUIRenderContext::flushImages() {
    if (imageQueue.empty()) {
        return;
    }
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, static_cast<int>(imageQueue.size() * 4));
    for (const ImageRequest& image : imageQueue) {
        // This comes before the size is read, because a bind that is not skipped refreshes
        // textureWidth and textureHeight. Texel coordinates are divided by them: u 64 in a texture
        // 256 wide becomes 0.25.
        _bindTexture(image.texture, 0);
        const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
        const auto [x, y] = image.position;
        const auto [w, h] = image.size;
        const auto [u, v] = image.uv;
        const auto [uw, uh] = image.uvSize;
        // The corners run bottom-left, bottom-right, top-right, top-left, with y and v both
        // growing downwards.
        t.vertexUV(x, y + h, 0.0f, u / tw, (v + uh) / th);
        t.vertexUV(x + w, y + h, 0.0f, (u + uw) / tw, (v + uh) / th);
        t.vertexUV(x + w, y, 0.0f, (u + uw) / tw, v / th);
        t.vertexUV(x, y, 0.0f, u / tw, v / th);
    }
    zge::currentShaderColor = {color.r, color.g, color.b, alpha};
    t.draw(material);
    imageQueue.clear();
}

void KubrinUIRenderContext::_bindTexture(const std::string& name, uint32_t unit) {
    // An empty name leaves the unit as it is, which lets a batch go without a texture. The bound
    // on `unit` keeps the index inside the two entries of lastBound.
    if (name.empty() || unit >= lastBound.size()) {
        return;
    }
    TextureResource& texture = textures.getTexture(name);
    // Other drawing binds through the texture manager too: the name last bound
    // here is only skipped while the unit still holds that texture.
    if (name == lastBound[unit] && TextureResource::getBoundTexture(unit) == &texture) {
        return;
    }
    textures.bindTexture(name, unit);
    lastBound[unit] = name;
    textureWidth = texture.image.width;
    textureHeight = texture.image.height;
}

// Returns null when the batch has no entry. The pointer survives later insertions, as
// unordered_map does not move its elements, but it dangles once endFrame erases the entry.
const KubrinUIRenderContext::CacheEntry*
KubrinUIRenderContext::findCacheEntry(const RenderBatch& batch) const {
    const auto found = cache.find(BatchKey::of(batch));
    return found != cache.end() ? &found->second : nullptr;
}

// Asked once in beginCachedMesh and again in endCachedMesh, and both must get the same answer. The
// batch's redraw mark and element count therefore have to stay unchanged between the two calls.
bool KubrinUIRenderContext::_needsRebuild(const RenderBatch& batch, const CacheEntry& entry) const {
    return batch.redraw || batch.getElementCount() != entry.elementCount;
}

void KubrinUIRenderContext::beginCachedMesh(const RenderBatch& batch) {
    BatchKey key = BatchKey::of(batch);
    auto found = cache.find(key);
    if (found == cache.end()) {
        CacheEntry entry;
        entry.names = batch.names;
        entry.material = MaterialPtr(group, batch.names[2]);
        // A new entry starts with the batch's own count, so it is the redraw mark that gets its
        // mesh built. Without the mark the mesh stays empty and endCachedMesh draws nothing.
        entry.elementCount = batch.getElementCount();
        found = cache.emplace(std::move(key), std::move(entry)).first;
    }
    if (_needsRebuild(batch, found->second)) {
        Tessellator& t = Tessellator::instance;
        t.begin(zge::PrimitiveMode::QuadList);
        // Stays set while the batch's content is emitted; endCachedMesh clears it before it ends
        // the mesh.
        t.keepBatchOpen = true;
    }
}

void KubrinUIRenderContext::endCachedMesh(const RenderBatch& batch) {
    const auto found = cache.find(BatchKey::of(batch));
    if (found == cache.end()) {
        return;
    }
    CacheEntry& entry = found->second;
    if (_needsRebuild(batch, entry)) {
        // The count is stored after the _needsRebuild test, since storing it earlier would hide
        // the very change that calls for a rebuild.
        entry.elementCount = batch.getElementCount();
        Tessellator& t = Tessellator::instance;
        t.keepBatchOpen = false;
        entry.mesh = t.end();
        ++meshBuilds;
    }
    // Each use restarts the countdown, whether or not the mesh was rebuilt.
    entry.timeToLive = kCacheFrames;
    if (!entry.mesh.isEmpty()) {
        _bindTexture(entry.names[0], 0);
        _bindTexture(entry.names[1], 1);
        entry.mesh.render(entry.material.get());
    }
}

// Outline edges are cut to whole units, whereas fillRectangle passes its fractions on.
void KubrinUIRenderContext::drawRectangle(const RectangleArea& r, int thickness) {
    screen.drawRectangle(Mth::truncToInt(r.x0), Mth::truncToInt(r.y0), Mth::truncToInt(r.x1),
                         Mth::truncToInt(r.y1), _drawColor(), thickness);
}

void KubrinUIRenderContext::fillRectangle(const RectangleArea& r) {
    screen.fill(r.x0, r.y0, r.x1, r.y1, _drawColor());
}

// Without a device or a context the count is still kept in stencilRef and just not passed on.
void KubrinUIRenderContext::_applyStencilRef() const {
    if (zge::RenderDevice::hasInstance()) {
        if (zge::RenderContextGL* context = zge::RenderDevice::getInstance()->getRenderContext()) {
            context->setStencilRef(stencilRef);
        }
    }
}

void KubrinUIRenderContext::increaseStencilRef() {
    ++stencilRef;
    _applyStencilRef();
}

// Undoes one increaseStencilRef, so calls must balance: two nested increases take the reference
// from 0 to 2, and two decreases bring it back.
void KubrinUIRenderContext::decreaseStencilRef() {
    --stencilRef;
    _applyStencilRef();
}

void KubrinUIRenderContext::resetStencilRef() {
    stencilRef = 0;
    _applyStencilRef();
}

void KubrinUIRenderContext::fillRectangleStencil(const RectangleArea& r) {
    screen.fillStencil(r.x0, r.y0, r.x1, r.y1);
}

void KubrinUIRenderContext::endFrame() {
    // An entry used in this frame drops from 10 to 9 here. Nine more calls without a use bring it
    // to 0 and erase it.
    for (auto it = cache.begin(); it != cache.end();) {
        if (--it->second.timeToLive <= 0) {
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

bool KubrinUIRenderContext::updateCustom(UIComponent& component) {
    auto* custom = dynamic_cast<CustomRenderComponent*>(&component);
    // A component that is not custom-rendered has nothing to update and yields true.
    return custom == nullptr || custom->update(client);
}

void KubrinUIRenderContext::renderCustom(UIComponent& component) {
    if (auto* custom = dynamic_cast<CustomRenderComponent*>(&component)) {
        custom->render(client);
    }
}
