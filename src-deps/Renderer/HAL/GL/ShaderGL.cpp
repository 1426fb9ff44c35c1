/*
 * Links a vertex and a fragment shader into one GL program, learns from the linked result what it
 * reads, and binds all of that for a draw. The constructor links and then reflects both stages,
 * which yields an id for the set of vertex inputs, a list of constant buffer bindings and the
 * texture unit of each sampler. bindShader later uses the id with a vertex format to find or build
 * a vertex array in the context's cache, then sets the program and the buffers. When linking fails
 * the program stays 0 and reflection leaves nothing behind.
 */
#include "Renderer/HAL/GL/ShaderGL.h"

#include "Core/Debug/Log.h"
#include "Renderer/Assert.h"
#include "Renderer/ConstantBufferMetaDataManager.h"
#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/HAL/GL/GLCheck.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/HAL/GL/ShaderProgramGL.h"
#include "Renderer/RenderDevice.h"
#include "Renderer/StateNames.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// The bare name is tried before the name with its index: "TEXCOORD_" with index 1 is looked up as
// "TEXCOORD_" and then as "TEXCOORD_1". An empty result means neither is a known field.
std::optional<zge::VertexField> zge::vertexFieldFromSemantic(std::string_view name, uint32_t index) {
    const auto& names = vertexFieldNames();
    auto found = names.find(std::string(name));
    if (found == names.end()) {
        found = names.find(std::string(name) + std::to_string(index));
    }
    if (found == names.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Scalars and vectors are sorted by component count alone, so an int and a float both give Float1
// and a comparison of results cannot tell them apart. Non-square float matrices give
// UnknownPrimitiveType quietly, while a type not listed, such as a sampler, also raises the
// assertion.
zge::ShaderPrimitiveTypes zge::shaderPrimitiveTypeFromGLType(uint32_t glType) {
    switch (glType) {
    case GL_FLOAT:
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_BOOL:
    case GL_DOUBLE: return ShaderPrimitiveTypes::Float1;
    case GL_FLOAT_VEC2:
    case GL_INT_VEC2:
    case GL_UNSIGNED_INT_VEC2:
    case GL_BOOL_VEC2:
    case GL_DOUBLE_VEC2: return ShaderPrimitiveTypes::Float2;
    case GL_FLOAT_VEC3:
    case GL_INT_VEC3:
    case GL_UNSIGNED_INT_VEC3:
    case GL_BOOL_VEC3:
    case GL_DOUBLE_VEC3: return ShaderPrimitiveTypes::Float3;
    case GL_FLOAT_VEC4:
    case GL_INT_VEC4:
    case GL_UNSIGNED_INT_VEC4:
    case GL_BOOL_VEC4:
    case GL_DOUBLE_VEC4: return ShaderPrimitiveTypes::Float4;
    case GL_FLOAT_MAT2:
    case GL_DOUBLE_MAT2: return ShaderPrimitiveTypes::Matrix2x2;
    case GL_FLOAT_MAT3:
    case GL_DOUBLE_MAT3: return ShaderPrimitiveTypes::Matrix3x3;
    case GL_FLOAT_MAT4:
    case GL_DOUBLE_MAT4: return ShaderPrimitiveTypes::Matrix4x4;
    case GL_FLOAT_MAT2x3:
    case GL_FLOAT_MAT2x4:
    case GL_FLOAT_MAT3x2:
    case GL_FLOAT_MAT3x4:
    case GL_FLOAT_MAT4x2:
    case GL_FLOAT_MAT4x3: return ShaderPrimitiveTypes::UnknownPrimitiveType;
    default: break;
    }
    ZGE_ASSERT(false, "Unknown shaderTypeDescription.Class: " + std::to_string(glType));
    return ShaderPrimitiveTypes::UnknownPrimitiveType;
}

// Both program objects are kept by pointer and read again in bindShader and isBuiltFrom, so they
// must outlive this object.
zge::ShaderGL::ShaderGL(RenderContextGL& context, ShaderProgramGL& vertex, ShaderProgramGL& fragment)
    : vertexProgram(&vertex), fragmentProgram(&fragment) {
    if (context.hasDevice() && vertex.isCompiled() && fragment.isCompiled()) {
        program = glCreateProgram();
        glAttachShader(program, vertex.getShaderObject());
        glAttachShader(program, fragment.getShaderObject());
        // Each field has its own location, the same in every program.
        for (int field = 0; field < kVertexFieldCount; ++field) {
            // Attribute locations take effect at link time, so they are bound before
            // glLinkProgram. Equal locations across programs are what lets shaders with the same
            // inputs share a vertex array.
            glBindAttribLocation(program, static_cast<GLuint>(field),
                                 std::string(kVertexFieldNames[field]).c_str());
        }
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof(log), nullptr, log);
            Log::write("data/" + vertex.getPath() + " and data/" + fragment.getPath() +
                           " do not link: " + log,
                       "ShaderGL");
            glDeleteProgram(program);
            // Zero marks the failure: both reflect calls below return at once, and the context
            // skips draws while program 0 is bound.
            program = 0;
        }
        checkGLError("ShaderGL");
    }
    // The vertex stage goes first. Its constant buffers create the binding entries that the
    // fragment stage then finds and extends.
    reflect(context, 0);
    reflect(context, 1);
}

