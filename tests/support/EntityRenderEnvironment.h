#pragma once

#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "support/ChunkNeighborhood.h"
#include "support/GuiTestEnvironment.h"

#include <memory>

// Entity drawing over the headless GL context: the registered tiles, a
// 3 by 3 chunk world of air, the common material group and a dispatcher
// (without a client) binding through the environment's texture manager.
// Header-only.
class EntityRenderEnvironment : public GuiTestEnvironment {
protected:
    void SetUp() override {
        // First: the registry's own platform is gone when it returns.
        ChunkNeighborhood::registerAll();
        GuiTestEnvironment::SetUp();
        RenderMaterialGroup::common.loadList("materials/common.json");
        world = std::make_unique<ChunkNeighborhood>();
        dispatcher = std::make_unique<EntityRenderDispatcher>(nullptr);
        dispatcher->textureManager = textures.get();
    }

    void TearDown() override {
        dispatcher.reset();
        world.reset();
        RenderMaterialGroup::common.onAppSuspended();
        GuiTestEnvironment::TearDown();
    }

    std::unique_ptr<ChunkNeighborhood> world;
    std::unique_ptr<EntityRenderDispatcher> dispatcher;
};
