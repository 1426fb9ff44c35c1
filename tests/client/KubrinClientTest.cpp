/*
 * Drives a KubrinClient whose subsystems come from a recording factory, and checks what the client
 * does to them and in which order. The factory, the doubles it makes, the client's overridden
 * hooks and the screens append to one shared log, so a single exact comparison covers the order
 * across objects. Calls that repeat every tick or frame go to counters and lists beside the log
 * instead. The fixture owns that record, the temporary folder and the in-memory world, and clients
 * are locals of the tests, so what a client's destructor writes still has somewhere to go. Most
 * tests take a client that is already started and sized, with the start-up steps cleared from the
 * log.
 */
#include "client/KubrinClient.h"

#include "Core/Resources/I18n.h"
#include "client/ClientFactory.h"
#include "client/ClientId.h"
#include "client/GuiScale.h"
#include "client/Options.h"
#include "client/SkinRepository.h"
#include "client/gui/Font.h"
#include "client/gui/Gui.h"
#include "client/gui/MobEffectsLayout.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/online/SnoopClient.h"
#include "client/online/UserManager.h"
#include "client/particle/ParticleEngine.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/ItemInHandRenderer.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/sound/MusicManager.h"
#include "client/sound/SoundEngine.h"
#include "game/GameSession.h"
#include "network/ClientNetworkHandler.h"
#include "network/MultiplayerService.h"
#include "support/MemoryLevelStorage.h"
#include "support/RecordingNetEventCallback.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"
#include "support/TestLevel.h"
#include "world/entity/player/EventManager.h"
#include "world/level/LevelSettings.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/WorldSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// What the doubles saw, shared by the factory, its products and the test.
struct Record {
    // Holds factory steps, client hooks, screen events and destructor lines together; separate
    // logs could not show that one object ended before another.
    Log log;
    // One (tick index, last index) pair per game renderer tick: a frame of 10 ticks gives (0, 9)
    // up to (9, 9).
    std::vector<std::pair<int32_t, int32_t>> gameRendererTicks;
    int32_t gameRendererRenders = 0;
    // One entry per frame, so its size also counts the frames run, including those that were not
    // rendered.
    std::vector<std::string> music;
    int32_t soundUpdates = 0;
    int32_t particleTicks = 0;
    int32_t guiTicks = 0;
};

// Each double notes its making (by the factory) and its end.
template <typename Base>
class Noted : public Base {
public:
    // The record and the name come first and everything after them is forwarded to Base, so one
    // wrapper fits bases with different constructors. Nothing is logged here; the factory notes
    // the making before it constructs the double.
    template <typename... Args>
    Noted(Record& record, std::string name, Args&&... args)
        : Base(std::forward<Args>(args)...), record(record), name(std::move(name)) {}
    // Runs before the destructor of Base, so the line marks the start of the object's end. The
    // override compiles only when Base has a virtual destructor, which is also what brings a
    // delete through a base pointer here.
    ~Noted() override { record.log.push_back("~" + name); }

    // A reference, so the record must outlive the double, which still writes to it while being
    // destroyed.
    Record& record;
    std::string name;
};

class RecordingLevelRenderer : public Noted<LevelRenderer> {
public:
    using Noted::Noted;
    // Logs only the null case, so entering a game adds no line while leaving one does. The call is
    // passed on so that the real renderer's own state still follows the level.
    void setLevel(Level* level) override {
        if (level == nullptr) {
            record.log.push_back("level renderer leaves the level");
        }
        LevelRenderer::setLevel(level);
    }
};

class RecordingGameRenderer : public Noted<GameRenderer> {
public:
    using Noted::Noted;
    // Does not call the base, so a tick leaves its two indices behind and does no game renderer
    // work.
    void tick(int32_t tickIndex, int32_t lastTickIndex) override {
        record.gameRendererTicks.emplace_back(tickIndex, lastTickIndex);
    }
    void render(float) override { ++record.gameRendererRenders; }
};

class RecordingParticles : public Noted<ParticleEngine> {
public:
    using Noted::Noted;
    void tick() override { ++record.particleTicks; }
};

class RecordingGui : public Noted<Gui> {
public:
    using Noted::Noted;
    void tick() override { ++record.guiTicks; }
};

