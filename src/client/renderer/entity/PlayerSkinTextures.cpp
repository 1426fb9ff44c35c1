/*
 * Keeps a skin texture per player id, remade when the player's bytes or flag differ from those it
 * was built from. textureFor marks the entry as used, and nextFrame, which counts the frames,
 * drops stale ones.
 */
#include "client/renderer/entity/PlayerSkinTextures.h"

#include "client/ClientSkinInfoData.h"
#include "world/entity/player/Player.h"

PlayerSkinTextures::PlayerSkinTextures(TextureManager* textures) : textures(textures) {}

PlayerSkinTextures::~PlayerSkinTextures() = default;

const TextureResource* PlayerSkinTextures::textureFor(const Player& player) {
    auto [it, added] = entries.try_emplace(player.uniqueId);
    Entry& entry = it->second;
    entry.lastFrame = frame;
    if (added || entry.slimFlag != player.skinFlag || entry.bytes != player.skin) {
        // Another player may have taken a departed one's id: start afresh
        // so that an unusable skin does not leave the old picture.
        entry.skin = std::make_unique<ClientSkinInfoData>(player.skinFlag, textures);
        entry.skin->setSkin(player.skinFlag, player.skin);
        // Stored even when the skin proves unusable, so the same bytes are not tried again on each
        // call.
        entry.bytes = player.skin;
        entry.slimFlag = player.skinFlag;
    }
    return entry.skin->hasSkin() ? &entry.skin->getTextureResource() : nullptr;
}

void PlayerSkinTextures::nextFrame() {
    ++frame;
    // Unsigned subtraction stays right when the counter wraps. An entry last used at frame 100
    // goes at frame 701.
    std::erase_if(entries,
                  [this](const auto& item) { return frame - item.second.lastFrame > kUnusedFrames; });
}

void PlayerSkinTextures::clear() {
    entries.clear();
}
