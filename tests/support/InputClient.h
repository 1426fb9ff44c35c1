/*
 * Runs the real input handler inside a client whose graphics are stubbed out, and gathers
 * everything the input causes in one InputClientRecord. The fixture owns that record and passes it
 * by reference through the client to the factory, and from there to the screen chooser. When the
 * factory makes the input handler, it stores pointers to the two device mappers in the record,
 * which is how a test reaches them later. Events wait in a mapper's `pending` until tick() runs
 * the handler; their effects then show in the record, in the screen log or on the player.
 */
#pragma once

#include "Core/Resources/I18n.h"
#include "client/ClientFactory.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/texture/TextureManager.h"
#include "network/RakNetPacketSender.h"
#include "support/InputTestDoubles.h"
#include "support/MemoryLevelStorage.h"
#include "support/RecordingNetEventCallback.h"
#include "support/StartSignIn.h"
#include "support/TempFolder.h"
#include "support/TestAppPlatform.h"
#include "support/TestLevel.h"
#include "world/level/LevelSettings.h"
#include "world/level/ServerLevel.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The game's input over a started client without drawing: device events
// come from two scripted mappers (keyboard and mouse, then touch), the
// screen chooser and the build actions write down what they were asked,
// and a game can be entered with a level over memory and a local player.

// A scripted device that also counts its drawing and queue ends.
class CountingDeviceMapper : public ScriptedDeviceMapper {
public:
    using ScriptedDeviceMapper::ScriptedDeviceMapper;
    void render(InputRenderContext&) override { ++renders; }
    void clearInputDeviceQueue() override { ++clears; }
    // Calls the base class so that the mapper still works with the new size, then keeps a copy for
    // the test.
    void setScreenSize(int32_t width, int32_t height) override {
        InputDeviceMapper::setScreenSize(width, height);
        size = {width, height};
    }

    int32_t renders = 0;
    int32_t clears = 0;
    // Stays at -1, -1 until a size has been set, which tells "never called" from a size of zero.
    std::pair<int32_t, int32_t> size{-1, -1};
};

// What the client's doubles saw.
struct InputClientRecord {
    // One entry for each screen asked for, in order, such as "pause" or "crafting 1".
    std::vector<std::string> shown;
    std::vector<int32_t> buildActions;
    // Answers of handleBuildAction in turn; true once they run out.
    std::deque<bool> buildAnswers;
    // Not owned: the mappers belong to the input handler, so both pointers are null before it is
    // made and must not be used once the client is gone.
    CountingDeviceMapper* keyboard = nullptr;
    CountingDeviceMapper* touch = nullptr;
};

// Notes the request and opens nothing, so the client's current screen stays as it was.
class RecordingInputChooser : public ScreenChooser {
public:
    RecordingInputChooser(InputClientRecord& record, KubrinClient& client, SetScreen set)
        : ScreenChooser(client, std::move(set), false, 1), record(record) {}

    // Left out of the record, so a request for the start menu does not show up in `shown`.
    void showStartMenuScreen() override {}
    void showPauseScreen() override { record.shown.push_back("pause"); }
    void showInventoryScreen() override { record.shown.push_back("inventory"); }
    void showCraftingScreen(int32_t kind) override {
        record.shown.push_back("crafting " + std::to_string(kind));
    }
    void showEnchantingScreen(Player&, TileEntity&) override { record.shown.push_back("enchanting"); }
    void showTextEditScreen(TileEntity&) override { record.shown.push_back("text edit"); }
    void showInBedScreen() override { record.shown.push_back("in bed"); }

    InputClientRecord& record;
};

// The loading and releasing steps do nothing, and there is neither a texture manager nor a font,
// so tests on this client must not draw. Only the chooser and the input handler are really made.
class InputClientFactory : public ClientFactory {
public:
    explicit InputClientFactory(InputClientRecord& record) : record(record) {}