class RecordingChooser : public Noted<ScreenChooser> {
public:
    using Noted::Noted;
    // Opens no screen, so after init the client has none until a test sets one. The back and mouse
    // tests start from that state.
    void showStartMenuScreen() override { record.log.push_back("start menu"); }
    void showPauseScreen() override { record.log.push_back("pause screen"); }
};

class RecordingMusic : public Noted<MusicManager> {
public:
    using Noted::Noted;
    void tick(const std::string& entry) override { record.music.push_back(entry); }
};

class RecordingSound : public Noted<SoundEngine> {
public:
    using Noted::Noted;
    void update(Entity*, float) override { ++record.soundUpdates; }
};

// Makes doubles and notes every step; loads nothing.
class RecordingFactory : public ClientFactory {
public:
    explicit RecordingFactory(Record& record) : record(record) {}

    void initRenderEngine(AppPlatform*) override { note("render engine"); }
    void loadAtlases(AppPlatform*) override { note("atlases"); }
    // Noted but never built: the client gets a null texture manager and has to come through its
    // whole start-up with it.
    std::unique_ptr<TextureManager> makeTextureManager(Options&, AppPlatform*) override {
        note("texture manager");
        return nullptr;
    }
    // The one product taken from the real factory, because the start-up test reads the custom skin
    // path and the selected skin back from it.
    std::unique_ptr<SkinRepository> makeSkinRepository(Options& options, TextureManager* textures,
                                                       const std::string& path, uint64_t id) override {
        note("skins");
        skinPath = path;
        return ClientFactory::makeSkinRepository(options, textures, path, id);
    }
    // Wraps the real class without overriding its behaviour, so only its lifetime is recorded.
    std::unique_ptr<Social::UserManager> makeUserManager(Social::LocalProfile::Source profile) override {
        note("user manager");
        return std::make_unique<Noted<Social::UserManager>>(record, "user manager", std::move(profile));
    }
    std::unique_ptr<Social::MultiplayerService> makeMultiplayerService(Social::UserManager&) override {
        note("multiplayer service");
        return std::make_unique<Noted<Social::MultiplayerService>>(record, "multiplayer service");
    }
    std::unique_ptr<Social::Telemetry::EventManager> makeEventManager(Social::UserManager&) override {
        note("event manager");
        return std::make_unique<Noted<Social::Telemetry::EventManager>>(record, "event manager");
    }
    void makeTickingTextures(TextureManager*) override { note("ticking textures"); }
    void loadCustomSkin(TextureManager*, const SkinRepository&, const std::string&) override {
        note("custom skin");
    }
    // The callback is dropped, so whatever the client wants done after the image lists load never
    // runs in these tests.
    void loadImageLists(TextureManager*, std::function<void()>) override { note("image lists"); }
    void loadUIDefinitions(AppPlatform*) override { note("ui definitions"); }
    // Turns the flag into different text, so the log shows which value the client read from its
    // options: gfx_fancygraphics:0 ends up as "materials sad".
    void loadMaterials(bool fancy) override { note(fancy ? "materials fancy" : "materials sad"); }
    std::unique_ptr<Gui> makeGui(KubrinClient& client) override {
        note("gui");
        return std::make_unique<RecordingGui>(record, "gui", client);
    }
    std::unique_ptr<MobEffectsLayout> makeMobEffectsLayout(KubrinClient& client) override {
        note("mob effects layout");
        return std::make_unique<Noted<MobEffectsLayout>>(record, "mob effects layout", client);
    }
    // Returns null like the texture manager, which is why the teardown log has no line for the
    // fonts.
    std::unique_ptr<Font> makeFont(const std::string& name, TextureManager*) override {
        note("font " + name);
        return nullptr;
    }
    std::unique_ptr<ScreenChooser> makeScreenChooser(KubrinClient& client, ScreenChooser::SetScreen set,
                                                     bool dataDriven) override {
        note("screen chooser");
        return std::make_unique<RecordingChooser>(record, "screen chooser", client, std::move(set),
                                                  dataDriven, 1);
    }
    std::unique_ptr<LevelRenderer> makeLevelRenderer(KubrinClient& client) override {
        note("level renderer");
        return std::make_unique<RecordingLevelRenderer>(record, "level renderer", client);
    }
    std::unique_ptr<GameRenderer> makeGameRenderer(KubrinClient& client) override {
        note("game renderer");
        return std::make_unique<RecordingGameRenderer>(record, "game renderer", client);
    }
    std::unique_ptr<ParticleEngine> makeParticleEngine(Options& options, Level* level,
                                                       TextureManager* textures,
                                                       LevelRenderer& levelRenderer) override {
        note("particle engine");
        return std::make_unique<RecordingParticles>(record, "particle engine", options, level, textures,
                                                    levelRenderer);
    }
    std::unique_ptr<KubrinInputHandler> makeInputHandler(KubrinClient& client) override {
        note("input handler");
        return std::make_unique<Noted<KubrinInputHandler>>(record, "input handler", client);
    }
    std::unique_ptr<SoundEngine> makeSoundEngine(Options& options) override {
        note("sound engine");
        return std::make_unique<RecordingSound>(record, "sound engine", options);
    }
    std::unique_ptr<MusicManager> makeMusicManager(SoundEngine& sounds, uint32_t seed) override {
        note("music manager");
        return std::make_unique<RecordingMusic>(record, "music manager", sounds, 100, seed);
    }
    std::unique_ptr<SnoopClient> makeSnoopClient() override {
        note("snoop client");
        return std::make_unique<Noted<SnoopClient>>(record, "snoop client");
    }
    // The three release steps are logged like the destructors, so the teardown test can place them
    // among the objects that end around them.
    void releaseConstantBuffers() override { note("release constant buffers"); }
    void releaseConstantBufferLayouts() override { note("release constant buffer layouts"); }
    void releaseRenderDevice() override { note("release render device"); }

