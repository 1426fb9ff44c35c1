// From the play screen to a world and back, headless, through the input the
// host gives the screens: pointer presses and releases at the buttons in
// ScreenInputState (polled by the screens on each tick) and typed text. A
// world is created, played for 200 ticks and left, and then it is listed.

#include "Core/Threading/WorkerPool.h"
#include "client/gui/components/LocalServerListItemElement.h"
#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "client/gui/screens/CreateWorldScreen.h"
#include "client/gui/screens/PlayScreen.h"
#include "client/gui/screens/ProgressScreen.h"
#include "client/gui/screens/models/PlayScreenModel.h"
#include "client/player/LocalPlayer.h"
#include "support/Deadline.h"
#include "support/WidgetTestEnvironment.h"
#include "world/level/Level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The real chooser in its classic form, so that starting a world runs.
class ClassicScreensFactory : public WidgetClientFactory {
public:
    using WidgetClientFactory::WidgetClientFactory;
    // The bool the client passes is ignored: the chooser is built with false, its data-driven
    // argument, so the show calls construct the screen classes that shown() casts to.
    std::unique_ptr<ScreenChooser> makeScreenChooser(KubrinClient& client, ScreenChooser::SetScreen set,
                                                     bool) override {
        return std::make_unique<ScreenChooser>(client, std::move(set), false, 1);
    }
};

class PlayingClient : public KubrinClient {
public:
    // kArguments is a static member, so it already exists when the base constructor reads it,
    // before any part of this class is built. The count 1 matches its single entry.
    explicit PlayingClient(std::unique_ptr<ClientFactory> factory)
        : KubrinClient(1, kArguments, std::move(factory), nullptr) {}
    static constexpr const char* kArguments[] = {"kubrin"};
};

class PlayThroughTest : public WidgetTestEnvironment {
protected:
    // 854 by 480 pixels, which at the GUI scale of 2 set in SetUp() is 427 by 240 units.
    static constexpr int kWidth = 427 * 2;
    static constexpr int kHeight = 240 * 2;

    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        setGuiScale(2.0f);
        makeFont();
        images->storagePath = storage.path;
        game = std::make_unique<PlayingClient>(std::make_unique<ClassicScreensFactory>(fontSheet));
        // The holder gets a bare pointer to the platform, which stays owned by the fixture's
        // images.
        holder.platform = images.get();
        game->setPlatformHolder(&holder);
        game->init();
        // With no current language the texts can be compared by their keys, as the last-played and
        // game-mode lines are at the end of the test.
        I18n::setCurrent(nullptr);
        game->setSize(kWidth, kHeight, guiScale);
        game->getInputHandler()->setCurrentInputMode(InputMode::MouseAndKeyboard);
        useFrame(kWidth, kHeight);
    }
    void TearDown() override {
        // The client goes first, while the platform it reaches through the holder still exists.
        // This also covers the holder, which is declared after the client and would otherwise be
        // destroyed before it.
        game.reset();
        WidgetTestEnvironment::TearDown();
    }

    // One game tick of the client and the work it waits for.
    void step() {
        // Finished background work is handed over before the tick, so that this tick already sees
        // its results.
        WorkerPool::instance()->processMainThread();
        game->tick(ticks, ticks);
        ++ticks;
    }
    // A press and a release at the middle of the element, a tick each.
    void click(const GuiElement& element) {
        // Halving in float keeps the half unit of an odd size: x 10 with width 25 gives 22.5.
        const float x = static_cast<float>(element.x) + static_cast<float>(element.width) / 2.0f;
        const float y = static_cast<float>(element.y) + static_cast<float>(element.height) / 2.0f;
        // The press gets a tick of its own, so the screen polls it as held before it sees the
        // release.
        setPointer(x, y, true);
        step();
        setPointer(x, y, false);
        step();
    }
    template <typename T>
    T* shown() const {
        // Null when no screen is up or when it is of another type, so callers assert before use.
        // The client keeps the ownership: a pointer got here must not be used once the screen has
        // been replaced.
        return dynamic_cast<T*>(game->getScreen());
    }

    std::unique_ptr<PlayingClient> game;
    AppPlatformHolder holder;
    int32_t ticks = 0;
};

} // namespace

