/*
 * Collects vertices and then indices of one batch in a single byte array, packed as the GPU reads
 * them. Setters store current values and, before the first vertex, add their field to the format;
 * each vertex then writes a record from those values. The order is begin, attributes, vertices,
 * beginIndices, triangles, and finally end or draw. The array keeps its capacity between batches
 * until releaseStorage.
 */
#include "client/renderer/Tessellator.h"

#include "Renderer/RenderDevice.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

Tessellator Tessellator::instance;

namespace {

// Float to int without undefined conversions: non-finite or far values
// give 0 or the nearest end.
int64_t _toInt(double value) {
    // A NaN passes through clamp unchanged, and casting it to an integer is undefined. The limits
    // of 9.0e18 lie just inside the 64-bit range, so the cast below fits.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int64_t>(std::clamp(value, -9.0e18, 9.0e18));
}

} // namespace

Tessellator::Tessellator() : MemoryTracker("Tessellator") {
    // The right-hand factor acts first: a vertex turns 45 degrees about y, then 210 degrees about
    // x. It has no effect until transformEnabled is set.
    transform = glm::rotate(glm::mat4(1.0f), glm::radians(210.0f), glm::vec3(1.0f, 0.0f, 0.0f)) *
                glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Without a device or context the level falls back to 11.0, so batches can still be packed before
// rendering is up.
zge::FeatureLevel Tessellator::_featureLevel() const {
    if (!zge::RenderDevice::hasInstance()) {
        return zge::FeatureLevel::Level_11_0;
    }
    const zge::RenderContextGL* context = zge::RenderDevice::getInstance()->getRenderContextAsConst();
    return context != nullptr ? context->getFeatureLevel() : zge::FeatureLevel::Level_11_0;
}

// From level 10.0 the bytes are signed: 0.5 gives ceil(63.5) = 64 and -1 gives -127. Below it they
// are unsigned with zero near the middle: -1 gives 0, 0 gives 128 and 1 gives 255. The fourth byte
// stays 0.
std::array<uint8_t, 4> Tessellator::packNormal(float x, float y, float z, zge::FeatureLevel level) {
    std::array<uint8_t, 4> packed{};
    const float n[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        if (zge::isAtLeast10_0(level)) {
            packed[i] = static_cast<uint8_t>(
                static_cast<int8_t>(std::clamp<int64_t>(_toInt(std::ceil(n[i] * 127.0)), -128, 127)));
        } else {
            packed[i] = static_cast<uint8_t>(
                std::clamp<int64_t>(_toInt(std::ceil((n[i] + 1.0) * 0.5 * 255.0)), 0, 255));
        }
    }
    return packed;
}

namespace {

// packTexCoord at feature level 10.0 and up: ceil(u x 65535) within 0..65535,
// NaN giving 0, without a call to the C library.
uint16_t _packUnsignedTexCoord(float u) {
    const double scaled = static_cast<double>(u) * 65535.0;
    // Written as a negated comparison so that NaN also ends here.
    if (!(scaled > 0.0)) {
        return 0;
    }
    if (scaled >= 65535.0) {
        return 65535;
    }
    const auto truncated = static_cast<int32_t>(scaled);
    // Adds one when truncation dropped a fraction, which makes a ceiling: 0.5 scales to 32767.5,
    // truncates to 32767 and returns 32768.
    return static_cast<uint16_t>(truncated + (static_cast<double>(truncated) < scaled ? 1 : 0));
}

// One channel of packColor: the low byte of c x 255 truncated.
uint32_t _packChannel(float c) {
    const double scaled = static_cast<double>(c) * 255.0;
    // Values that fit an int32 take the short path; NaN fails both comparisons and reaches _toInt,
    // which makes it 0. Nothing is clamped to 255: 1.01 scales to 257 and keeps the low byte 1.
    if (scaled > -2147483648.0 && scaled < 2147483648.0) [[likely]] {
        return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFu;
    }
    return static_cast<uint32_t>(_toInt(scaled) & 0xFF);
}

} // namespace

uint16_t Tessellator::packTexCoord(float u, zge::FeatureLevel level) {
    if (zge::isAtLeast10_0(level)) {
        return _packUnsignedTexCoord(u);
    }
    // Below level 10.0 the coordinate is signed, so 0.5 becomes 16384 and negative values survive,
    // while the other branch turns them into 0.
    return static_cast<uint16_t>(
        static_cast<int16_t>(std::clamp<int64_t>(_toInt(std::ceil(u * 32767.0)), -32768, 32767)));
}

// Red sits in the lowest byte: opaque red packs to 0xFF0000FF.
uint32_t Tessellator::packColor(float r, float g, float b, float a) {
    return _packChannel(r) | _packChannel(g) << 8 | _packChannel(b) << 16 | _packChannel(a) << 24;
}

// Does nothing while a batch is active or held open, so nested calls add to the outer batch. The
// current colour, normal and texture coordinates carry over from the last batch, but noColor is
// cleared, so it must be set after this call to take effect.
void Tessellator::begin(zge::PrimitiveMode mode, int reserve) {
    if (active || keepBatchOpen) {
        return;
    }
    active = true;
    primitiveMode = mode;
    noColor = false;
    indexMode = false;
    indexSize = 0;
    indexCount = 0;
    vertexCount = 0;
    levelKnown = false;
    data.clear();
    vertexFormat = zge::VertexFormat::EMPTY;
    vertexFormat.enableField(zge::VertexField::POSITION);
    // Only stored here, because the bytes per vertex are unknown until the attributes are set.
    reserveVertices = reserve;
}

// The format freezes at the first vertex, since all records share one stride. An attribute first
// set later changes the current value but is not written.
void Tessellator::_enable(zge::VertexField field) {
    if (vertexCount == 0) {
        vertexFormat.enableField(field);
    }
}

void Tessellator::color(const Color& c) {
    color(c.r, c.g, c.b, c.a);
}

void Tessellator::color(float r, float g, float b, float a) {
    if (noColor) {
        return;
    }
    currentColor = packColor(r, g, b, a);
    _enable(zge::VertexField::COLOR);
}

void Tessellator::color(int r, int g, int b) {
    if (noColor) {
        return;
    }
    // Channels are clamped here, unlike in the float overload, where they wrap.
    const auto channel = [](int c) { return static_cast<uint32_t>(std::clamp(c, 0, 255)); };
    currentColor = channel(r) | channel(g) << 8 | channel(b) << 16 | 255u << 24;
    _enable(zge::VertexField::COLOR);
}

void Tessellator::normal(float x, float y, float z) {
    // Packed at once, whereas texture coordinates stay floats until a vertex is written.
    currentNormal = packNormal(x, y, z, _batchLevel());
    _enable(zge::VertexField::NORMAL);
}

void Tessellator::tex(float u, float v) {
    uv0 = {u, v};
    _enable(zge::VertexField::TEXCOORD_0);
}

void Tessellator::tex1(float u, float v) {
    uv1 = {u, v};
    _enable(zge::VertexField::TEXCOORD_1);
}

// Needs begin first, which puts the position field into the format.
void Tessellator::vertex(float x, float y, float z) {
    const size_t stride = vertexFormat.stride;
    if (reserveVertices != 0) {
        data.reserve(std::max(data.capacity(), static_cast<size_t>(std::max(reserveVertices, 0)) * stride));
        reserveVertices = 0;
    }
    const size_t start = data.size();
    data.resize(start + stride, 0);
    // Taken after the resize, which may move the storage.
    uint8_t* record = data.data() + start;
    if (transformEnabled) {
        const glm::vec4 turned = transform * glm::vec4(x, y, z, 1.0f);
        x = turned.x;
        y = turned.y;
        z = turned.z;
    }
    // Scale comes first, then offset, then stretch, which leaves z alone. With scale 0.5, offset 3
    // and stretch 2 on each axis, x = 2 gives (1 + 3) * 2 = 8 and z = 2 gives 4.
    const float position[3] = {(x * scale + offset.x) * stretch.x, (y * scale + offset.y) * stretch.y,
                               z * scale + offset.z};
    std::memcpy(record + vertexFormat.getFieldOffset(zge::VertexField::POSITION), position, sizeof(position));
    const bool hasUv0 = vertexFormat.hasField(zge::VertexField::TEXCOORD_0);
    const bool hasUv1 = vertexFormat.hasField(zge::VertexField::TEXCOORD_1);
    if (hasUv0 || hasUv1) {
        const zge::FeatureLevel level = _batchLevel();
        if (hasUv0) {
            const uint16_t packed[2] = {packTexCoord(uv0.x, level), packTexCoord(uv0.y, level)};
            std::memcpy(record + vertexFormat.getFieldOffset(zge::VertexField::TEXCOORD_0), packed,
                        sizeof(packed));
        }
        if (hasUv1) {
            const uint16_t packed[2] = {packTexCoord(uv1.x, level), packTexCoord(uv1.y, level)};
            std::memcpy(record + vertexFormat.getFieldOffset(zge::VertexField::TEXCOORD_1), packed,
                        sizeof(packed));
        }
    }
    if (vertexFormat.hasField(zge::VertexField::COLOR)) {
        std::memcpy(record + vertexFormat.getFieldOffset(zge::VertexField::COLOR), &currentColor, 4);
    }
    if (vertexFormat.hasField(zge::VertexField::NORMAL)) {
        std::memcpy(record + vertexFormat.getFieldOffset(zge::VertexField::NORMAL), currentNormal.data(), 4);
    }
    ++vertexCount;
}

// Indices go into the same array right behind the vertices, so a vertex added afterwards would
// land among them. Up to 65535 vertices the largest index is 65534 and two bytes suffice. The
// count affects only the reservation: 8 vertices in quad mode reserve 12 indices.
void Tessellator::beginIndices(int count) {
    indexMode = true;
    indexSize = vertexCount <= 65535 ? 2 : 4;
    if (count == 0 && primitiveMode == zge::PrimitiveMode::QuadList) {
        count = static_cast<int>(vertexCount / 4 * 6);
    }
    data.reserve(data.size() + static_cast<size_t>(std::max(count, 0)) * indexSize);
}

void Tessellator::triangle(uint32_t a, uint32_t b, uint32_t c) {
    if (!indexMode) {
        return;
    }
    for (uint32_t index : {a, b, c}) {
        if (indexSize == 2) {
            const auto value = static_cast<uint16_t>(index);
            const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
            data.insert(data.end(), bytes, bytes + 2);
        } else {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&index);
            data.insert(data.end(), bytes, bytes + 4);
        }
    }
    indexCount += 3;
}

