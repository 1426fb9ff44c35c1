#pragma once

#include "Renderer/Singleton.h"
#include "Renderer/UniformMetaData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zge {

// The constant-buffer layouts of "shaders/uniforms.json": every buffer the
// shaders may use and, in order, the name and type of each constant in it,
// at the offsets the packing rule gives them.
class ConstantBufferMetaDataManager : public Singleton<ConstantBufferMetaDataManager> {
public:
    // Parses the file's text and allocates one container per buffer in the
    // GlobalConstantBufferManager (which must exist). A text that is not
    // JSON adds nothing.
    void loadJsonFile(std::string_view text);
    // Only the parse: the buffers' layouts without containers.
    void parseJson(std::string_view text);

    // The buffer of that name; a missing one raises "Couldn't find the
    // constant buffer named: ..." and gives null.
    const ConstantBufferMetaData* findConstantBuffer(const std::string& name) const;
    const std::vector<std::unique_ptr<ConstantBufferMetaData>>& getConstantBuffers() const { return buffers; }

    // The message of a buffer name missing from the metadata.
    static std::string missingBufferMessage(const std::string& name);

private:
    // Owned one by one: each constant points back at its buffer.
    std::vector<std::unique_ptr<ConstantBufferMetaData>> buffers;
};

} // namespace zge
