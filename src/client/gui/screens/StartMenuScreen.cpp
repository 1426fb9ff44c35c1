/*
 * Draws the main menu with its title, pulsing splash text and four buttons, and sends clicks on to
 * the screen chooser. init creates the buttons and needs a client. setupPositions then computes
 * the title rectangle, from which render also places the splash text. tick and render both set
 * whether the text buttons are active, so their order matters. The splash choice is static and so
 * shared by all instances of the screen.
 */
#include "client/gui/screens/StartMenuScreen.h"

#include "Core/Resources/I18n.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/controls/renderers/SplashTexts.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/renderer/texture/TextureManager.h"
#include "util/Random.h"
#include "util/Util.h"

#include <algorithm>
#include <cmath>

namespace Touch {

namespace {

// Without textures the button is made without a background. The button's own setupPositions runs
// last, once its image and size are known.
std::unique_ptr<ImageWithBackground> makeIcon(KubrinClient& client, int32_t id, const IntRect& image) {
    auto button = std::make_unique<ImageWithBackground>(id, "");
    if (client.getTextures() != nullptr) {
        button->setBackground(*client.getTextures(), 32, 32, IntRect{112, 0, 8, 67}, IntRect{120, 0, 8, 67},
                              "gui/spritesheet.png");
    }
    ImageDef def;
    def.textureName = "gui/touchgui.png";
    def.width = 22.0f;
    def.height = 21.0f;
    def.source = image;
    def.hasSource = true;
    button->setImageDef(def, false);
    button->width = 32;
    button->height = 32;
    button->setupPositions();
    return button;
}

} // namespace

// -1 means that no text has been picked yet. Once render has picked one, later menus show the same
// text.
int32_t StartMenuScreen::splashIndex = -1;

StartMenuScreen::StartMenuScreen() = default;

StartMenuScreen::~StartMenuScreen() = default;

void StartMenuScreen::_pickSplash(double nowSeconds) {
    // The seed is the time in milliseconds, so 2.5 seconds gives 2500. Going through a 64-bit
    // integer keeps the low 32 bits of a large time; converting a double straight to a type too
    // small for it is undefined.
    Random random(static_cast<uint32_t>(static_cast<int32_t>(static_cast<int64_t>(nowSeconds * 1000.0))));
    uint32_t count = 0;
    while (kSplashTexts[count] != nullptr) {
        ++count;
    }
    // An empty table gives index 0, which avoids a division by zero and also stops render from
    // picking again each frame.
    splashIndex = count == 0 ? 0 : static_cast<int32_t>(random._genRandInt32() % count);
}

// Walks the table up to its null end instead of indexing it, so an index past the end gives an
// empty string.
std::string StartMenuScreen::splashText() {
    if (splashIndex < 0) {
        return {};
    }
    for (int32_t i = 0; kSplashTexts[i] != nullptr; ++i) {
        if (i == splashIndex) {
            return kSplashTexts[i];
        }
    }
    return {};
}

void StartMenuScreen::init() {
    playButton = std::make_unique<TButton>(2, "menu.play", client);
    hostedButton = std::make_unique<TButton>(3, "menu.playOnTarrow", client);
    optionsButton = makeIcon(*client, 4, IntRect{218, 0, 22, 21});
    languageButton = makeIcon(*client, 5, IntRect{222, 21, 22, 21});
    buttons = {playButton.get(), hostedButton.get(), optionsButton.get(), languageButton.get()};
    // Tab order follows the screen, where the language icon is left of the options icon. The
    // hosted button is not part of it.
    tabButtons = {playButton.get(), languageButton.get(), optionsButton.get()};
    copyright = I18n::get("menu.copyright");
    version = Util::getGameVersionStringAlpha();
    // A press still held when the menu opened clicks nothing before a tick.
    playButton->active = false;
    hostedButton->active = false;
}

void StartMenuScreen::setupPositions() {
    if (playButton == nullptr) {
        return;
    }
    TextureManager* textures = client != nullptr ? client->getTextures() : nullptr;
    if (textures != nullptr) {
        const TextureData& title = textures->getTextureData("gui/title.png");
        (void)textures->bindTexture("gui/title.png");
        // Guards the division by the title width below. If it fails, the title rectangle keeps its
        // earlier values.
        if (title.width > 0 && title.height > 0) {
            // The title is never wider than the screen and keeps its proportions: a 256 by 64
            // picture on a width of 200 becomes 200 by 50 at x 0, and on a width of 400 it stays
            // 256 by 64 at x 72.
            const float half =
                std::min(static_cast<float>(title.width) * 0.5f, static_cast<float>(width) * 0.5f);
            titleRect.x = static_cast<int32_t>(static_cast<float>(width / 2) - half);
            titleRect.y = 12;
            titleRect.width = static_cast<int32_t>(half * 2.0f);
            titleRect.height = static_cast<int32_t>(half * 2.0f / static_cast<float>(title.width) *
                                                    static_cast<float>(title.height));
        }
    }
    _placeTextButtons();
    for (ImageWithBackground* icon : {optionsButton.get(), languageButton.get()}) {
        icon->width = 28;
        icon->height = 28;
    }
    // Placed from the right edge with a margin of 2 and a gap of 3: at a width of 320 the options
    // icon is at 290 and the language icon at 259.
    optionsButton->x = width - 28 - 2;
    optionsButton->y = height - 28 - 2;
    languageButton->x = optionsButton->x - 28 - 3;
    languageButton->y = optionsButton->y;
}

// Also called by render, so size and place are set anew each frame. At a height of 240 the buttons
// start at 130 and 170, which leaves 10 between them.
void StartMenuScreen::_placeTextButtons() {
    for (TButton* button : {playButton.get(), hostedButton.get()}) {
        button->width = 100;
        button->height = 30;
        button->x = width / 2 - 50;
    }
    playButton->y = height / 2 + 10;
    hostedButton->y = height / 2 + 50;
}

void StartMenuScreen::tick() {
    Screen::tick();
    if (playButton != nullptr) {
        playButton->active = true;
        hostedButton->active = true;
    }
}

void StartMenuScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (playButton == nullptr || client == nullptr) {
        return;
    }
    // Takes back what tick set, so the hosted button is inactive while Screen::render runs below.
    hostedButton->active = false;
    _placeTextButtons();
    renderMenuBackground(partialTicks);
    if (TextureManager* textures = client->getTextures()) {
        if (textures->bindTexture("gui/title.png")) {
            zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
            blitRect(titleRect);
        }
    }
    if (font != nullptr) {
        const auto hintY = static_cast<int32_t>(static_cast<float>(height) * 0.825f);
        if (controllerButtonRenderer != nullptr) {
            controllerButtonRenderer->renderButtonHint(
                static_cast<int32_t>(static_cast<float>(width) * 0.48f) - font->width("Select"), hintY, 0,
                "Select");
            controllerButtonRenderer->renderButtonHint(
                static_cast<int32_t>(static_cast<float>(width) * 0.5f) + 10, hintY, 1, "Back");
        }
        font->drawShadow(copyright, 1.0f, static_cast<float>(height - 10), Color::WHITE);
        font->drawShadow(version, 1.0f, static_cast<float>(height - 20), Color::WHITE);
        // Picked on the first drawn frame with a font, using the client's time as the seed.
        if (splashIndex == -1) {
            _pickSplash(client->getTimeS());
        }
        splashTime += client->getFrameDuration();
        // The fourth power keeps the wave between 0 and 1, so the scale runs from 1.3 to 1.36. It
        // peaks about 2.3 times per unit of splashTime, with short peaks and longer rests.
        const double wave = std::pow(std::sin(splashTime * 3.14 * 2.3), 4.0);
        const auto scale = static_cast<float>(1.3 + 0.06 * wave);
        font->drawTransformed(splashText(), static_cast<float>(titleRect.x + titleRect.width) * 0.71f,
                              static_cast<float>(titleRect.y + titleRect.height - 15),
                              Color(1.0f, 1.0f, 0.0f, 1.0f), -20.0f, scale, true,
                              static_cast<float>(width) * 0.3125f);
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

void StartMenuScreen::buttonClicked(Button* button) {
    ScreenChooser* chooser = client != nullptr ? client->getScreenChooser() : nullptr;
    // Without a chooser a click has no effect. The null test also keeps a null button from
    // matching a member that init has not filled yet.
    if (button == nullptr || chooser == nullptr) {
        return;
    }
    if (button == playButton.get()) {
        chooser->showPlayScreen(false);
    } else if (button == hostedButton.get()) {
        chooser->showHostedServerPlayScreen();
    } else if (button == optionsButton.get()) {
        chooser->showOptionsScreen(0, 0, "");
    } else if (button == languageButton.get()) {
        chooser->showLanguageScreen();
    }
}

void StartMenuScreen::directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) {
    Screen::directionChanged(stick, direction, msSinceLastChange);
    // 4 steps forward and 3 steps back through tabButtons; other directions get only the base
    // class handling. The selection is refreshed after each step.
    if (direction == 4) {
        _selectNextTab();
        updateTabSelection();
    } else if (direction == 3) {
        _selectPreviousTab();
        updateTabSelection();
    }
}

bool StartMenuScreen::handleBack(bool isDown) {
    return _backOnRelease(isDown);
}

// Going back from this menu ends the client instead of opening another screen.
void StartMenuScreen::backReleased() {
    if (client != nullptr) {
        client->quit();
    }
}

} // namespace Touch
