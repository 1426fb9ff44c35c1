/*
 * Turns a JSON text into constant-buffer layouts with byte offsets and looks them up by name.
 * loadJsonFile has parseJson append to `buffers`, then requests containers for the newly added
 * layouts. Each constant's offset follows from the one before it, so the order of the elements
 * decides the layout.
 */
#include "Renderer/ConstantBufferMetaDataManager.h"

#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/HAL/Base/ShaderPrimitiveTypeHelper.h"

#include <json/json.h>

// Offsets only grow, so the end of the last constant is the end of the data. It is rounded up to
// 16 bytes: a 12-byte constant at offset 16 ends at 28, and (28 + 15) & ~15 gives 32.
uint32_t zge::ConstantBufferMetaData::getRequiredSpaceForUniforms() const {
    if (uniforms.empty()) {
        return 0;
    }
    const UniformMetaData& last = uniforms.back();
    uint32_t end = last.byteOffset;
    if (last.type != ShaderPrimitiveTypes::UnknownPrimitiveType && static_cast<int>(last.type) <= 11) {
        end += ShaderPrimitiveTypeHelper::sizeInBytesFromShaderPrimitiveType(last.type);
    }
    return (end + 15u) & ~15u;
}

const zge::UniformMetaData* zge::ConstantBufferMetaData::findUniform(const std::string& uniformName) const {
    for (const UniformMetaData& uniform : uniforms) {
        if (uniform.name == uniformName) {
            // Points into the vector, so it is valid only while `uniforms` is unchanged.
            return &uniform;
        }
    }
    return nullptr;
}

std::string zge::ConstantBufferMetaDataManager::missingBufferMessage(const std::string& name) {
    return "Couldn't find the constant buffer named: " + name +
           " was it properly reflected in the uniforms metadata file?";
}

namespace {

// Sizes of types without data count as 0 in the packing.
uint32_t _packedSize(zge::ShaderPrimitiveTypes type) {
    const int value = static_cast<int>(type);
    if (value < 1 || value > 11) {
        return 0;
    }
    return zge::ShaderPrimitiveTypeHelper::sizeInBytesFromShaderPrimitiveType(type);
}

} // namespace

void zge::ConstantBufferMetaDataManager::parseJson(std::string_view text) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // Valid JSON whose root is not an object is turned away too, as getMemberNames needs an
    // object.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
        return;
    }
    for (const std::string& bufferName : root.getMemberNames()) {
        auto buffer = std::make_unique<ConstantBufferMetaData>();
        buffer->name = bufferName;
        const Json::Value& elements = root[bufferName];
        // An object's member values count as the elements, in key order.
        if (elements.isArray() || elements.isObject()) {
            for (const Json::Value& element : elements) {
                if (!element.isObject() || element.empty()) {
                    continue;
                }
                // One constant per element: of several members only the first in key order is
                // used.
                const std::string constantName = element.getMemberNames().front();
                const Json::Value& typeValue = element[constantName];
                const std::string typeName = typeValue.isString() ? typeValue.asString() : std::string();
                const auto type = ShaderPrimitiveTypeHelper::fromName(typeName);
                if (!type) {
                    ZGE_ASSERT(false, "Couldn't find shader primitive type: " + typeName +
                                          " in the array of shader primitive types, typo perhaps?");
                    // The assertion returns, so the constant has to be skipped here; the next one
                    // is placed as if it were not listed.
                    continue;
                }
                uint32_t offset = 0;
                if (!buffer->uniforms.empty()) {
                    const UniformMetaData& previous = buffer->uniforms.back();
                    offset = previous.byteOffset + _packedSize(previous.type);
                    const uint32_t room = 16u - offset % 16u;
                    // A constant that would cross a 16-byte boundary moves up to it. After 12
                    // bytes, room is 4: a 4-byte constant stays at 12, an 8-byte one goes to 16.
                    if (offset % 16u != 0 && room < _packedSize(*type)) {
                        offset = (offset + 15u) & ~15u;
                    }
                }
                UniformMetaData uniform;
                uniform.numberOfElements = 1;
                uniform.byteOffset = offset;
                uniform.type = *type;
                // Stays valid when the unique_ptr is moved into `buffers`, since the object itself
                // does not move.
                uniform.constantBuffer = buffer.get();
                uniform.name = constantName;
                buffer->uniforms.push_back(std::move(uniform));
            }
        }
        // Added even when no constant was accepted, so the name can still be found.
        buffers.push_back(std::move(buffer));
    }
}

void zge::ConstantBufferMetaDataManager::loadJsonFile(std::string_view text) {
    // Layouts from earlier loads lie below this index and get no second container.
    const size_t first = buffers.size();
    parseJson(text);
    GlobalConstantBufferManager* manager = GlobalConstantBufferManager::getInstance();
    if (manager == nullptr) {
        return;
    }
    for (size_t i = first; i < buffers.size(); ++i) {
        manager->allocateContainer(*buffers[i]);
    }
}

const zge::ConstantBufferMetaData*
zge::ConstantBufferMetaDataManager::findConstantBuffer(const std::string& name) const {
    for (const auto& buffer : buffers) {
        // If two loads brought the same name, the earlier layout wins.
        if (buffer->name == name) {
            return buffer.get();
        }
    }
    // The assertion returns, so callers must be ready for null.
    ZGE_ASSERT(false, missingBufferMessage(name));
    return nullptr;
}
