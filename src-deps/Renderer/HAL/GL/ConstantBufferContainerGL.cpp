/*
 * Keeps a GL uniform buffer in step with the shadow copy held by the base class.
 * createConstantBuffer comes first; after that, sync uploads the whole shadow when a constant has
 * changed, and bindConstantBuffer attaches the buffer to a slot. The begin and end pair is the
 * other way in, handing out mapped memory for the caller to fill. The flags `created` and `mapped`
 * enforce this order, with or without a device.
 */
#include "Renderer/HAL/GL/ConstantBufferContainerGL.h"

#include "Renderer/Assert.h"
#include "Renderer/HAL/GL/GLCheck.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/RenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>

zge::ConstantBufferContainerGL::~ConstantBufferContainerGL() {
    if (buffer != 0 && RenderDevice::isGLAvailable()) {
        glDeleteBuffers(1, &buffer);
    }
}

void zge::ConstantBufferContainerGL::createConstantBuffer(RenderContextGL& context) {
    ZGE_ASSERT(!created, "Don't reallocate constant buffers, this is probably unintended");
    if (context.hasDevice()) {
        // On a repeated call the old buffer object is deleted first, as its name would otherwise
        // be overwritten and the object leaked.
        if (buffer != 0) {
            glDeleteBuffers(1, &buffer);
            buffer = 0;
        }
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        // Starts as the shadow copy, so that constants never written read as
        // the shadow says.
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(shadow.size()), shadow.data(),
                     GL_DYNAMIC_DRAW);
        // The size is read back once, so later updates compare the shadow with what the driver
        // reports and not with what was requested. The clamp matters because a negative value cast
        // to size_t would look like a huge capacity.
        GLint size = 0;
        glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_SIZE, &size);
        capacity = static_cast<size_t>(std::max(size, 0));
        checkGLError("createConstantBuffer");
    }
    created = true;
}

uint8_t* zge::ConstantBufferContainerGL::beginConstantBufferUpdate(RenderContextGL& context) {
    if (!created) {
        ZGE_ASSERT(false,
                   "You're trying to begin a constant buffer update without creating it, or you already "
                   "destroyed it. Create a new constant buffer to fix this");
        return nullptr;
    }
    // Set before the checks below, so a null result from here on still counts as an open update
    // and must be closed with endConstantBufferUpdate. sync relies on this when it tests `mapped`.
    mapped = true;
    if (!context.hasDevice() || shadow.empty()) {
        return nullptr;
    }
    // The size allocated at creation: asking the driver costs a call on
    // every upload.
    if (capacity < shadow.size()) {
        ZGE_ASSERT(false,
                   "You tried to map a constant buffer that is too small for the object you're about to "
                   "update");
        return nullptr;
    }
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    // Invalidating drops the old contents, so the caller has to write all shadow.size() bytes, not
    // just those that changed.
    auto* address =
        static_cast<uint8_t*>(glMapBufferRange(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(shadow.size()),
                                               GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    if (address == nullptr) {
        checkGLError("beginConstantBufferUpdate");
    }
    return address;
}

void zge::ConstantBufferContainerGL::endConstantBufferUpdate(RenderContextGL& context) {
    if (!mapped) {
        ZGE_ASSERT(false, "You tried to unmap a buffer even though it wasn't mapped");
        return;
    }
    // Cleared ahead of the GL call, so a second end without a new begin raises.
    mapped = false;
    if (context.hasDevice() && !shadow.empty()) {
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        glUnmapBuffer(GL_UNIFORM_BUFFER);
    }
}

void zge::ConstantBufferContainerGL::sync(RenderContextGL& context) {
    // With no constant changed, neither GL nor the upload count is touched, which makes repeated
    // calls cheap.
    if (!isDirty()) {
        return;
    }
    if (created && context.hasDevice() && !shadow.empty() && capacity >= shadow.size()) {
        // One call that copies the few bytes, where a map and an unmap take
        // two; draws already queued keep what they read.
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(shadow.size()), shadow.data());
    } else if (beginConstantBufferUpdate(context) != nullptr || mapped) {
        // Nothing to upload into: the update raises what is wrong.
        endConstantBufferUpdate(context);
    }
    // Reached without a device too, so this counts the syncs that found something dirty rather
    // than GL calls.
    ++uploads;
    clearDirty();
}

void zge::ConstantBufferContainerGL::bindConstantBuffer(RenderContextGL& context, uint32_t slot,
                                                        uint32_t stageMask) const {
    // A slot outside the context's tables is ignored without an assertion; it would index past
    // both arrays.
    if (slot >= static_cast<uint32_t>(RenderContextGL::kConstantBufferSlots)) {
        return;
    }
    bool bind = false;
    // Each stage has its own record of what the slot holds. With a mask of 3 and only the fragment
    // record differing, that record is updated and a single GL bind follows; with both equal, none
    // does.
    if ((stageMask & kVertexStage) != 0 && context.vertexConstantBuffers[slot] != buffer) {
        context.vertexConstantBuffers[slot] = buffer;
        bind = true;
    }
    if ((stageMask & kFragmentStage) != 0 && context.fragmentConstantBuffers[slot] != buffer) {
        context.fragmentConstantBuffers[slot] = buffer;
        bind = true;
    }
    // One GL binding point serves both stages.
    if (bind && context.hasDevice()) {
        glBindBufferBase(GL_UNIFORM_BUFFER, slot, buffer);
    }
}
