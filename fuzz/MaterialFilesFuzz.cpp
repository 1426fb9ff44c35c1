// Material list and material files from arbitrary bytes: the input up to
// its first zero byte is "list.json", the rest "m.json" (which the list may
// name). The group is loaded, its handles resolved, reset and reloaded, on a
// render device without GL.

#include "FuzzCheck.h"
#include "Renderer/RenderDevice.h"
#include "Renderer/ShaderGroup.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "support/TestAppPlatform.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t zero = input.find('\0');
    TestAppPlatform platform;
    platform.filesOnly = true;
    platform.files["list.json"] = input.substr(0, zero);
    platform.files["m.json"] = zero == std::string::npos ? std::string() : input.substr(zero + 1);
    zge::RenderDevice::setInstance(std::make_unique<zge::RenderDevice>());
    {
        RenderMaterialGroup group;
        group.loadList("list.json");
        MaterialPtr a = group.getMaterialPtr("a");
        MaterialPtr b = group.getMaterialPtr("b_t");
        group.onAppSuspended();
        group.onAppResumed();
        FUZZ_CHECK(a.get() == group._findMaterial("a"));
        FUZZ_CHECK(b.get() == group._findMaterial("b_t"));
        group.loadList("list.json");
    }
    zge::ShaderGroup::getInstance().clear();
    zge::RenderDevice::destroyInstance();
    return 0;
}
