#pragma once

#include <cstdint>
#include <string>

// One skin the player may wear.
struct SkinRecord {
    std::string id;
    std::string nameKey;
    // The image, below the package's image folder.
    std::string texturePath;
    // 1 is slim arms.
    int32_t armType = 0;
    // 0 custom, 1 standard.
    int32_t kind = 1;
};

// Stand-in for the client's skin repository until the client core is built:
// the selected skin only, a standard one at first.
class SkinRepository {
public:
    static constexpr int32_t kSlimArms = 1;

    const SkinRecord& getSelectedSkin() const { return selected; }
    void setSelectedSkin(SkinRecord skin) { selected = std::move(skin); }

private:
    SkinRecord selected{"Standard_Rowan", "skin.name.rowan", "mob/rowan.png", 0, 1};
};