    void note(std::string step) { record.log.push_back(std::move(step)); }

    // The factory keeps its own reference to the record. It can therefore still log from the
    // KubrinClient destructor, when the members of TestClient are already gone.
    Record& record;
    std::string skinPath;
};

// The client over the recording factory, noting its own hooks.
class TestClient : public KubrinClient {
public:
    // The 3 is the length of kArguments and must change with it. In the initialiser list `record`
    // is the parameter, not the member, which is not yet set while the base is being built. Time
    // comes from ManualClock, so it moves only when a test moves it.
    explicit TestClient(Record& record)
        : KubrinClient(3, kArguments, std::make_unique<RecordingFactory>(record), &ManualClock::read),
          record(record) {}

    // Only logs, so auto-loading can be checked by the folder id and world name without a world
    // being opened.
    void startGame(const std::string& folderId, const std::string& worldName, const LevelSettings&) override {
        record.log.push_back("start game " + folderId + " " + worldName);
    }
    void registerOptionListeners() override { record.log.push_back("option listeners"); }
    // Keeps the upload flag of each call in order; the tests compare the whole sequence, not just
    // the number of calls.
    void _tickTextures(bool upload) override { textureTicks.push_back(upload); }

    // Static, so the array exists before the base constructor receives it and stays valid for the
    // client's whole life.
    static constexpr const char* kArguments[] = {"kubrin", "cores", "2"};
    Record& record;
    std::vector<bool> textureTicks;
};

// A screen that notes what the client does with it.
class NotingScreen : public AbstractScreen {
public:
    NotingScreen(Log& log, std::string name) : log(log), name(std::move(name)) {}
    // Marks the moment the last shared_ptr lets go, which can come later than removed(); the tests
    // depend on telling the two apart.
    ~NotingScreen() override { log.push_back(name + " destroyed"); }

    // Sizes arrive in gui units: 854x480 at scale 3 gives 284x160, the fraction of 284.67 being
    // cut off. The base call is needed for width and height, which the layout test reads.
    void init(KubrinClient& owner, int32_t w, int32_t h) override {
        log.push_back(name + " init " + std::to_string(w) + "x" + std::to_string(h));
        AbstractScreen::init(owner, w, h);
    }
    void removed() override { log.push_back(name + " removed"); }
    // The check matters because calling an empty std::function throws.
    void tick() override {
        if (onTick) {
            onTick();
        }
    }
    void updateInput() override {
        if (onInput) {
            onInput();
        }
    }
    // Without a handler the answer is false, meaning the screen did not take the press; in a game
    // the client then closes the screen.
    bool handleBack(bool isDown) override {
        log.push_back(name + (isDown ? " back down" : " back"));
        return onBack ? onBack() : false;
    }
    bool renderGameBehind() const override { return showsGame; }

    Log& log;
    std::string name;
    std::function<void()> onTick;
    std::function<void()> onInput;
    std::function<bool()> onBack;
    bool showsGame = false;
};