TEST_F(PlayThroughTest, CreateAWorldPlayItLeaveAndFindItListed) {
    game->getScreenChooser()->showPlayScreen(false);
    PlayScreen* play = shown<PlayScreen>();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->getRows().empty()) << "no worlds yet";
    click(*play->newButton);

    CreateWorldScreen* create = shown<CreateWorldScreen>();
    ASSERT_NE(create, nullptr) << "New opens the new-world form";
    click(*create->nameBox);
    ASSERT_TRUE(create->nameBox->hasFocus());
    // Emptied first, so that the name is made of the typed letters alone.
    create->nameBox->setText("");
    for (const char* letter : {"T", "r", "i", "p"}) {
        game->getScreen()->handleTextChar(letter, false);
    }
    // A focused element keeps the presses to itself, so the entry has to end before the Advanced
    // button can be clicked. The back request is used up by the box and the form stays open.
    EXPECT_TRUE(game->getScreen()->handleBack(false)) << "back ends the entry";
    step();
    ASSERT_FALSE(create->nameBox->hasFocus());
    EXPECT_EQ(create->nameBox->getText(), "Trip");
    click(*create->advancedButton);
    ASSERT_TRUE(create->advanced);
    // Index 2 is the flat type, which the game type check after loading relies on.
    click(*create->worldTypeButtons[2]);
    ASSERT_EQ(create->worldType, 2);
    click(*create->actionButton);

    ASSERT_NE(shown<ProgressScreen>(), nullptr) << "the world loads under the progress screen";
    // The wait ends when no screen is left. Until then each round draws a frame and then ticks:
    // the progress screen runs its callback on a tick that follows a drawn frame, so ticking
    // without drawing would never start the world.
    Deadline::waitUntil([&] { return game->getScreen() == nullptr; },
                        [&] {
                            if (AbstractScreen* screen = game->getScreen()) {
                                // The cast holds because the classic chooser builds its screens
                                // from Screen.
                                static_cast<Screen*>(screen)->render(0, 0, 0.0f);
                            }
                            step();
                        });
    Level* level = game->getLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLevelData().levelName, "Trip");
    EXPECT_EQ(level->getLevelData().gameType, 1) << "flat worlds are creative";
    auto* player = dynamic_cast<LocalPlayer*>(game->getLocalPlayer());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->ready);
    const int64_t before = level->getTime();
    for (int i = 0; i < 200; ++i) {
        step();
    }
    // A lower bound, as the test asks that the time kept up with the 200 ticks and not that it
    // matched them exactly.
    EXPECT_GE(level->getTime() - before, 200) << "the world ran";

    game->leaveGame(true);
    EXPECT_EQ(game->getLevel(), nullptr);
    game->getScreenChooser()->showPlayScreen(false);
    // Fetched again, since the pointer from the first visit belongs to a screen that has since
    // been replaced.
    play = shown<PlayScreen>();
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->getRows().size(), 1u) << "the world is listed";

    PlayScreenModel model(*game);
    model.refreshLocalWorlds();
    // Asserted, not just expected, because the lines below index the first entry.
    ASSERT_EQ(model.getRowCount(0), 1);
    EXPECT_EQ(model.localWorlds[0].header, "Trip");
    EXPECT_EQ(model.localWorlds[0].description1, "playscreen.lastPlayed.today");
    EXPECT_EQ(model.localWorlds[0].description2, "selectWorld.gameMode.creative");

    play->render(0, 0, 0.0f);
    EXPECT_TRUE(writeFrame("play_screen.png"));
}
