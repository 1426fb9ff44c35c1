#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A player's skin as the game keeps it. The host makes one per joining
// player through the game object's SkinInfoFactory; the client has a kind of
// its own that also holds its player's picture.
class SkinInfoData {
public:
    virtual ~SkinInfoData() = default;
};

// The host's skin record: the byte it was made with (the model flag) and the
// skin's bytes, empty until the player's login brings them.
class ServerSkinInfoData : public SkinInfoData {
public:
    explicit ServerSkinInfoData(uint8_t value) : value(value) {}

    uint8_t value;
    std::string skin;
};

// Makes the skin records of new players. The game object is one.
class SkinInfoFactory {
public:
    virtual ~SkinInfoFactory() = default;
    virtual std::unique_ptr<SkinInfoData> createSkinInfoData(uint8_t value) = 0;
};