zge::ShaderGL::~ShaderGL() {
    if (program != 0 && RenderDevice::isGLAvailable()) {
        glDeleteProgram(program);
    }
}

// Stage 0 is the vertex stage and 1 the fragment stage. Vertex inputs exist only for the first;
// samplers are listed for the whole program, so one pass in the second covers both.
void zge::ShaderGL::reflect(RenderContextGL& context, uint32_t stage) {
    if (program == 0) {
        return;
    }
    if (stage == 0) {
        ShaderInputList inputs;
        GLint count = 0;
        glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[64] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveAttrib(program, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
            // Built-in inputs are not vertex fields.
            if (std::string_view(name).starts_with("gl_")) {
                continue;
            }
            const auto field = vertexFieldFromSemantic(name, 0);
            if (!field) {
                Log::write(std::string("vertex input ") + name + " of data/" + vertexProgram->getPath() +
                               " is no vertex field",
                           "ShaderGL");
                continue;
            }
            // The index i only numbers the active attributes and need not equal the location, so
            // the location is asked for by name.
            const GLint location = glGetAttribLocation(program, name);
            inputs.emplace_back(*field, static_cast<uint32_t>(location));
        }
        // The order of active attributes is the driver's: sort by location
        // so that equal inputs make equal lists.
        std::sort(inputs.begin(), inputs.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        // Without a RenderDevice the inputs are not registered and shaderInputId keeps the value
        // it had.
        if (RenderDevice* device = RenderDevice::getInstance()) {
            shaderInputId = device->registerShaderInputs(inputs);
        }
    }
    reflectConstantBuffers(stage);
    if (stage == 1) {
        reflectBindableResources(context);
    }
}

// Walks the program's uniform blocks, keeps those the given stage uses, and ties each to the
// binding point whose number is the index of its container. A block lacking metadata or a
// container gets no entry, so bindShader never touches it.
void zge::ShaderGL::reflectConstantBuffers(uint32_t stage) {
    const GLenum referencedBy = stage == 0 ? GL_UNIFORM_BLOCK_REFERENCED_BY_VERTEX_SHADER
                                           : GL_UNIFORM_BLOCK_REFERENCED_BY_FRAGMENT_SHADER;
    const uint32_t stageBit = stage == 0 ? 1u : 2u;
    GLint blockCount = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
    for (GLint block = 0; block < blockCount; ++block) {
        GLint referenced = 0;
        glGetActiveUniformBlockiv(program, static_cast<GLuint>(block), referencedBy, &referenced);
        if (referenced == 0) {
            continue;
        }
        char nameBuffer[128] = {};
        glGetActiveUniformBlockName(program, static_cast<GLuint>(block), sizeof(nameBuffer), nullptr,
                                    nameBuffer);
        const std::string name = nameBuffer;
        if (glGetUniformBlockIndex(program, name.c_str()) == GL_INVALID_INDEX) {
            ZGE_ASSERT(false,
                       "Somehow there was a constant buffer that was reflected, but couldn't be found in "
                       "the binding point...");
            continue;
        }
        // A block used by both stages keeps one entry. If the vertex stage stored slot 3 with mask
        // 1, the fragment stage copies 3 into fragmentRegister and raises the mask to 1 | 2 = 3.
        auto existing = std::find_if(bindings.begin(), bindings.end(), [&](const ConstantBufferBinding& b) {
            return b.container != nullptr && b.container->getName() == name;
        });
        if (existing != bindings.end()) {
            (stage == 0 ? existing->vertexRegister : existing->fragmentRegister) =
                stage == 0 ? existing->fragmentRegister : existing->vertexRegister;
            existing->stageMask |= stageBit;
            continue;
        }
        const ConstantBufferMetaDataManager* metadataManager = ConstantBufferMetaDataManager::getInstance();
        const ConstantBufferMetaData* metadata =
            metadataManager != nullptr ? metadataManager->findConstantBuffer(name) : nullptr;
        GlobalConstantBufferManager* containers = GlobalConstantBufferManager::getInstance();
        const int32_t slot = containers != nullptr ? containers->findConstantBufferContainerIndex(name) : -1;
        // A block unknown to the metadata is passed over silently; one that is described there but
        // has no container raises the assertion. Past this test containers is not null, since a
        // slot of 0 or more can only come from it.
        if (metadata == nullptr || slot < 0) {
            if (metadata != nullptr) {
                ZGE_ASSERT(false, ConstantBufferMetaDataManager::missingBufferMessage(name));
            }
            continue;
        }
        // Binding points run from 0 to 14, the size of the context's per-stage arrays, so a
        // container with index 15 is refused.
        if (slot >= RenderContextGL::kConstantBufferSlots) {
            ZGE_ASSERT(false, "Constant buffer " + name + " has no binding point left");
            continue;
        }
        // The block's members must lie where the metadata packs them:
        // compare what the driver laid out with the metadata.
        GLint memberCount = 0;
        glGetActiveUniformBlockiv(program, static_cast<GLuint>(block), GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS,
                                  &memberCount);
        std::vector<GLint> members(static_cast<size_t>(std::max(memberCount, 0)));
        if (!members.empty()) {
            glGetActiveUniformBlockiv(program, static_cast<GLuint>(block),
                                      GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES, members.data());
        }
        for (GLint member : members) {
            const auto index = static_cast<GLuint>(member);
            char memberName[128] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program, index, sizeof(memberName), nullptr, &size, &type, memberName);
            GLint offset = 0;
            glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
            // Members the metadata does not name are left unchecked.
            const UniformMetaData* uniform = metadata->findUniform(memberName);
            if (uniform == nullptr) {
                continue;
            }
            const ShaderPrimitiveTypes reflected = shaderPrimitiveTypeFromGLType(type);
            // A wrong offset means the shader would read other bytes than the ones packed for that
            // member. The mismatch is only logged, and the block is still bound below.
            if (static_cast<uint32_t>(offset) != uniform->byteOffset ||
                (reflected != uniform->type && static_cast<int>(uniform->type) <= 4)) {
                Log::write(name + "." + memberName + " of data/" + vertexProgram->getPath() +
                               " lies elsewhere or is of another type than the uniforms metadata says",
                           "ShaderGL");
            }
        }
        // The block's binding point is state of the program, not of a stage, which is why both
        // registers receive the same slot.
        glUniformBlockBinding(program, static_cast<GLuint>(block), static_cast<GLuint>(slot));
        ConstantBufferBinding binding;
        binding.container = containers->getContainers()[static_cast<size_t>(slot)].get();
        binding.vertexRegister = static_cast<uint32_t>(slot);
        binding.fragmentRegister = static_cast<uint32_t>(slot);
        binding.stageMask = stageBit;
        bindings.push_back(binding);
    }
}

