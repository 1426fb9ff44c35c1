#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"

#include "client/KubrinClient.h"
#include "client/renderer/tileentity/TileEntityRenderer.h"
#include "world/entity/player/Player.h"
#include "world/level/tile/entity/TileEntity.h"

#include <string>

Vec3 TileEntityRenderDispatcher::cameraOffset;

TileEntityRenderDispatcher& TileEntityRenderDispatcher::getInstance() {
    static TileEntityRenderDispatcher instance;
    return instance;
}

TileEntityRenderDispatcher::TileEntityRenderDispatcher() = default;
TileEntityRenderDispatcher::~TileEntityRenderDispatcher() = default;

void TileEntityRenderDispatcher::addRenderer(int32_t rendererId,
                                             std::unique_ptr<TileEntityRenderer> renderer) {
    renderer->dispatcher = this;
    renderers[rendererId] = std::move(renderer);
}

void TileEntityRenderDispatcher::render(TileEntity& tileEntity, const Vec3& position, float partialTicks,
                                        const MaterialPtr& material) {
    const auto found = renderers.find(tileEntity.rendererId);
    if (found == renderers.end()) {
        return;
    }
    TileSource* source = region;
    if (client != nullptr && client->getLocalPlayer() != nullptr) {
        source = client->getLocalPlayer()->region;
    }
    if (source != nullptr) {
        found->second->render(*source, tileEntity, position, partialTicks, material, std::string());
    }
}

void TileEntityRenderDispatcher::renderAtCameraOffset(TileEntity& tileEntity, float partialTicks,
                                                      const MaterialPtr& material) {
    if (tileEntity.distanceToSqr(cameraOffset) >= kMaxDistanceSq) {
        return;
    }
    const TilePos& p = tileEntity.pos;
    render(tileEntity,
           Vec3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)) - cameraOffset,
           partialTicks, material);
}

void TileEntityRenderDispatcher::setLevel(Level* newLevel) {
    level = newLevel;
    for (auto& [id, renderer] : renderers) {
        renderer->onNewLevel(newLevel);
    }
}