// A file that cannot be opened yields an empty string, so the caller's comparison fails instead of
// the read. Binary mode keeps the line ends exactly as they are on disk.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class KubrinClientTest : public ::testing::Test {
protected:
    // The clock and both scales are global and setSize changes the scales, so they are reset here
    // to keep one test's values out of the next.
    void SetUp() override {
        ManualClock::now() = 0.0;
        guiScale = 3.0f;
        invGuiScale = 1.0f / 3.0f;
    }
    // The start-up chose a language for the whole process.
    void TearDown() override { I18n::setCurrent(nullptr); }

    // The two parts are joined as plain strings with no separator added, so either the path or the
    // constant has to supply it.
    std::string root() const { return storage.path + KubrinClient::kStorageFolder; }

    // The scale of 3 is given explicitly rather than derived, which fixes screens at 284x160 in
    // the expected logs. Only the log is cleared at the end; the counters are left as they are.
    std::unique_ptr<TestClient> startedClient() {
        auto client = std::make_unique<TestClient>(record);
        client->init();
        client->setSize(854, 480, 3.0f);
        record.log.clear();
        return client;
    }

    // A joined game with a level over memory.
    void enterGame(KubrinClient& client) {
        // The game is joined first and the level set second. The level's storage writes into the
        // fixture's world, so the test can still count saves after the level has been handed over.
        client.setupClientGame(std::make_unique<RecordingNetEventCallback>());
        client.setLevel(std::make_unique<ServerLevel>(RecordingSoundPlayer::shared(),
                                                      std::make_unique<MemoryLevelStorage>(world), "World",
                                                      LevelSettings()));
    }

    std::shared_ptr<NotingScreen> screen(const std::string& name) {
        return std::make_shared<NotingScreen>(record.log, name);
    }

    // Must stay above the platform, which is initialised from its path. Members are destroyed in
    // reverse order, so the folder also outlasts the platform.
    TempFolder storage;
    StorageAppPlatform platform{storage.path};
    MemoryWorld world;
    Record record;
};

TEST_F(KubrinClientTest, StartsInItsOrder) {
    // An ofstream does not create folders, so without this the options file would not be written
    // and the client would start with defaults.
    std::filesystem::create_directories(root());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // init reads the file. Minor version 11 is older than the 12 expected below, which makes the
    // rewrite visible.
    std::ofstream(root() + "/options.txt")
        << "old_game_version_minor:11\ngfx_fancygraphics:0\nmp_username:Ann\n";
    TestClient client(record);
    client.init();
    // The comparison is exact: a missing, extra or moved step fails. The menu is chosen before the
    // sound engine exists.
    EXPECT_EQ(record.log, (Log{"render engine",
                               "atlases",
                               "texture manager",
                               "skins",
                               "user manager",
                               "multiplayer service",
                               "event manager",
                               "ticking textures",
                               "custom skin",
                               "image lists",
                               "ui definitions",
                               "materials sad",
                               "gui",
                               "mob effects layout",
                               "font font/default8.png",
                               "font font/ascii_runes.png",
                               "screen chooser",
                               "level renderer",
                               "game renderer",
                               "particle engine",
                               "input handler",
                               "start menu",
                               "sound engine",
                               "music manager",
                               "option listeners",
                               "snoop client"}));
    EXPECT_EQ(client.getStorageRoot(), root());
    EXPECT_EQ(client.getPlayerName(), "Ann");
    ASSERT_NE(I18n::getCurrent(), nullptr);
    EXPECT_EQ(I18n::getCurrent()->getCode(), "en_US");
    EXPECT_EQ(client.getSkinRepository()->getCustomSkinPath(), root() + "/custom.png");
    EXPECT_EQ(client.getOptions().selectedSkinId, client.getSkinRepository()->getSelectedSkin().id);
    // The version stamp rewrote the file.
    const std::string saved = readFile(root() + "/options.txt");
    // Searches for the four lines as one block, so they must be adjacent and in this order,
    // wherever they stand in the file.
    EXPECT_NE(saved.find("old_game_version_major:0\nold_game_version_minor:12\nold_game_version_patch:0\n"
                         "old_game_version_beta:0\n"),
              std::string::npos);
    // The client id is kept and the UUID follows it and the device.
    const std::string idText = readFile(root() + "/clientId.txt");
    // The id is stored as signed decimal text with nothing after it. An id with its top bit set is
    // written as a negative number: 2^64 - 1 would be "-1".
    EXPECT_EQ(idText, std::to_string(static_cast<long long>(client.getClientId())));
    EXPECT_NE(client.getClientId(), 0u);
    EXPECT_EQ(client.getClientUUID(), ClientId::makeUUID(client.getClientId(), "device"));
}

