#pragma once

#include "Audio/SoundSystem.h"
#include "Core/Resources/I18n.h"
#include "client/ClientFactory.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/screens/Screen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/ScreenInputState.h"
#include "client/input/KubrinInputHandler.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/sound/SoundEngine.h"
#include "support/GuiTestEnvironment.h"
#include "support/StartSignIn.h"
#include "support/TempFolder.h"
#include "world/level/LevelSettings.h"
#include "world/level/tile/Tile.h"

#include <epoxy/gl.h>
#include <png.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A screen chooser that writes down what it was asked to open.
class RecordingScreenChooser : public ScreenChooser {
public:
    using ScreenChooser::ScreenChooser;

    void showDisconnectionScreen(const std::string& messageKey) override {
        shown.push_back("disconnection " + messageKey);
    }
    void showEditWorldScreen(const WorldSummary& /*world*/) override { shown.push_back("edit world"); }
    void showManageQTVServerScreen(const QTVServerInfo& /*server*/) override {
        shown.push_back("manage server");
    }
    void showProgressScreen(int32_t kind, std::function<void()> /*completion*/) override {
        shown.push_back("progress " + std::to_string(kind));
    }
    void showSignInScreen() override { shown.push_back("sign in"); }
    // These two also open their screens.
    void showSkinOptionsScreen() override {
        shown.push_back("skin options");
        ScreenChooser::showSkinOptionsScreen();
    }
    void showOptionsScreen(int32_t first, int32_t second, const std::string& text) override {
        shown.push_back("options " + std::to_string(first) + " " + std::to_string(second) + " " + text);
        ScreenChooser::showOptionsScreen(first, second, text);
    }

    std::vector<std::string> shown;
};

// The client's start-up for widget tests: the test's GL set-up and
// materials stay as they are, nothing is loaded, the default font is drawn
// from `fontSheet` with `materials` and the screen chooser records.
class WidgetClientFactory : public ClientFactory {
public:
    explicit WidgetClientFactory(std::string fontSheet,
                                 RenderMaterialGroup& materials = RenderMaterialGroup::common)
        : fontSheet(std::move(fontSheet)), materials(materials) {}

    void initRenderEngine(AppPlatform*) override {}
    // The tiles are made once per process, by whichever test comes first:
    // over the repository's atlases, so later tests see real textures.
    void loadAtlases(AppPlatform* platform) override {
        if (Tile::tiles[1] == nullptr && platform != nullptr) {
            ClientFactory::loadAtlases(platform);
        }
    }
    void makeTickingTextures(TextureManager*) override {}
    void loadCustomSkin(TextureManager*, const SkinRepository&, const std::string&) override {}
    void loadImageLists(TextureManager*, std::function<void()>) override {}
    void loadUIDefinitions(AppPlatform*) override {}
    void loadMaterials(bool) override {}
    std::unique_ptr<Font> makeFont(const std::string& name, TextureManager* textures) override {
        if (textures == nullptr || name != "font/default8.png") {
            return nullptr;
        }
        return std::make_unique<Font>(fontSheet, *textures, materials);
    }
    std::unique_ptr<ScreenChooser> makeScreenChooser(KubrinClient& client, ScreenChooser::SetScreen set,
                                                     bool dataDriven) override {
        auto made = std::make_unique<RecordingScreenChooser>(client, std::move(set), dataDriven, 1);
        chooser = made.get();
        return made;
    }
    // Silent: widgets need no sound device, and no mixer thread runs.
    std::unique_ptr<SoundEngine> makeSoundEngine(Options& options) override {
        return std::make_unique<SoundEngine>(options, std::make_unique<SoundSystem>());
    }
    void releaseConstantBuffers() override {}
    void releaseConstantBufferLayouts() override {}
    void releaseRenderDevice() override {}

    std::string fontSheet;
    RenderMaterialGroup& materials;
    RecordingScreenChooser* chooser = nullptr;
};

// A client whose sounds, joins, game starts and leaves are written down;
// joins answer `joinAnswer`. Leaving opens the start menu when asked, as
// the client does, without a session to leave.
class RecordingClient : public KubrinClient {
public:
    RecordingClient(std::unique_ptr<ClientFactory> factory, Timer::Clock clock)
        : KubrinClient(1, kArguments, std::move(factory), clock) {}

