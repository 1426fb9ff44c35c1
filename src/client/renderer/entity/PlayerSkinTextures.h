#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class ClientSkinInfoData;
class Player;
class TextureManager;
class TextureResource;

// The skin textures of the players the client draws, one per player, made
// from the skin bytes and model flag each player carries (the local player's
// from the chosen skin, the others' as the network brought them) and made
// again when those change. Frame thread only: uploads need its render device.
class PlayerSkinTextures {
public:
    // Frames a texture stays without being asked for.
    static constexpr uint32_t kUnusedFrames = 600;

    // Without a texture manager the textures are not registered anywhere.
    explicit PlayerSkinTextures(TextureManager* textures);
    ~PlayerSkinTextures();
    PlayerSkinTextures(const PlayerSkinTextures&) = delete;
    PlayerSkinTextures& operator=(const PlayerSkinTextures&) = delete;

    // The texture of the player's skin; null while the player has no skin
    // that makes a whole 64 x 64 picture.
    const TextureResource* textureFor(const Player& player);
    // Forgets the players not asked for over the last kUnusedFrames frames.
    void nextFrame();
    void clear();

    size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::unique_ptr<ClientSkinInfoData> skin;
        // What the texture was made from.
        std::string bytes;
        uint8_t slimFlag = 0;
        uint32_t lastFrame = 0;
    };

    TextureManager* textures;
    // By the player's unique id.
    std::unordered_map<int64_t, Entry> entries;
    uint32_t frame = 0;
};
