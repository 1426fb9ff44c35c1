#pragma once

#include "client/gui/GuiElement.h"

#include <memory>
#include <string>

class ClientSkinInfoData;
class PlayerModel;
class TextureManager;
struct Skin;

// One entry of the skin picker: a small player model in the skin, turning
// gently (or walking while the entry is active), with the skin's name under
// it. 48 x 65 units.
//
// Frame thread only.
class SkinsButton : public GuiElement {
public:
    static constexpr int32_t kWidth = 48;
    static constexpr int32_t kHeight = 65;

    // `focusSlot` points at the pane's focused entry. With `showModel` the
    // skin's picture is loaded through the texture manager.
    SkinsButton(const Skin& skin, SkinsButton* const* focusSlot, TextureManager* textures, bool showModel,
                bool flag, bool customEntry);
    ~SkinsButton() override;

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;

    // With GamePad input the focused entry; otherwise the selected skin's.
    bool isActive(const KubrinClient& client) const;
    // What the label reads now.
    std::string labelText(const KubrinClient& client) const;

    const Skin& getSkin() const { return *skin; }
    bool showsModel() const { return showModel; }
    bool isCustomEntry() const { return customEntry; }

private:
    void _renderModel(KubrinClient& client, bool active, float tilt);

    std::string label;
    std::unique_ptr<PlayerModel> model;
    std::unique_ptr<ClientSkinInfoData> skinData;
    const Skin* skin;
    SkinsButton* const* focusSlot;
    bool showModel;
    bool customEntry;
    double startTime;
    float walkTime;
    double lastTime;
};
