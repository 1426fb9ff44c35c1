#pragma once

#include "client/gui/IntRect.h"
#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <memory>
#include <string>

class ImageWithBackground;

namespace Touch {

class TButton;

// The classic start menu: the title scaled to the screen, a splash text
// chosen once per run, the play and hosted-server buttons (the latter
// greyed out after every render and never focused), the options and
// language icons in the bottom-right corner, the copyright and the version.
class StartMenuScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    StartMenuScreen();
    ~StartMenuScreen() override;

    // A Random seeded with the clock in milliseconds picks the splash text
    // of the run: its first output modulo the table's length (0 for an
    // empty table).
    static void _pickSplash(double nowSeconds);
    // The splash text chosen; empty while none is.
    static std::string splashText();

    void init() override;
    void setupPositions() override;
    void tick() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void buttonClicked(Button* button) override;
    // Besides the screen's own: left and right move both focus indices.
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    // The release quits the application.
    bool handleBack(bool isDown) override;
    void backReleased() override;

    // -1 until the first render of the run picks one.
    static int32_t splashIndex;

    std::unique_ptr<TButton> playButton;
    std::unique_ptr<TButton> hostedButton;
    std::unique_ptr<ImageWithBackground> optionsButton;
    std::unique_ptr<ImageWithBackground> languageButton;
    std::string copyright;
    std::string version;
    IntRect titleRect{0, 0, 1, 1};
    double splashTime = 0.0;

private:
    void _placeTextButtons();
};

} // namespace Touch
