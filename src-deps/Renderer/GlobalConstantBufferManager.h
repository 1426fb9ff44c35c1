#pragma once

#include "Renderer/HAL/GL/ConstantBufferContainerGL.h"
#include "Renderer/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace zge {

struct ConstantBufferMetaData;
class RenderContextGL;

// Every constant buffer's container, in the order of the metadata. A
// container's position is also its GL binding point.
class GlobalConstantBufferManager : public Singleton<GlobalConstantBufferManager> {
public:
    // Appends the container a described buffer needs.
    ConstantBufferContainerGL& allocateContainer(const ConstantBufferMetaData& metadata);
    // Makes every container's GL buffer, in order.
    void createConstantBuffers(RenderContextGL& context);

    // The container of that name; a missing one raises "Couldn't find the
    // constant buffer named: ..." and gives null.
    ConstantBufferContainerGL* findConstantBufferContainer(const std::string& name) const;
    // The position of that container, or -1.
    int32_t findConstantBufferContainerIndex(const std::string& name) const;
    const std::vector<std::unique_ptr<ConstantBufferContainerGL>>& getContainers() const {
        return containers;
    }

private:
    std::vector<std::unique_ptr<ConstantBufferContainerGL>> containers;
};

} // namespace zge
