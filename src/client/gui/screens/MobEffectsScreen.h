#pragma once

#include "client/gui/components/ScrollingPane.h"
#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <memory>
#include <vector>

class ActiveMobEffect;
class Font;
class ImageWithBackground;
class NinePatchLayer;

// The scrolling list of the local player's displayed effects: one 120 by
// 32 item each with the effect's icon, its name with the potency and the
// time left, clipped to the pane.
class MobEffectsPane : public ScrollingPane {
public:
    MobEffectsPane(KubrinClient& client, Font& font, const IntRect& area);

    void renderBatch(std::vector<GridItem>& items, float value, float scrollX, float scrollY) override;
    void renderItem(GridItem& item, float value) override;

private:
    KubrinClient& client;
    Font& font;
};

// The list of the local player's active effects beside a close button (on
// the panel's left, or its right with "options.lefthanded"; none with a
// game pad). Stick directions scroll the list.
class MobEffectsScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    MobEffectsScreen();
    ~MobEffectsScreen() override;

    // Among the first 24 entries of the player's list, those present whose
    // effect has an icon and whose time is not up, in list order.
    static std::vector<const ActiveMobEffect*> displayedEffects(const KubrinClient& client);

    void init() override;
    void setupPositions() override;
    void tick() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void buttonClicked(Button* button) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    // The release closes the screen; neither counts as handled, so the
    // client goes on with its own back handling.
    bool handleBack(bool isDown) override;
    void backReleased() override;

    int32_t closeSize = 24;
    int32_t sizeMargin = 2;
    std::unique_ptr<ImageWithBackground> closeButton;
    std::unique_ptr<NinePatchLayer> panelBackground;
    std::unique_ptr<NinePatchLayer> closeBackground;
    int32_t panelX = 0;
    int32_t panelY = 0;
    int32_t panelWidth = 0;
    int32_t panelHeight = 0;
    std::unique_ptr<MobEffectsPane> pane;

private:
    bool _leftHanded() const;
};