// Gives each 2D sampler its texture unit once, as the value stays with the program. Other uniforms
// outside a block are logged and left alone.
void zge::ShaderGL::reflectBindableResources(RenderContextGL& context) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    const uint32_t previous = context.getBoundProgram();
    for (GLint i = 0; i < count; ++i) {
        const auto index = static_cast<GLuint>(i);
        GLint blockIndex = -1;
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
        // Uniforms inside a block report that block's index and were handled with the constant
        // buffers; those outside report -1.
        if (blockIndex >= 0) {
            continue;
        }
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, sizeof(name), nullptr, &size, &type, name);
        if (type != GL_SAMPLER_2D) {
            Log::write("Unknown shaderInputBindDescription.Type: " + std::to_string(type), "ShaderGL");
            continue;
        }
        // A sampler named with a trailing number reads that texture unit
        // ("TEXTURE_2" unit 2); others read unit 0.
        std::string_view text(name);
        size_t digits = text.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1])) != 0) {
            --digits;
        }
        // The scan above stops at the last character that is no digit, so "TEXTURE_12" gives 12
        // and a name without a number gives 0. The unit is capped at 15 when it is set, so
        // "TEXTURE_20" reads unit 15.
        const int unit = digits < text.size() ? std::stoi(std::string(text.substr(digits))) : 0;
        // glUniform1i writes to the program in use. The direct call leaves the context's record
        // unchanged, and the last line of the method makes GL agree with that record again.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, name), std::min(unit, 15));
    }
    glUseProgram(previous);
}

