#pragma once

#include "client/gui/components/PackedScrollContainer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SkinRepository;
class SkinsButton;
class TextureManager;
struct SkinPack;

// The skin picker of the options screens: the standard skins and the custom
// skin (or every skin of one pack) as a grid of turning models, chosen with
// the pointer or moved through with the game pad, wrapping at the edges.
// Choosing the custom skin while it has no valid picture, or choosing it
// again, opens the platform's image picker; a picked picture leads to the
// custom skin type screen.
//
// Frame thread only.
class SkinsPaneStandard : public PackedScrollContainer {
public:
    // Directions of focus moves.
    enum Direction : int32_t {
        Up = 1,
        Down = 2,
        Left = 3,
        Right = 4
    };

    // In game the pane holds no entries and ignores all input. With a pack
    // it lists that pack's skins, else the standard and custom entries and
    // one entry per listed pack, which opens the skin pack screen (told to
    // return to the skin options screen when `fromSkinOptions`).
    SkinsPaneStandard(SkinRepository& skins, TextureManager* textures, bool inGame, KubrinClient& client,
                      std::string title, bool fromSkinOptions, const SkinPack* pack = nullptr);
    ~SkinsPaneStandard() override;

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void setupPositions() override;
    void pointerPressed(KubrinClient& client, int32_t x, int32_t y) override;
    void pointerReleased(KubrinClient& client, int32_t x, int32_t y) override;
    void handleButtonPress(KubrinClient& client, uint16_t buttonId) override;
    bool handleNavigation(int32_t stick, int32_t direction) override;

    void select(KubrinClient& client, SkinsButton& entry);
    // What the skin type screen is handed after a pick.
    void setTitle(std::string value) { title = std::move(value); }
    const std::string& getTitle() const { return title; }
    void moveFocus(int32_t direction);

    const std::vector<std::shared_ptr<SkinsButton>>& getEntries() const { return entries; }
    SkinsButton* getFocusedEntry() const { return focusedEntry; }
    // The grid cell of an entry: (row, column); (-1, -1) when not laid out.
    std::pair<int32_t, int32_t> cellOf(const SkinsButton& entry) const;

private:
    static int32_t _key(int32_t row, int32_t column) { return (row << 16) | column; }
    SkinsButton* _at(int32_t row, int32_t column) const;
    void _setFocus(SkinsButton* entry);

    SkinRepository& skins;
    KubrinClient& owner;
    std::string title;
    bool inGame;
    bool fromSkinOptions;
    std::vector<std::shared_ptr<SkinsButton>> entries;
    // The entries that stand for a listed pack.
    std::map<const SkinsButton*, const SkinPack*> packEntries;
    SkinsButton* focusedEntry = nullptr;
    std::shared_ptr<SkinsButton> pressedEntry;
    float pressX = 0.0f;
    float pressY = 0.0f;
    std::map<int32_t, SkinsButton*> grid;
    int32_t focusRow = 0;
    int32_t focusColumn = 0;
    int32_t lastRow = 0;
    int32_t lastColumn = 0;
    int32_t laidOutWidth = -1;
    int32_t laidOutHeight = -1;
};
