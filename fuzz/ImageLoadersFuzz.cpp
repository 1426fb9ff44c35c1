// The TGA and PNG readers from arbitrary bytes: whatever they decode is
// within the size limit and holds the pixels it declares.

#include "Core/Platform/AppPlatform.h"
#include "FuzzCheck.h"
#include "linux/AppPlatform_Linux.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(const TextureData& image) {
    if (image.isEmpty()) {
        return;
    }
    FUZZ_CHECK(image.width > 0 && image.width <= AppPlatform::kMaxImageSide);
    FUZZ_CHECK(image.height > 0 && image.height <= AppPlatform::kMaxImageSide);
    const size_t channels = image.format == TextureFormat::RGB ? 3 : 4;
    FUZZ_CHECK(image.pixels.size() ==
               static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * channels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TextureData tga;
    AppPlatform::decodeTGA(tga, data, size);
    check(tga);
    TextureData png;
    AppPlatform_Linux::decodePNG(png, data, size);
    check(png);
    return 0;
}