    void initRenderEngine(AppPlatform*) override {}
    void loadAtlases(AppPlatform*) override {}
    std::unique_ptr<TextureManager> makeTextureManager(Options&, AppPlatform*) override { return nullptr; }
    void makeTickingTextures(TextureManager*) override {}
    void loadCustomSkin(TextureManager*, const SkinRepository&, const std::string&) override {}
    void loadImageLists(TextureManager*, std::function<void()>) override {}
    void loadUIDefinitions(AppPlatform*) override {}
    void loadMaterials(bool) override {}
    std::unique_ptr<Font> makeFont(const std::string&, TextureManager*) override { return nullptr; }
    std::unique_ptr<ScreenChooser> makeScreenChooser(KubrinClient& client, ScreenChooser::SetScreen set,
                                                     bool) override {
        return std::make_unique<RecordingInputChooser>(record, client, std::move(set));
    }
    std::unique_ptr<KubrinInputHandler> makeInputHandler(KubrinClient& client) override {
        // The lambda captures a pointer to the record instead of `this`, so it does not depend on
        // the factory still being alive when the handler calls it.
        InputClientRecord* shared = &record;
        return std::make_unique<KubrinInputHandler>(client, [shared](InputEventQueue& queue,
                                                                     BindingFactory& bindings,
                                                                     const ButtonIdRegistry& registry) {
            InputHandler::DeviceMapperList mappers;
            auto keyboard = std::make_unique<CountingDeviceMapper>(queue, bindings, registry,
                                                                   InputMode::MouseAndKeyboard);
            auto touch = std::make_unique<CountingDeviceMapper>(queue, bindings, registry, InputMode::Touch);
            // Taken before the moves below, which leave both unique_ptrs null.
            shared->keyboard = keyboard.get();
            shared->touch = touch.get();
            mappers.push_back(std::move(keyboard));
            mappers.push_back(std::move(touch));
            return mappers;
        });
    }
    void releaseConstantBuffers() override {}
    void releaseConstantBufferLayouts() override {}
    void releaseRenderDevice() override {}

    InputClientRecord& record;
};

class InputTestClient : public KubrinClient {
public:
    // `record` in the base initializer is the parameter, as the member of that name is not bound
    // until the base has been built. ManualClock makes time stand still until a test changes nowS.
    explicit InputTestClient(InputClientRecord& record)
        : KubrinClient(1, kArguments, std::make_unique<InputClientFactory>(record), &ManualClock::read),
          record(record) {}

    bool handleBuildAction(int32_t intention) override {
        // The intention is noted whatever the answer. With buildAnswers holding a single false,
        // the first call returns false and the second returns true.
        record.buildActions.push_back(intention);
        if (record.buildAnswers.empty()) {
            return true;
        }
        const bool answer = record.buildAnswers.front();
        record.buildAnswers.pop_front();
        return answer;
    }

    // Static, so it already exists when the base class constructor reads it.
    static constexpr const char* kArguments[] = {"kubrin"};
    InputClientRecord& record;
};

// A screen that writes down what the input hands it.
class InputNotingScreen : public AbstractScreen {
public:
    // The log is held by reference and must outlive the screen.
    explicit InputNotingScreen(std::vector<std::string>& log, bool hotbar = false)
        : log(log), hotbar(hotbar) {}

    void handleButtonPress(KubrinClient&, uint16_t id) override {
        log.push_back("press " + std::to_string(id));
    }
    void handleButtonRelease(KubrinClient&, uint16_t id) override {
        log.push_back("release " + std::to_string(id));
    }
    void handlePointerButton(bool pressed) override {
        log.push_back(pressed ? "pointer down" : "pointer up");
    }
    void handlePointerLocation(int16_t x, int16_t y) override {
        log.push_back("at " + std::to_string(x) + "," + std::to_string(y));
    }
    void handleDirection(int32_t stick, float x, float y) override {
        // std::to_string writes six decimals, so stick 1 at (0.5, -1) is logged as "direction 1
        // 0.500000 -1.000000".
        log.push_back("direction " + std::to_string(stick) + " " + std::to_string(x) + " " +
                      std::to_string(y));
    }
    void handleTextChar(const std::string& text, bool provisional) override {
        log.push_back("text " + text + (provisional ? " provisional" : ""));
    }
    void setInputMode(InputMode mode) override { log.push_back("mode " + std::string(inputModeName(mode))); }
    bool allowsHotbarSelection() const override { return hotbar; }

