#pragma once

#include "Core/Math/TilePos.h"
#include "client/gui/screens/Screen.h"
#include "world/level/TileSourceListener.h"

#include <cstdint>
#include <memory>
#include <string>

class ImageButton;
class SignTileEntity;
class TileEntity;
class TileSource;

// The editor of a sign's four lines of at most 15 code points: the board
// drawn large with the lines on it and the edited one marked, typed text
// into that line, and the sign's update packet sent when editing ends. As a
// listener of the local player's tile source it notices the sign's removal
// and then closes without sending.
class TextEditScreen : public Screen, public TileSourceListener {
public:
    using Screen::init;
    using Screen::render;

    static constexpr uint32_t kMaxCodePoints = 15;

    explicit TextEditScreen(TileEntity& sign);
    ~TextEditScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void handleTextChar(const std::string& text, bool provisional) override;
    // The platform text box's text as the current line, cut to 15 code
    // points as typed text is.
    void setTextboxText(const std::string& text) override;
    void setKeyboardHeight(int32_t keyboardHeight) override;
    // Press or release: the update goes out and the editor closes.
    bool handleBack(bool isDown) override;
    void buttonClicked(Button* button) override;
    void onTileEntityRemoved(TileSource& source, std::unique_ptr<TileEntity>& tileEntity) override;

    // The sign still at the position, or null.
    SignTileEntity* _findSign() const;
    // The line as drawn: marked while selected and shorter than 14.
    static std::string _shownLine(const std::string& line, bool selected);

    TileEntity& sign;
    TilePos position;
    int32_t currentLine = 0;
    std::unique_ptr<ImageButton> doneButton;
    std::unique_ptr<TileEntity> removedSign;
    int32_t keyboardPixels = 0;

private:
    TileSource* _region() const;
    void _showLine();

    TileSource* listened = nullptr;
};