    // Started on `platform` (held by `holder`), pixels of `width` by
    // `height` at the current GUI scale, with no language current so that
    // texts show their keys.
    void start(AppPlatformHolder& holder, AppPlatform& platform, int32_t width, int32_t height) {
        holder.platform = &platform;
        setPlatformHolder(&holder);
        init();
        I18n::setCurrent(nullptr);
        setSize(width, height, guiScale);
    }

    static constexpr const char* kArguments[] = {"kubrin"};

    void playUI(const std::string& name, float volume, float pitch) override {
        sounds.push_back(name + " " + std::to_string(volume) + " " + std::to_string(pitch));
    }
    bool joinMultiplayer(const std::string& address, int32_t port) override {
        joins.push_back(address + ":" + std::to_string(port));
        return joinAnswer;
    }
    bool joinMultiplayerViaNAT(const std::string& address, int32_t port, const std::string& hostId) override {
        joins.push_back("nat " + address + ":" + std::to_string(port) + " " + hostId);
        return joinAnswer;
    }
    void startGame(const std::string& folderId, const std::string& worldName,
                   const LevelSettings& settings) override {
        started.push_back(folderId + " " + worldName);
        startedSettings = settings;
    }

    void leaveGame(bool showStartMenu) override {
        left.push_back(showStartMenu);
        if (showStartMenu && getScreenChooser() != nullptr) {
            getScreenChooser()->showStartMenuScreen();
        }
    }

    std::vector<std::string> sounds;
    std::vector<bool> left;
    std::vector<std::string> joins;
    std::vector<std::string> started;
    LevelSettings startedSettings;
    bool joinAnswer = true;
};

// The classic widgets' set-up over the headless GL context: the common
// material group loaded (widgets draw with it), a font (the repository's
// "font/default8.png", or a made-up page whose glyphs are all one width), a
// recording client with a recording screen chooser and a classic screen, a
// clock the test moves by hand, and pointer helpers in GUI units. The GUI
// scale is 1 unless a test sets another with setGuiScale.
class WidgetTestEnvironment : public GuiTestEnvironment {
protected:
    static double& now() {
        static double seconds = 0.0;
        return seconds;
    }
    static double clock() { return now(); }

    void SetUp() override {
        GuiTestEnvironment::SetUp();
        RenderMaterialGroup::common.loadList("materials/common.json");
        now() = 1000.0;
        ScreenInputState::pointerX = 0;
        ScreenInputState::pointerY = 0;
        ScreenInputState::pointerDown = false;
        ScreenInputState::pointerPressedSincePoll = false;
        ScreenInputState::pressX = ScreenInputState::pressY = 0;
        ScreenInputState::releaseX = ScreenInputState::releaseY = 0;
        setSticks(0.0f, 0.0f, 0.0f, 0.0f);
        setGuiScale(1.0f);
        frameWidth = kSize;
        frameHeight = kSize;
    }

    void TearDown() override {
        client.reset();
        I18n::setCurrent(nullptr);
        screen.reset();
        font.reset();
        RenderMaterialGroup::common.onAppSuspended();
        setGuiScale(3.0f);
        GuiTestEnvironment::TearDown();
    }

    static void setGuiScale(float scale) {
        guiScale = scale;
        invGuiScale = 1.0f / scale;
    }

    // The real default font; with inkColumns > 0 a made-up page on which
    // every glyph from 33 to 254 is inkColumns + 1 wide.
    Font& makeFont(int inkColumns = 0) {
        std::string sheetName = "font/default8.png";
        if (inkColumns > 0) {
            sheetName = "font/test8.png";
            TextureData sheet = blankImage(128, 128);
            for (int cell = 33; cell < 255; ++cell) {
                for (int y = 0; y < 7; ++y) {
                    for (int x = 0; x < inkColumns; ++x) {
                        setPixel(sheet, (cell & 15) * 8 + x, (cell >> 4) * 8 + y, {255, 255, 255, 255});
                    }
                }
            }
            images->images[sheetName] = std::move(sheet);
        }
        fontSheet = sheetName;
        font = std::make_unique<Font>(sheetName, *textures, RenderMaterialGroup::common);
        return *font;
    }