// Unflipped, the split runs from a to a + 2; flipped, it runs from a + 1 to a + 3 and the winding
// is reversed too, so the quad faces the other way.
void Tessellator::quad(uint32_t a, bool flipped) {
    if (flipped) {
        triangle(a + 3, a + 2, a + 1);
        triangle(a, a + 3, a + 1);
    } else {
        triangle(a, a + 1, a + 2);
        triangle(a + 3, a, a + 2);
    }
}

// Also ends a hold set through keepBatchOpen. Offset, scale, stretch and noColor stay as they are.
void Tessellator::resetBatch() {
    vertexCount = 0;
    levelKnown = false;
    indexCount = 0;
    keepBatchOpen = false;
    active = false;
    indexMode = false;
    data.clear();
    vertexFormat = zge::VertexFormat::EMPTY;
}

void Tessellator::releaseStorage() {
    resetBatch();
    // Swapping with an empty vector frees the memory, which clear alone would keep.
    std::vector<uint8_t>().swap(data);
}

zge::Mesh Tessellator::end(bool keepData) {
    if (!active || keepBatchOpen) {
        return {};
    }
    // An empty batch is closed here, so the next begin is accepted.
    if (vertexCount == 0) {
        active = false;
        return {};
    }
    zge::Mesh mesh(vertexFormat, vertexCount, indexCount, static_cast<uint8_t>(indexSize), primitiveMode,
                   data.data(), keepData);
    // With keepData the mesh still reads these bytes, so the batch stays active and the caller
    // resets it after use.
    if (!keepData) {
        resetBatch();
    }
    return mesh;
}

void Tessellator::draw(const MaterialPtr& material) {
    if (!active || keepBatchOpen) {
        return;
    }
    if (vertexCount > 0) {
        const zge::Mesh mesh = end(true);
        mesh.render(material.get());
    }
    // Runs after the temporary mesh has rendered and gone out of scope, because it clears the
    // bytes that mesh reads.
    resetBatch();
}

std::pair<int32_t, int32_t> Tessellator::getStats() const {
    return {static_cast<int32_t>(data.capacity() + sizeof(*this)), 1};
}
