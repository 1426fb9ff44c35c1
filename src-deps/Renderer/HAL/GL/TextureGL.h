#pragma once

#include "Renderer/HAL/Base/TextureBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zge {

class RenderContextGL;

// A 2-D RGBA texture with its sampler, or, made with CPU access, an image in
// memory that the CPU writes and copies into GPU textures (GL has no
// staging textures). Copies share the GL objects, which go when the last
// copy does.
class TextureGL : public TextureBase {
public:
    void createTexture(RenderContextGL& context, const TextureDescription& description);
    // Releases the GL objects; the texture counts as not created.
    void reset();

    // Binds texture and sampler on a fragment texture unit.
    void bindTexture(RenderContextGL& context, uint32_t unit) const;
    // Writes the whole top level from tightly packed rows.
    void updateTexture(RenderContextGL& context, const void* pixels);
    // Writes (0, 0)-(width, height) of a mip level.
    void updateTextureRegion(RenderContextGL& context, const void* pixels, uint32_t width, uint32_t height,
                             uint32_t level);
    // Copies the rectangle (x, y, width, height) of the source's top level
    // to the same place of this texture's; the part outside either texture
    // is left out.
    void copyTextureRegion(RenderContextGL& context, const TextureGL& source, uint32_t x, uint32_t y,
                           uint32_t width, uint32_t height);
    // The writable pixels of a CPU-access texture, rows of width texels. A
    // texture the CPU cannot reach raises "Couldn't lock the texture
    // resource" and gives null.
    uint8_t* lock(RenderContextGL& context);
    void unlock(RenderContextGL& /*context*/) {}
    // Makes the texture mip-mapped (5 levels, PointMipLinear), keeping its
    // top level.
    void convertToMipmapedTexture(RenderContextGL& context);

    uint32_t getTextureObject() const { return objects ? objects->texture : 0; }
    uint32_t getSamplerObject() const { return objects ? objects->sampler : 0; }

private:
    struct Objects {
        uint32_t texture = 0;
        uint32_t sampler = 0;
        std::vector<uint8_t> cpuPixels;
        ~Objects();
    };
    void _readTopLevel(RenderContextGL& context, uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                       uint8_t* out) const;

    std::shared_ptr<Objects> objects;
};

} // namespace zge
