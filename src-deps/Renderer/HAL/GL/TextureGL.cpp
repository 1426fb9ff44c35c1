/*
 * Keeps a texture's GL names or its CPU pixels in one shared Objects block and moves RGBA bytes
 * between the two kinds. createTexture comes first: it fills the block and records the description
 * that later calls branch on; the bind, update and copy methods return at once without a block.
 * Uploads and copies go through state of the whole context, so the texture binding, the row length
 * and the read framebuffer are put back before they return. Without a device the GL steps are
 * skipped.
 */
#include "Renderer/HAL/GL/TextureGL.h"

#include "Renderer/Assert.h"
#include "Renderer/HAL/GL/GLCheck.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/RenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct Filters {
    GLint min;
    GLint mag;
};

// Maps the description's filtering to the sampler's pair. Only the minifying filter has mipmap
// modes in GL, so magnification stays plain nearest or linear. With a single level the mipmap part
// is dropped: PointMipLinear then gives GL_NEAREST for both. On an unknown value `out` is left as
// it was.
bool _filters(uint8_t filtering, bool mipmapped, Filters& out) {
    switch (static_cast<zge::TextureFiltering>(filtering)) {
    case zge::TextureFiltering::Point:
        out = {mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST, GL_NEAREST};
        return true;
    case zge::TextureFiltering::Bilinear:
        out = {mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR, GL_LINEAR};
        return true;
    case zge::TextureFiltering::PointMipLinear:
        out = {mipmapped ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST, GL_NEAREST};
        return true;
    }
    ZGE_ASSERT(false, "Unknown textureFiltering: " + std::to_string(filtering));
    return false;
}

// Uploads bind their texture on the active unit; the binding drawn with is
// put back afterwards, so that a texture uploaded between two draws never
// takes the place of the one the renderer recorded as bound there.
class KeepBoundTexture {
public:
    // Reads the binding of whichever unit is active, so it has to be constructed before the new
    // texture is bound, and the active unit must not change during its lifetime.
    KeepBoundTexture() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound); }
    ~KeepBoundTexture() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound)); }
    KeepBoundTexture(const KeepBoundTexture&) = delete;
    KeepBoundTexture& operator=(const KeepBoundTexture&) = delete;

private:
    GLint bound = 0;
};

} // namespace

zge::TextureGL::Objects::~Objects() {
    // The names mean something only while GL is there; after that the deletes are skipped and only
    // the memory goes.
    if (RenderDevice::isGLAvailable()) {
        if (texture != 0) {
            glDeleteTextures(1, &texture);
        }
        if (sampler != 0) {
            glDeleteSamplers(1, &sampler);
        }
    }
}