TEST_F(KubrinClientTest, TheNextStartReusesTheClientIdAndUuid) {
    uint64_t id = 0;
    UUID uuid;
    {
        // The inner scope destroys the first client before the second starts, so a matching id
        // must come from the folder they share and not from a live object.
        TestClient first(record);
        first.init();
        id = first.getClientId();
        uuid = first.getClientUUID();
    }
    TestClient second(record);
    second.init();
    EXPECT_EQ(second.getClientId(), id);
    EXPECT_EQ(second.getClientUUID(), uuid);
}

TEST_F(KubrinClientTest, AutoLoadStartsAWorldInsteadOfTheMenu) {
    std::vector<WorldSummary> worlds(3);
    worlds[0].id = "old";
    worlds[0].lastPlayed = 100;
    worlds[1].id = "newest";
    worlds[1].lastPlayed = 300;
    worlds[2].id = "tie";
    worlds[2].lastPlayed = 300;
    ASSERT_NE(KubrinClient::newestWorld(worlds), nullptr);
    // Two worlds share the highest time, 300. The one listed first wins, so "newest" at index 1
    // beats "tie" at index 2.
    EXPECT_EQ(KubrinClient::newestWorld(worlds)->id, "newest");
    EXPECT_EQ(KubrinClient::newestWorld({}), nullptr);

    {
        // No world yet: the menu, even with the switch on.
        std::filesystem::create_directories(root());
        std::ofstream(root() + "/options.txt") << "dev_autoloadlevel:1\n";
        TestClient maker(record);
        maker.init();
        EXPECT_NE(std::find(record.log.begin(), record.log.end(), "start menu"), record.log.end());
        std::unique_ptr<Level> level;
        // Leaves a world on disk for the second client to find; the level itself is dropped at the
        // end of the scope.
        ASSERT_EQ(maker.createLevel("w1", "First", LevelSettings(), level).state, LevelStorageState::Ok);
    }
    // The first client logged "start menu", which would make the last check of this test fail if
    // it stayed.
    record.log.clear();
    TestClient client(record);
    client.init();
    EXPECT_NE(std::find(record.log.begin(), record.log.end(), "start game w1 First"), record.log.end());
    EXPECT_EQ(std::find(record.log.begin(), record.log.end(), "start menu"), record.log.end());
}

TEST_F(KubrinClientTest, TearsDownWithoutUsingWhatWentBefore) {
    {
        std::unique_ptr<TestClient> client = startedClient();
        enterGame(*client);
        // The screen is passed as a temporary, so the client is its sole owner and "menu
        // destroyed" shows exactly when the client lets it go.
        client->setScreen(screen("menu"));
        record.log.clear();
    }
    // Users end before what they were built on: the particle engine before the level renderer, the
    // music manager before the sound engine, the event manager and multiplayer service before the
    // user manager. There is no "menu removed" line, since teardown drops the screen without
    // calling removed().
    EXPECT_EQ(record.log,
              (Log{"release constant buffer layouts", "level renderer leaves the level", "~particle engine",
                   "~game renderer", "~level renderer", "~snoop client", "release constant buffers",
                   "menu destroyed", "~event manager", "~multiplayer service", "~user manager",
                   "release render device", "~mob effects layout", "~music manager", "~sound engine", "~gui",
                   "~input handler", "~screen chooser"}));
}

// The process-wide entity dispatcher draws the started client's hand (its
// local player's item or arm) and lets go of the client with it.
TEST_F(KubrinClientTest, TheEntityDispatcherDrawsTheStartedClientsHand) {
    EntityRenderDispatcher& entities = EntityRenderDispatcher::getInstance();
    {
        std::unique_ptr<TestClient> client = startedClient();
        EXPECT_EQ(entities.client, client.get());
        ASSERT_NE(entities.itemInHandRenderer, nullptr);
        EXPECT_EQ(entities.itemInHandRenderer->client, client.get());
    }
    EXPECT_EQ(entities.client, nullptr);
    // The hand renderer outlives the client because the dispatcher belongs to the process; only
    // its pointer back to the client is cleared.
    EXPECT_EQ(entities.itemInHandRenderer->client, nullptr);
}