// Builds the layout for one pair of format and shader inputs and stores it in the context's cache,
// which owns it. It leaves the new vertex array bound in GL without recording that, so the caller
// must hand the result to setInputLayout, as bindInputLayout does.
zge::InputLayoutGL* zge::ShaderGL::createInputLayout(RenderContextGL& context, const VertexFormat& format) {
    auto layout = std::make_unique<InputLayoutGL>();
    layout->featureLevel = context.getFeatureLevel();
    const RenderDevice* device = RenderDevice::getInstance();
    const ShaderInputList* inputs = device != nullptr ? device->getShaderInputs(shaderInputId) : nullptr;
    if (inputs != nullptr) {
        for (const auto& [field, location] : *inputs) {
            // A field the format lacks is left out, so its location is never enabled and the
            // shader reads GL's constant value for that attribute.
            if (!format.hasField(field)) {
                ZGE_ASSERT(false, "The vertex format didn't have the following field: " +
                                      std::string(kVertexFieldNames[static_cast<size_t>(field)]) +
                                      " shader: " + vertexProgram->getKey());
                continue;
            }
            InputLayoutGL::Attribute& attribute = layout->attributes[layout->attributeCount++];
            attribute.location = location;
            attribute.field = field;
            attribute.offset = format.getFieldOffset(field);
        }
    }
    if (context.hasDevice()) {
        glGenVertexArrays(1, &layout->vertexArray);
        glBindVertexArray(layout->vertexArray);
        // Only the arrays are enabled here. Formats and buffers follow in the context's
        // _applyVertexSource at the first draw, when the vertex source is known.
        for (uint32_t i = 0; i < layout->attributeCount; ++i) {
            glEnableVertexAttribArray(layout->attributes[i].location);
        }
    }
    // The key holds the input id and not the shader, so shaders with equal input lists find the
    // same layout.
    const InputLayoutKey key{format, shaderInputId};
    auto [it, inserted] = context.inputLayoutCache.insert_or_assign(key, std::move(layout));
    return it->second.get();
}

void zge::ShaderGL::bindInputLayout(RenderContextGL& context, const VertexFormat& format) {
    const InputLayoutKey key{format, shaderInputId};
    // Equal keys skip even the cache lookup. This relies on lastInputLayoutKey changing together
    // with setInputLayout, as at the end of this method.
    if (context.lastInputLayoutKey == key) {
        return;
    }
    auto found = context.inputLayoutCache.find(key);
    InputLayoutGL* layout =
        found != context.inputLayoutCache.end() ? found->second.get() : createInputLayout(context, format);
    context.setInputLayout(layout);
    context.lastInputLayoutKey = key;
}

// Readies the context for draws with this shader and the given vertex format. The layout may
// change while the program stays, so each has its own check.
void zge::ShaderGL::bindShader(RenderContextGL& context, const VertexFormat& format) {
    bindInputLayout(context, format);
    // Both pointers are compared, since two shaders may share one stage and still be different
    // linked programs.
    if (context.lastVertexProgram != vertexProgram || context.lastFragmentProgram != fragmentProgram) {
        context.lastVertexProgram = vertexProgram;
        context.lastFragmentProgram = fragmentProgram;
        context.useProgram(program);
    }
    // The constant buffers are visited at every call, even when the program is unchanged. A mask
    // of 3 leads to two calls, one per stage.
    for (const ConstantBufferBinding& binding : bindings) {
        if ((binding.stageMask & 1u) != 0) {
            binding.container->bindConstantBuffer(context, binding.vertexRegister, 1u);
        }
        if ((binding.stageMask & 2u) != 0) {
            binding.container->bindConstantBuffer(context, binding.fragmentRegister, 2u);
        }
    }
}

// Keys are compared as path followed by prelude, so the same files with another prelude do not
// match. The parts must be joined in this order to equal the stored keys.
bool zge::ShaderGL::isBuiltFrom(const std::string& prelude, const std::string& vertexPath,
                                const std::string& fragmentPath) const {
    return vertexProgram->getKey() == vertexPath + prelude &&
           fragmentProgram->getKey() == fragmentPath + prelude;
}
