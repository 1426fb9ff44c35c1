/*
 * Builds one container per described constant buffer, keeps them in a list in allocation order and
 * looks them up by name. Allocation prepares the parameters and typed constants;
 * createConstantBuffers has to run afterwards, with a context, to give each container its buffer.
 * Lookups scan the list and return the first match, so a second container of the same name could
 * not be reached by name.
 */
#include "Renderer/GlobalConstantBufferManager.h"

#include "Renderer/ConstantBufferMetaDataManager.h"
#include "Renderer/UniformMetaData.h"

zge::ConstantBufferContainerGL&
zge::GlobalConstantBufferManager::allocateContainer(const ConstantBufferMetaData& metadata) {
    auto container = std::make_unique<ConstantBufferContainerGL>();
    container->reserveShaderConstants(metadata.uniforms.size(), metadata.getRequiredSpaceForUniforms());
    container->setName(metadata.name);
    for (const UniformMetaData& uniform : metadata.uniforms) {
        container->addShaderParameter(uniform);
    }
    // The container's own list is used here, not metadata.uniforms, because it has dropped
    // repeated names: a uniform listed twice still gets one typed constant.
    for (const ShaderConstantBase& parameter : std::vector<ShaderConstantBase>(container->getParameters())) {
        container->registerShaderParameter(parameter);
    }
    containers.push_back(std::move(container));
    return *containers.back();
}

void zge::GlobalConstantBufferManager::createConstantBuffers(RenderContextGL& context) {
    for (auto& container : containers) {
        container->createConstantBuffer(context);
    }
}

zge::ConstantBufferContainerGL*
zge::GlobalConstantBufferManager::findConstantBufferContainer(const std::string& name) const {
    const int32_t index = findConstantBufferContainerIndex(name);
    ZGE_ASSERT(index >= 0, ConstantBufferMetaDataManager::missingBufferMessage(name));
    return index >= 0 ? containers[static_cast<size_t>(index)].get() : nullptr;
}

int32_t zge::GlobalConstantBufferManager::findConstantBufferContainerIndex(const std::string& name) const {
    for (size_t i = 0; i < containers.size(); ++i) {
        if (containers[i]->getName() == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}
