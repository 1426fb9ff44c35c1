#pragma once

#include <cstdint>
#include <string>

struct TextureData;

// A player's skin: its 64 x 64 RGBA picture and whether it uses the model
// with slim arms. The host keeps the bytes only (ServerSkinInfoData); the
// client's kind also holds a texture of them for the player renderers.
class SkinInfoData {
public:
    static constexpr size_t kClassicBytes = 64 * 32 * 4;
    static constexpr size_t kFullBytes = 64 * 64 * 4;

    explicit SkinInfoData(int32_t slim) : slim(slim) {}
    virtual ~SkinInfoData() = default;

    virtual void setSkin(int32_t slimFlag, const std::string& bytes) = 0;
    // The skin's texture, or null where there is none.
    virtual const TextureData* getTexture() const { return nullptr; }
    virtual const uint8_t* getData() const = 0;
    virtual int32_t getDataSize() const = 0;
    virtual bool hasSkin() const = 0;

    // Brings skin bytes to the 64 x 64 layout in place: a 64 x 32 picture
    // gains a lower half whose left arm and leg mirror the right ones; a
    // 64 x 64 picture stays as it is; bytes of any other size are emptied.
    static void convertSkinData(std::string& bytes);

    int32_t slim;
};

// The host's skin record: the model flag and the bytes as the player's login
// brought them.
class ServerSkinInfoData : public SkinInfoData {
public:
    explicit ServerSkinInfoData(int32_t slim) : SkinInfoData(slim) {}

    void setSkin(int32_t slimFlag, const std::string& bytes) override {
        slim = slimFlag;
        skin = bytes;
    }
    const uint8_t* getData() const override { return reinterpret_cast<const uint8_t*>(skin.data()); }
    int32_t getDataSize() const override { return static_cast<int32_t>(skin.size()); }
    bool hasSkin() const override { return !skin.empty(); }

    std::string skin;
};