TEST_F(KubrinClientTest, TicksRenderAndChooseMusicEachFrame) {
    std::unique_ptr<TestClient> client = startedClient();
    // Menus: no level, so nothing of the world ticks; the frame still renders.
    client->runFrame(0);
    EXPECT_EQ(record.gameRendererRenders, 1);
    EXPECT_EQ(record.music, (std::vector<std::string>{"music.menu"}));
    EXPECT_EQ(record.soundUpdates, 1);
    client->runFrame(2);
    // Without a level the game renderer is not ticked, while particles and the gui still are, once
    // per tick.
    EXPECT_TRUE(record.gameRendererTicks.empty());
    EXPECT_EQ(record.particleTicks, 2);
    EXPECT_EQ(record.guiTicks, 2);
    EXPECT_TRUE(client->textureTicks.empty());

    enterGame(*client);
    client->runFrame(10);
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int32_t i = 0; i < 10; ++i) {
        expected.emplace_back(i, 9);
    }
    EXPECT_EQ(record.gameRendererTicks, expected);
    // The atlas uploads once, on the last tick.
    EXPECT_EQ(client->textureTicks,
              (std::vector<bool>{false, false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(record.gameRendererRenders, 3);

    client->setRenderAllowed(false);
    client->runFrame(1);
    EXPECT_EQ(record.gameRendererRenders, 3);
    // Four frames were run, with 0, 2, 10 and 1 ticks. Music was chosen in each, including the
    // last one, where rendering was off.
    EXPECT_EQ(record.music.size(), 4u);
}

TEST_F(KubrinClientTest, StillTexturesWarmUpOnceAndNotBehindAHidingScreen) {
    std::unique_ptr<TestClient> client = startedClient();
    client->getOptions().animateTextures = false;
    enterGame(*client);
    auto hiding = screen("hiding");
    // The test keeps its own pointer so that it can flip showsGame while the client has the screen
    // open.
    client->setScreen(hiding);
    client->runFrame(3);
    EXPECT_TRUE(client->textureTicks.empty());

    hiding->showsGame = true;
    client->runFrame(3);
    // The expected series is kTextureWarmUpTicks calls without upload and then one with it, so the
    // atlas is uploaded once, after the last step.
    std::vector<bool> warmUp(KubrinClient::kTextureWarmUpTicks, false);
    warmUp.push_back(true);
    EXPECT_EQ(client->textureTicks, warmUp);
    // Once warmed, further frames add nothing, so the size stays that of one series.
    client->runFrame(3);
    EXPECT_EQ(client->textureTicks.size(), warmUp.size());

    client->setTexturesWarmed(false); // as a resume does
    client->runFrame(1);
    // A frame of a single tick added the full series again: the warm-up runs in one go and is not
    // spread over ticks.
    EXPECT_EQ(client->textureTicks.size(), 2 * warmUp.size());
}

TEST_F(KubrinClientTest, AScreenReplacedFromItsOwnTickLivesUntilTheCallReturns) {
    std::unique_ptr<TestClient> client = startedClient();
    auto first = screen("first");
    std::weak_ptr<NotingScreen> watch = first;
    // Destroying the screen inside this call would also destroy the std::function being executed.
    // The line is logged after setScreen returns, yet comes before "first removed", so a change
    // asked for during a tick is only carried out once the tick is over.
    first->onTick = [&] {
        client->setScreen(screen("second"));
        record.log.push_back(watch.expired() ? "first gone in its tick" : "first alive in its tick");
    };
    client->setScreen(std::move(first));
    // Makes sure the test holds no owner of its own; otherwise the screen would stay alive
    // whatever the client did and the check would prove nothing.
    first.reset();
    record.log.clear();
    client->runFrame(1);
    // The old screen goes once the client's call into it has returned.
    EXPECT_EQ(record.log,
              (Log{"first alive in its tick", "first removed", "second init 284x160", "first destroyed"}));
    EXPECT_EQ(static_cast<NotingScreen*>(client->getScreen())->name, "second");

    // The same from the input step.
    auto* second = static_cast<NotingScreen*>(client->getScreen());
    second->onInput = [&] { client->setScreen(nullptr); };
    client->runFrame(1);
    EXPECT_EQ(client->getScreen(), nullptr);
}

TEST_F(KubrinClientTest, BackPressesGoToTheScreenCurrentAtEachPress) {
    std::unique_ptr<TestClient> client = startedClient();
    auto first = screen("first");
    first->onBack = [&] {
        client->setScreen(screen("second"));
        return true;
    };
    client->setScreen(first);
    first.reset();
    client->requestBack();
    client->requestBack();
    record.log.clear();
    // Both queued presses are handled in one frame, even with zero ticks. The first press replaces
    // the screen, and the swap is finished before the second is delivered, so that one reaches
    // "second". It declines, but with no game running it stays open.
    client->runFrame(0);
    EXPECT_EQ(record.log,
              (Log{"first back", "first removed", "second init 284x160", "first destroyed", "second back"}));
    EXPECT_EQ(client->getQueuedBackPresses(), 0u);
}

TEST_F(KubrinClientTest, BackInMenusAndInGame) {
    std::unique_ptr<TestClient> client = startedClient();
    EXPECT_TRUE(client->handleBack(false)); // no screen, no game
    client->setScreen(screen("menu"));
    EXPECT_FALSE(client->handleBack(true)); // the menu decides
    record.log.clear();

    enterGame(*client);
    EXPECT_TRUE(client->handleBack(true)); // in a game only the release acts
    // The screen was not even asked about the press, or "menu back down" would be here.
    EXPECT_TRUE(record.log.empty());
    EXPECT_TRUE(client->handleBack(false)); // the menu did not take it: closed
    EXPECT_EQ(client->getScreen(), nullptr);
    EXPECT_FALSE(client->handleBack(false)); // no screen: the pause screen
    EXPECT_EQ(record.log, (Log{"menu back", "menu removed", "menu destroyed", "pause screen"}));
}

TEST_F(KubrinClientTest, ReplacingScreensPopsAndPushesOneMappingAndSavesTheGame) {
    std::unique_ptr<TestClient> client = startedClient();
    KubrinInputHandler& input = *client->getInputHandler();
    client->setScreen(screen("a"));
    // The bottom entry is the game's own mapping and an open screen adds one on top. Replacing a
    // screen pops before it pushes, so the depth stays at 2 instead of growing with each screen.
    EXPECT_EQ(input.getMappingStack(), (std::deque<std::string>{"gamePlayNormal", "screen"}));
    client->setScreen(screen("b"));
    EXPECT_EQ(input.getMappingStack(), (std::deque<std::string>{"gamePlayNormal", "screen"}));
    // Outside a call into the old screen nothing has to keep it alive, so "a" is destroyed before
    // "b" is initialised. When replaced from its own tick, a screen goes after the new one's init.
    EXPECT_EQ(record.log, (Log{"a init 284x160", "a removed", "a destroyed", "b init 284x160"}));
    client->setScreen(nullptr);
    EXPECT_EQ(input.getMappingStack(), (std::deque<std::string>{"gamePlayNormal"}));
    EXPECT_TRUE(client->isMouseGrabbed());
    client->setScreen(screen("c"));
    EXPECT_FALSE(client->isMouseGrabbed());
    client->setScreen(nullptr);

    enterGame(*client);
    // Entering the game may itself save, so the count is taken here and only the difference made
    // by opening the screen is checked.
    const int32_t saves = world.levelDataSaves;
    client->setScreen(screen("pause"));
    EXPECT_EQ(world.levelDataSaves, saves + 1);
}

TEST_F(KubrinClientTest, AGameModeChangeHandsTheLayoutToTheInputHandler) {
    std::unique_ptr<TestClient> client = startedClient();
    enterGame(*client);
    // Blanks the layout that setSize handed over, so the 854 found below can only have come from
    // the game mode change.
    client->getInputHandler()->config = Config();
    client->setGameMode(1);
    EXPECT_EQ(client->getInputHandler()->config.width, 854);
    EXPECT_EQ(client->getInputHandler()->config.client, client.get());
    std::unique_ptr<ClientNetworkHandler> observer = client->createLocalPacketObserver();
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(observer->level, client->getLevel());
}

TEST_F(KubrinClientTest, SizeAndGuiScale) {
    // A platform of 16 pixels per millimetre.
    class DensePlatform : public StorageAppPlatform {
    public:
        using StorageAppPlatform::StorageAppPlatform;
        float getPixelsPerMillimeter() const override { return density; }
        float density = 10.0f;
    };
    std::unique_ptr<TestClient> client = startedClient();
    // A scale of 0 asks for one derived from the size, and NaN is treated the same way; 2.5 is
    // used as given. The step from 1 to 2 lies exactly at width 400, with 399 still at 1. Density
    // counts too: 1200x800 at 16 gets 6, more than 1920x1080 at 10. A size of 0x0 is stored as
    // 240x140.
    const struct {
        int32_t width;
        int32_t height;
        float scale;
        float density;
        int32_t storedWidth;
        int32_t storedHeight;
        float guiScale;
    } cases[] = {
        {0, 0, 0.0f, 10.0f, 240, 140, 1.0f},
        {399, 300, 0.0f, 10.0f, 399, 300, 1.0f},
        {400, 300, 0.0f, 10.0f, 400, 300, 2.0f},
        {800, 600, 0.0f, 10.0f, 800, 600, 3.0f},
        {1920, 1080, 0.0f, 10.0f, 1920, 1080, 4.0f},
        {2560, 1440, 0.0f, 10.0f, 2560, 1440, 6.0f},
        {3840, 2160, 0.0f, 10.0f, 3840, 2160, 8.0f},
        {1200, 800, 0.0f, 16.0f, 1200, 800, 6.0f},
        {1920, 1080, 2.5f, 10.0f, 1920, 1080, 2.5f},
        {320, 200, 2.5f, 10.0f, 320, 200, 2.5f},
        {1920, 1080, std::nanf(""), 10.0f, 1920, 1080, 4.0f},
    };
    for (const auto& c : cases) {
        // Handed to nobody: constructing it is what puts its density in force, so it has to exist
        // before setSize is called.
        DensePlatform dense(storage.path);
        dense.density = c.density;
        client->setSize(c.width, c.height, c.scale);
        EXPECT_EQ(client->getWidth(), c.storedWidth);
        EXPECT_EQ(client->getHeight(), c.storedHeight);
        // The bare name is the global that setSize writes; c.guiScale is the expected value from
        // the table.
        EXPECT_EQ(guiScale, c.guiScale) << c.width << " at " << c.density;
        EXPECT_EQ(invGuiScale, 1.0f / c.guiScale);
    }
}

TEST_F(KubrinClientTest, SizeHandsTheLayoutOut) {
    std::unique_ptr<TestClient> client = startedClient();
    auto menu = screen("menu");
    client->setScreen(menu);
    // Has to be set before setSize, which works out the touch scale from it.
    client->getOptions().dpadScale = 1.0f;
    client->setSize(1920, 960, 0.0f);
    // s = (960 * 0.5 / 48 - 3) * 1 + 3 = 10.
    EXPECT_FLOAT_EQ(client->getTouchScale(), 10.0f);
    const Config& config = client->getGui()->config;
    EXPECT_EQ(config.width, 1920);
    EXPECT_EQ(config.height, 960);
    EXPECT_EQ(config.guiScale, 4.0f);
    // Gui sizes are pixels divided by the scale: 1920 / 4 = 480 and 960 / 4 = 240. The open screen
    // gets the same two numbers.
    EXPECT_EQ(config.guiWidth, 480);
    EXPECT_EQ(config.guiHeight, 240);
    EXPECT_FLOAT_EQ(config.touchScale, 10.0f);
    EXPECT_EQ(config.client, client.get());
    EXPECT_EQ(client->getInputHandler()->config.guiWidth, 480);
    // m = min(10 * 10, 4 * 18) = 72: icons of 72, origin 4 + 144.
    EXPECT_EQ(client->getMobEffectsLayout()->iconSize, 72);
    EXPECT_EQ(client->getMobEffectsLayout()->margin, 148);
    EXPECT_EQ(menu->width, 480);
    EXPECT_EQ(menu->height, 240);

    client->getOptions().apply({{"gfx_pixeldensity", "6.5"}});
    client->setSize(1920, 960, 0.0f); // h * 0.5 / 48 - 3 = 7
    // A stored density is turned back into a dpad scale, replacing the 1.0 set above: (6.5 - 3) /
    // 7 = 0.5. The touch scale then comes out as 7 * 0.5 + 3 = 6.5, the density that was asked
    // for.
    EXPECT_FLOAT_EQ(client->getOptions().dpadScale, 0.5f);
    EXPECT_FLOAT_EQ(client->getTouchScale(), 6.5f);
}

} // namespace
