#pragma once

#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "client/renderer/tileentity/TileEntityRenderer.h"

#include <cstdint>
#include <memory>
#include <utility>

// Puts a renderer (a recording double) in the shared dispatcher under an id
// and gives the one it replaced back when it goes. Header-only.
class ScopedTileEntityRenderer {
public:
    ScopedTileEntityRenderer(int32_t rendererId, std::unique_ptr<TileEntityRenderer> renderer)
        : id(rendererId) {
        TileEntityRenderDispatcher& dispatcher = TileEntityRenderDispatcher::getInstance();
        const auto found = dispatcher.renderers.find(id);
        if (found != dispatcher.renderers.end()) {
            saved = std::move(found->second);
        }
        dispatcher.addRenderer(id, std::move(renderer));
    }
    ~ScopedTileEntityRenderer() {
        TileEntityRenderDispatcher& dispatcher = TileEntityRenderDispatcher::getInstance();
        if (saved != nullptr) {
            dispatcher.renderers[id] = std::move(saved);
        } else {
            dispatcher.renderers.erase(id);
        }
    }
    ScopedTileEntityRenderer(const ScopedTileEntityRenderer&) = delete;
    ScopedTileEntityRenderer& operator=(const ScopedTileEntityRenderer&) = delete;

private:
    int32_t id;
    std::unique_ptr<TileEntityRenderer> saved;
};