    // The started client on the image platform (its files in a fresh folder) drawing with the
    // font's sheet (the real one when none was made), pixels of `width` by
    // `height` at the current GUI scale with a classic screen shown. No
    // language is current, so texts show their keys.
    RecordingClient& makeClient(int width = 854, int height = 480) {
        if (font == nullptr) {
            makeFont();
        }
        images->storagePath = storage.path;
        auto factory = std::make_unique<WidgetClientFactory>(fontSheet);
        WidgetClientFactory& made = *factory;
        client = std::make_unique<RecordingClient>(std::move(factory), &clock);
        client->start(platformHolder, *images, width, height);
        waitForStartSignIn(*client);
        chooser = made.chooser;
        screen = std::make_shared<Screen>();
        client->setScreen(screen);
        return *client;
    }

    void setMode(InputMode mode) { client->getInputHandler()->setCurrentInputMode(mode); }
    uint16_t buttonId(const std::string& name) const { return client->getInputHandler()->getButtonId(name); }

    // The pointer at a point in GUI units, as the screen operations set it:
    // a change of the button is a press or a release there.
    static void setPointer(float x, float y, bool down) {
        ScreenInputState::setPointerLocation(static_cast<int16_t>(x * guiScale),
                                             static_cast<int16_t>(y * guiScale));
        if (down != ScreenInputState::pointerDown) {
            ScreenInputState::setPointerButton(down);
        }
    }
    static void setSticks(float x1, float y1, float x2, float y2) {
        ScreenInputState::stick1X = x1;
        ScreenInputState::stick1Y = y1;
        ScreenInputState::stick2X = x2;
        ScreenInputState::stick2Y = y2;
    }

    // A frame of that many pixels, cleared black, projected in GUI units.
    void useFrame(int width, int height) {
        frameWidth = width;
        frameHeight = height;
        context->createWindowSizeDependentResources(static_cast<float>(width), static_cast<float>(height),
                                                    1.0f, 1.0f);
        clear(0.0f, 0.0f, 0.0f, 1.0f);
        glViewport(0, 0, width, height);
        useScreenProjection(static_cast<int>(static_cast<float>(width) * invGuiScale),
                            static_cast<int>(static_cast<float>(height) * invGuiScale));
    }

    // The frame, top row first.
    std::vector<uint8_t> frame() const {
        std::vector<uint8_t> bottomFirst(static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight) *
                                         4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, context->getFramebuffer());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
        std::vector<uint8_t> topFirst(bottomFirst.size());
        const size_t row = static_cast<size_t>(frameWidth) * 4;
        for (int y = 0; y < frameHeight; ++y) {
            std::copy_n(bottomFirst.data() + static_cast<size_t>(frameHeight - 1 - y) * row, row,
                        topFirst.data() + static_cast<size_t>(y) * row);
        }
        return topFirst;
    }

    // The pixel at (x, y) of a frame, in pixels from the top-left.
    std::array<uint8_t, 4> at(const std::vector<uint8_t>& pixels, int x, int y) const {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(frameWidth) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    // Writes the frame as a PNG into the test's folder.
    bool writeFrame(const std::string& path) const {
        const std::vector<uint8_t> pixels = frame();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(frameWidth);
        image.height = static_cast<png_uint_32>(frameHeight);
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
    }

    // A 256 by 256 sheet under that name whose texel (x, y) is (x, y, 0, 255).
    void putCoordinateSheet(const std::string& name) {
        TextureData image = blankImage(256, 256);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                setPixel(image, x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
            }
        }
        images->images[name] = std::move(image);
    }

    TempFolder storage;
    AppPlatformHolder platformHolder;
    std::string fontSheet = "font/default8.png";
    std::unique_ptr<Font> font;
    std::unique_ptr<RecordingClient> client;
    RecordingScreenChooser* chooser = nullptr;
    std::shared_ptr<Screen> screen;
    int frameWidth = kSize;
    int frameHeight = kSize;
};