// Builds the new objects aside and stores them at the end, so a rejected wrapping or filtering
// leaves the previous texture and its description untouched. Other copies of this texture keep the
// old block, since only this instance's pointer is replaced.
void zge::TextureGL::createTexture(RenderContextGL& context, const TextureDescription& newDescription) {
    const uint32_t stride = TextureHelper::textureFormatToByteStride(newDescription.textureFormat);
    GLint wrap = GL_CLAMP_TO_EDGE;
    switch (static_cast<TextureWrapping>(newDescription.textureWrapping)) {
    case TextureWrapping::Clamp: wrap = GL_CLAMP_TO_EDGE; break;
    case TextureWrapping::Repeat: wrap = GL_REPEAT; break;
    default:
        // A CPU-access texture gets no sampler, so its wrapping is never used and an unknown value
        // is accepted.
        if (!newDescription.cpuAccess) {
            ZGE_ASSERT(false, "Unknown textureDescription.textureWrapping: " +
                                  std::to_string(newDescription.textureWrapping));
            return;
        }
        break;
    }
    auto made = std::make_shared<Objects>();
    if (newDescription.cpuAccess) {
        // Widened to size_t before multiplying, so that a large image does not overflow 32 bits.
        // The pixels start at zero.
        made->cpuPixels.assign(static_cast<size_t>(newDescription.width) * newDescription.height * stride, 0);
    } else if (context.hasDevice()) {
        // Checked before any GL name is generated, so the return below has nothing to release.
        Filters filters{};
        if (!_filters(newDescription.filtering, newDescription.mipCount > 1, filters)) {
            return;
        }
        const KeepBoundTexture keep;
        glGenTextures(1, &made->texture);
        glBindTexture(GL_TEXTURE_2D, made->texture);
        const uint32_t levels = std::max(1u, newDescription.mipCount);
        for (uint32_t level = 0; level < levels; ++level) {
            // Each level halves the size, and a side stops at 1: a 64 x 4 texture with 5 levels
            // gets 64 x 4, 32 x 2, 16 x 1, 8 x 1 and 4 x 1.
            const GLsizei w = static_cast<GLsizei>(std::max(1u, newDescription.width >> level));
            const GLsizei h = static_cast<GLsizei>(std::max(1u, newDescription.height >> level));
            // A null pointer only reserves storage; the contents are undefined until an upload or
            // copy writes them.
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, w, h, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        // GL's default maximum level is 1000. Without this limit a chain that stops before 1 x 1
        // would count as incomplete under a mipmap filter and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
        glGenSamplers(1, &made->sampler);
        glSamplerParameteri(made->sampler, GL_TEXTURE_MIN_FILTER, filters.min);
        glSamplerParameteri(made->sampler, GL_TEXTURE_MAG_FILTER, filters.mag);
        glSamplerParameteri(made->sampler, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(made->sampler, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(made->sampler, GL_TEXTURE_WRAP_R, wrap);
        glSamplerParameterf(made->sampler, GL_TEXTURE_MIN_LOD, 0.0f);
        glSamplerParameterf(made->sampler, GL_TEXTURE_MAX_LOD, 1000.0f);
        checkGLError("createTexture");
    }
    objects = std::move(made);
    // Stored even without a device: the texture then counts as created while both of its GL names
    // are 0.
    description = newDescription;
    created = true;
}

void zge::TextureGL::reset() {
    objects.reset();
    created = false;
}

void zge::TextureGL::bindTexture(RenderContextGL& context, uint32_t unit) const {
    if (!context.hasDevice() || !objects) {
        return;
    }
    // The unit stays active afterwards, so a later upload binds there and restores there. A bound
    // sampler object overrides the filter and wrap parameters of the texture itself.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, objects->texture);
    glBindSampler(unit, objects->sampler);
}

void zge::TextureGL::updateTexture(RenderContextGL& context, const void* pixels) {
    updateTextureRegion(context, pixels, description.width, description.height, 0);
}

void zge::TextureGL::updateTextureRegion(RenderContextGL& context, const void* pixels, uint32_t width,
                                         uint32_t height, uint32_t level) {
    if (!objects || pixels == nullptr || width == 0 || height == 0) {
        return;
    }
    if (description.cpuAccess) {
        if (level != 0) {
            return;
        }
        // Rows are clipped to the image, but the source still advances by its own width. Writing 8
        // texels per row into an image 4 wide copies 16 bytes of each 32-byte source row.
        const uint32_t w = std::min(width, description.width);
        const uint32_t h = std::min(height, description.height);
        for (uint32_t row = 0; row < h; ++row) {
            std::memcpy(objects->cpuPixels.data() + static_cast<size_t>(row) * description.width * 4,
                        static_cast<const uint8_t*>(pixels) + static_cast<size_t>(row) * width * 4, w * 4u);
        }
        return;
    }
    if (!context.hasDevice() || level >= std::max(1u, description.mipCount)) {
        return;
    }
    // This path does not clip: the region has to fit inside the chosen level, or GL rejects the
    // upload.
    const KeepBoundTexture keep;
    glBindTexture(GL_TEXTURE_2D, objects->texture);
    // Rows are tightly packed, and a row length of 0 tells GL to take the upload's width as the
    // source pitch.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(width),
                    static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    checkGLError("updateTextureRegion");
}

void zge::TextureGL::_readTopLevel(RenderContextGL& context, uint32_t x, uint32_t y, uint32_t width,
                                   uint32_t height, uint8_t* out) const {
    if (!context.hasDevice()) {
        return;
    }
    // Reads through a temporary framebuffer, which allows a rectangle to be fetched; glGetTexImage
    // would return the whole level. Without a device `out` is left unwritten.
    GLuint readBuffer = 0;
    glGenFramebuffers(1, &readBuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readBuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, objects->texture, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE, out);
    // Later reads expect the context's own framebuffer here, so it is bound again before the
    // temporary one is deleted.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, context.getFramebuffer());
    glDeleteFramebuffers(1, &readBuffer);
}

void zge::TextureGL::copyTextureRegion(RenderContextGL& context, const TextureGL& source, uint32_t x,
                                       uint32_t y, uint32_t width, uint32_t height) {
    if (!objects || !source.objects) {
        return;
    }
    const TextureDescription& from = source.description;
    // Must come before the clipping below, where the unsigned subtractions would wrap round for an
    // origin outside either texture.
    if (x >= from.width || y >= from.height || x >= description.width || y >= description.height) {
        return;
    }
    // With x = 40, a request 32 wide, a source 64 wide and a destination 48 wide, this gives
    // min(32, 24, 8) = 8.
    width = std::min({width, from.width - x, description.width - x});
    height = std::min({height, from.height - y, description.height - y});
    if (width == 0 || height == 0) {
        return;
    }
    if (source.description.cpuAccess && description.cpuAccess) {
        // Both images use the same x and row, but each offset is built from its own image's width
        // because the pitches may differ.
        for (uint32_t row = y; row < y + height; ++row) {
            std::memcpy(objects->cpuPixels.data() + (static_cast<size_t>(row) * description.width + x) * 4,
                        source.objects->cpuPixels.data() + (static_cast<size_t>(row) * from.width + x) * 4,
                        width * 4u);
        }
    } else if (source.description.cpuAccess) {
        if (!context.hasDevice()) {
            return;
        }
        const KeepBoundTexture keep;
        glBindTexture(GL_TEXTURE_2D, objects->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The rectangle is only part of each source row, so GL has to step by the full image
        // width. For a source 64 wide with x = 8 and y = 2, reading starts at byte (2 * 64 + 8) *
        // 4 = 544.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(from.width));
        const uint8_t* start =
            source.objects->cpuPixels.data() + (static_cast<size_t>(y) * from.width + x) * 4;
        glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                        static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                        start);
        // Row length is context state; left set, it would skew the next upload that expects tight
        // rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    } else if (description.cpuAccess) {
        // Goes through a tight buffer because the read returns rows of `width` texels, while the
        // destination rows are description.width apart.
        std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
        source._readTopLevel(context, x, y, width, height, rows.data());
        for (uint32_t row = 0; row < height; ++row) {
            std::memcpy(objects->cpuPixels.data() +
                            (static_cast<size_t>(y + row) * description.width + x) * 4,
                        rows.data() + static_cast<size_t>(row) * width * 4, width * 4u);
        }
    } else if (context.hasDevice()) {
        // glCopyTexSubImage2D takes its source from the read framebuffer, so the source is
        // attached there and the destination is the bound texture. The pixels never pass through
        // client memory.
        GLuint readBuffer = 0;
        glGenFramebuffers(1, &readBuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readBuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               source.objects->texture, 0);
        const KeepBoundTexture keep;
        glBindTexture(GL_TEXTURE_2D, objects->texture);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                            static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width),
                            static_cast<GLsizei>(height));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, context.getFramebuffer());
        glDeleteFramebuffers(1, &readBuffer);
    }
    checkGLError("copyTextureRegion");
}

// The address points into the shared block: writes through it show in each copy of this texture,
// and it dies with that block, so it must not be kept across createTexture or reset.
uint8_t* zge::TextureGL::lock(RenderContextGL& /*context*/) {
    uint8_t* address = objects && description.cpuAccess ? objects->cpuPixels.data() : nullptr;
    ZGE_ASSERT(address != nullptr, "Couldn't lock the texture resource");
    return address;
}

void zge::TextureGL::convertToMipmapedTexture(RenderContextGL& context) {
    if (description.mipCount == kMipmappedLevels) {
        return;
    }
    // This copy shares the current block and keeps the old pixels alive while createTexture
    // replaces `objects`; the last line then copies them back in.
    TextureGL old = *this;
    TextureBase::convertToMipmapedTexture();
    // The base class decides whether the description changes; if it did not, the existing objects
    // stay in use.
    if (description.mipCount != kMipmappedLevels) {
        return;
    }
    // Copied out because createTexture takes a reference and assigns to `description` itself.
    const TextureDescription mipmapped = description;
    createTexture(context, mipmapped);
    copyTextureRegion(context, old, 0, 0, mipmapped.width, mipmapped.height);
}
