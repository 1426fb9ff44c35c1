// "shaders/uniforms.json" from arbitrary bytes: the layouts are parsed, the
// containers allocated and their constants registered, all inside their
// shadow copies.

#include "FuzzCheck.h"
#include "Renderer/ConstantBufferMetaDataManager.h"
#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/RenderDevice.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// Sets up the four singletons, feeds the input through the load and create steps, then checks the
// sizes and offsets that come out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A device without GL: the containers keep their records only.
    zge::RenderDevice::setInstance(std::make_unique<zge::RenderDevice>());
    // Fresh instances for each input, so that no layout or container carries over from the run
    // before.
    zge::GlobalConstantBufferManager::setInstance(std::make_unique<zge::GlobalConstantBufferManager>());
    zge::ConstantBufferMetaDataManager::setInstance(std::make_unique<zge::ConstantBufferMetaDataManager>());
    zge::GlobalConstantBuffers::setInstance(std::make_unique<zge::GlobalConstantBuffers>());

    // The view carries its own length: the fuzzer's bytes have no terminating null and may hold
    // nulls inside.
    zge::ConstantBufferMetaDataManager::getInstance()->loadJsonFile(
        std::string_view(reinterpret_cast<const char*>(data), size));
    zge::GlobalConstantBufferManager& manager = *zge::GlobalConstantBufferManager::getInstance();
    // Creation comes after loading, since the layouts have to be known before containers are
    // allocated from them.
    manager.createConstantBuffers(*zge::RenderDevice::getInstance()->getRenderContext());
    zge::GlobalConstantBuffers::getInstance()->init();
    for (const auto& container : manager.getContainers()) {
        for (const zge::ShaderConstantBase& parameter : container->getParameters()) {
            if (zge::ShaderConstant* constant = container->findShaderConstant(parameter.name)) {
                // An offset equal to the shadow's size still passes; one byte beyond fails.
                FUZZ_CHECK(constant->byteOffset <= container->getShadow().size());
            }
        }
        // Sizes of 0, 16 or 32 pass, 20 does not.
        FUZZ_CHECK(container->getShadow().size() % 16 == 0);
    }

    // Torn down in the reverse order of the set-up.
    zge::GlobalConstantBuffers::destroyInstance();
    zge::ConstantBufferMetaDataManager::destroyInstance();
    zge::GlobalConstantBufferManager::destroyInstance();
    zge::RenderDevice::destroyInstance();
    return 0;
}
