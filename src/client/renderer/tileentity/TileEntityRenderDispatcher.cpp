/*
 * Routes each tile entity to the renderer registered under its renderer id and supplies the region
 * that renderer reads. World drawing enters through renderAtCameraOffset, which drops distant
 * entities and makes the position relative to the camera; the display chest enters with a fixed
 * origin. Both end in render, where the region is chosen. cameraOffset is static state, so it must
 * be current before a frame's tile entities are drawn.
 */
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"

#include "client/KubrinClient.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/tileentity/ChestRenderer.h"
#include "client/renderer/tileentity/EnchantingTableRenderer.h"
#include "client/renderer/tileentity/MobSpawnerRenderer.h"
#include "client/renderer/tileentity/SignRenderer.h"
#include "client/renderer/tileentity/SkullTileRenderer.h"
#include "client/renderer/tileentity/TileEntityRenderer.h"
#include "world/entity/player/Player.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <limits>
#include <string>

Vec3 TileEntityRenderDispatcher::cameraOffset;

TileEntityRenderDispatcher& TileEntityRenderDispatcher::getInstance() {
    static TileEntityRenderDispatcher instance;
    return instance;
}

TileEntityRenderDispatcher::TileEntityRenderDispatcher() {
    addRenderer(1, std::make_unique<ChestRenderer>());
    addRenderer(2, std::make_unique<SignRenderer>());
    addRenderer(3, std::make_unique<MobSpawnerRenderer>());
    addRenderer(4, std::make_unique<SkullTileRenderer>());
    addRenderer(5, std::make_unique<EnchantingTableRenderer>());
}

// Defaulted here because the header only forward-declares TileEntityRenderer, and destroying the
// map's unique_ptrs needs the complete type.
TileEntityRenderDispatcher::~TileEntityRenderDispatcher() = default;

TilePos TileEntityRenderDispatcher::displayPosition() {
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    return TilePos(lowest, lowest, lowest);
}

ChestTileEntity& TileEntityRenderDispatcher::getDisplayChest() {
    static ChestTileEntity chest(displayPosition());
    return chest;
}

// The empty material makes renderModel keep the model's own. This still goes through render, so
// without a region nothing is drawn, although the chest has no tile in one.
void TileEntityRenderDispatcher::renderDisplayChest() {
    static const MaterialPtr none;
    render(getDisplayChest(), Vec3(0.0f, 0.0f, 0.0f), 0.0f, none);
}

TileEntityRenderer* TileEntityRenderDispatcher::getRenderer(int32_t rendererId) const {
    const auto found = renderers.find(rendererId);
    return found != renderers.end() ? found->second.get() : nullptr;
}

// The renderer must not be null, as it is dereferenced at once. Its back pointer is what
// bindTexture later uses to reach the texture manager.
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
    // The dispatcher's own region serves when there is no client or no local player yet. Once a
    // player exists its region wins even if null, and then nothing is drawn.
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
    // The limit itself is excluded: an entity exactly 64 away has a squared distance of 4096 and
    // is skipped.
    if (tileEntity.distanceToSqr(cameraOffset) >= kMaxDistanceSq) {
        return;
    }
    // A tile at x 10 with the camera at 7.5 is drawn at 2.5.
    const TilePos& p = tileEntity.pos;
    render(tileEntity,
           Vec3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)) - cameraOffset,
           partialTicks, material);
}

// Only renderers registered at this moment are told; one added later hears of the next level set.
void TileEntityRenderDispatcher::setLevel(Level* newLevel) {
    level = newLevel;
    for (auto& [id, renderer] : renderers) {
        renderer->onNewLevel(newLevel);
    }
}
