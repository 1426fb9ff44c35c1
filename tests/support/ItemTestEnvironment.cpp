/*
 * Fills the registries items depend on, gives the items their texture atlas, then runs the item
 * registry.
 */
#include "support/ItemTestEnvironment.h"

#include "Core/Resources/TextureAtlas.h"
#include "support/TestAppPlatform.h"
#include "support/TileTestEnvironment.h"
#include "world/effect/MobEffect.h"
#include "world/item/Item.h"
#include "world/item/alchemy/Potion.h"

#include <gtest/gtest.h>

#include <memory>

namespace ItemTestEnvironment {

void registerItems() {
    TileTestEnvironment::registerTiles();
    MobEffect::initEffects();
    Potion::initPotions();
    // The atlas is kept in a static, so later calls skip the loading.
    if (Item::_textureAtlas == nullptr) {
        const TestAppPlatform platform;
        auto atlas = std::make_shared<TextureAtlas>("images/items.meta", 1);
        // Without its meta file the items are not registered at all.
        if (!atlas->loadMetaFile(platform)) {
            TileTestEnvironment::missingPicture("images/items.meta", platform.assetRoot);
            return;
        }
        Item::setTextureAtlas(atlas);
    }
    Item::initItems();
}

} // namespace ItemTestEnvironment