    std::vector<std::string>& log;
    // Can be changed while the screen is showing; the next allowsHotbarSelection() call sees it.
    bool hotbar;
};

// Sends the client's storage to a folder the test chooses, away from the user's own files.
class InputStoragePlatform : public TestAppPlatform {
public:
    explicit InputStoragePlatform(std::string root) : root(std::move(root)) {}
    std::string getStoragePath() const override { return root; }
    std::string root;
};

// Each test gets a new client, 854 by 480 at a GUI scale of 3, with no level or player until it
// calls enterGame().
class InputClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock, the GUI scale and the input queues are globals that an earlier test in the
        // same process may have changed, so they are reset before the client can read them.
        ManualClock::nowS = 0.0;
        guiScale = 3.0f;
        // Kept as the reciprocal of guiScale; the two must change together.
        invGuiScale = 1.0f / 3.0f;
        resetInputQueues();
        holder.platform = &platform;
        client = std::make_unique<InputTestClient>(record);
        // The platform has to be in place before init() runs.
        client->setPlatformHolder(&holder);
        client->init();
        waitForStartSignIn(*client);
        // Texts show their keys.
        I18n::setCurrent(nullptr);
        client->setSize(854, 480, 3.0f);
    }
    void TearDown() override {
        // The client is null if SetUp stopped before making it.
        if (client != nullptr) {
            client->setLocalPlayer(nullptr);
        }
        // The player refers to the client's level and packet sender, so it is destroyed before the
        // client, and only after the client has dropped its pointer to it.
        player.reset();
        client.reset();
        I18n::setCurrent(nullptr);
    }

    // A hosted level over memory and a local survival player at (8, 65, 8).
    LocalPlayer& enterGame(int32_t gameType = 0) {
        client->setupClientGame(std::make_unique<RecordingNetEventCallback>());
        client->setLevel(std::make_unique<ServerLevel>(RecordingSoundPlayer::shared(),
                                                       std::make_unique<MemoryLevelStorage>(world), "World",
                                                       LevelSettings()));
        // Needs the level set above, which it takes by reference.
        player = std::make_unique<LocalPlayer>(*client->getLevel(), client->getPacketSender(), gameType,
                                               client.get());
        player->setPos(Vec3(8.0f, 65.0f, 8.0f));
        // Makes the old position equal the new one, so the player does not seem to have just moved
        // here from where it was constructed.
        player->posOld = player->pos;
        client->setLocalPlayer(player.get());
        return *player;
    }

    KubrinInputHandler& input() { return *client->getInputHandler(); }
    int16_t id(const std::string& name) { return static_cast<int16_t>(input().getButtonId(name)); }

    // The events reach the handlers in the next input tick.
    void queue(const InputEvent& event) { record.keyboard->pending.push_back(event); }
    // Only queues the event, through the keyboard mapper; nothing happens until tick(). A touch
    // event has to be put into record.touch->pending instead.
    void press(const std::string& name) { queue(InputEvent::makeButton(id(name), true)); }
    void release(const std::string& name) { queue(InputEvent::makeButton(id(name), false)); }
    void tick() { input().tick(); }
    // Press and release go in separate ticks, so the handlers see the button held for one tick.
    void tap(const std::string& name) {
        press(name);
        tick();
        release(name);
        tick();
    }

    std::shared_ptr<InputNotingScreen> showScreen(bool hotbar = false) {
        auto screen = std::make_shared<InputNotingScreen>(screenLog, hotbar);
        client->setScreen(screen);
        // Drops whatever the screen noted while being set, such as an input mode, so the log
        // starts with the test's own events.
        screenLog.clear();
        return screen;
    }

    // Declared before `platform`, whose initializer reads its path.
    TempFolder storage;
    InputStoragePlatform platform{storage.path};
    AppPlatformHolder holder;
    MemoryWorld world;
    // Declared before the client, so it outlives the client and the doubles that write to it.
    InputClientRecord record;
    std::unique_ptr<InputTestClient> client;
    std::unique_ptr<LocalPlayer> player;
    std::vector<std::string> screenLog;
};
