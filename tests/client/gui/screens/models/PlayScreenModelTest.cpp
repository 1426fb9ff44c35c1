// The play screen's model and controller over a started client without
// drawing: stored worlds written by hand, discovered games and external
// servers given to the model, and a chooser and client that write down what
// they were asked.

#include "client/gui/screens/models/PlayScreenModel.h"

#include "client/gui/components/LocalServerListItemElement.h"
#include "client/gui/components/QTVServerInfo.h"
#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIEvent.h"
#include "client/gui/screens/controllers/PlayScreenController.h"
#include "nbt/CompoundTag.h"
#include "network/ExternalServerFile.h"
#include "support/FileFixtures.h"
#include "support/InputClient.h"
#include "support/LevelDatFixtures.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The model's clock returns this fixed second, and the stored worlds take their last-played times
// relative to it, so ages come out exact: kNow - 10 is an age of 10 seconds. ManualClock is
// separate and drives the client's time.
constexpr int64_t kNow = 2000000000;

// Turns each navigation call into one line of text, so a test can compare the exact sequence of
// screens asked for. The overrides do not call their base. The log is a reference to the fixture's
// list, which has to outlive the chooser.
class PlayChooser : public ScreenChooser {
public:
    PlayChooser(std::vector<std::string>& log, KubrinClient& client, SetScreen set)
        : ScreenChooser(client, std::move(set), false, 1), log(log) {}
    void showStartMenuScreen() override { log.push_back("start menu"); }
    void showCreateWorldScreen(int32_t mode, const QTVServerInfo& server) override {
        log.push_back("create " + std::to_string(mode) + " " + server.name);
    }
    void showEditWorldScreen(const WorldSummary& world) override { log.push_back("edit " + world.id); }
    void showAddExternalServerScreen() override { log.push_back("add server"); }
    // The callback is dropped without being run, so whatever the caller wanted done behind the
    // progress screen does not happen here.
    void showProgressScreen(int32_t kind, std::function<void()>) override {
        log.push_back("progress " + std::to_string(kind));
    }
    void showDisconnectionScreen(const std::string& key) override { log.push_back("disconnection " + key); }
    std::vector<std::string>& log;
};

// Puts PlayChooser in place of the usual chooser when the client asks its factory for one. It
// passes on the same log reference, so screens and client calls land in one list in the order they
// happen. The bool argument is ignored: PlayChooser hands its base a fixed false.
class PlayFactory : public InputClientFactory {
public:
    PlayFactory(InputClientRecord& record, std::vector<std::string>& log)
        : InputClientFactory(record), log(log) {}
    std::unique_ptr<ScreenChooser> makeScreenChooser(KubrinClient& client, ScreenChooser::SetScreen set,
                                                     bool) override {
        return std::make_unique<PlayChooser>(log, client, std::move(set));
    }
    std::vector<std::string>& log;
};

class PlayClient : public KubrinClient {
public:
    // In the initialiser list "log" names the parameter, so it can go to the factory while the
    // base is being built, before the member of the same name is bound. kArguments can be used
    // that early because it is static.
    PlayClient(InputClientRecord& record, std::vector<std::string>& log)
        : KubrinClient(1, kArguments, std::make_unique<PlayFactory>(record, log), &ManualClock::read),
          log(log) {}
    void startGame(const std::string& id, const std::string& name, const LevelSettings& settings) override {
        log.push_back("start " + id + " " + name + " seed " + std::to_string(settings.seed) + " type " +
                      std::to_string(settings.gameType) + " generator " +
                      std::to_string(static_cast<int32_t>(settings.generator)));
    }
    // Reports success without connecting, so the caller carries on as after a join that worked.
    bool joinMultiplayer(const std::string& address, int32_t port) override {
        log.push_back("join " + address + ":" + std::to_string(port));
        return true;
    }
    static constexpr const char* kArguments[] = {"kubrin"};
    std::vector<std::string>& log;
};

class PlayScreenModelTest : public ::testing::Test {
protected:
    // The order matters: the clock is set before the client that reads it is built, and the
    // platform holder is in place before init. With no current language, translated texts come
    // back as their keys, which the expectations spell out. The log is emptied last so that
    // nothing asked for during start-up counts.
    void SetUp() override {
        ManualClock::nowS = 100.0;
        holder.platform = &platform;
        client = std::make_unique<PlayClient>(record, log);
        client->setPlatformHolder(&holder);
        client->init();
        I18n::setCurrent(nullptr);
        model = std::make_shared<PlayScreenModel>(*client, [] { return kNow; });
        log.clear();
    }
    // The model was built on the client, so it is released first. A controller in a test body
    // shares ownership of the model but is already gone by now.
    void TearDown() override {
        model.reset();
        client.reset();
    }

    std::string worlds() const { return storage.path + ExternalFileLevelStorageSource::kWorldsFolder; }

    // A stored world with that name, game type and last-played time.
    void writeWorld(const std::string& id, const std::string& name, int32_t gameType, int64_t lastPlayed) {
        LevelData data;
        data.levelName = name;
        data.gameType = gameType;
        std::unique_ptr<CompoundTag> tag = data.createTag();
        // Put in after createTag, so that the caller's time is the one stored, whatever LevelData
        // wrote itself.
        tag->putInt64("LastPlayed", lastPlayed);
        std::filesystem::create_directories(worlds() + "/" + id);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the model reads it. Opening it truncates, which lets a second call with
        // the same id replace a world while the number of worlds stays the same.
        std::ofstream(worlds() + "/" + id + "/level.dat", std::ios::binary)
            << levelDatBytes(4, rootTagBytes(*tag));
    }

    // A discovered game with 2 of 5 players, shown in a row as "2/5". The address is a number with
    // the first octet highest: 0x7F000002 is 127.0.0.2.
    static RemoteServerEntry lanGame(const std::string& name, uint32_t address, uint16_t port,
                                     int32_t protocol) {
        RemoteServerEntry game;
        game.name = name;
        game.protocol = protocol;
        game.version = "0.12.0";
        game.players = 2;
        game.maxPlayers = 5;
        game.address = RakNet::SystemAddress(address, port);
        return game;
    }

    // Builds the event a row's button sends: the id is looked up by name, and the row travels in
    // the property #collection_index. With down false it is the release. The pointer's place
    // matters for telling a click from a drag.
    UIEvent press(const std::string& button, int32_t index, bool down = true, float x = 0.0f,
                  float y = 0.0f) const {
        UIEvent event;
        event.type = UIEventType::Button;
        event.pressed = down ? 1 : 0;
        event.x = x;
        event.y = y;
        event.buttonId = client->getInputHandler()->getButtonId(button);
        event.properties = std::make_shared<PropertyBag>();
        event.properties->setInt("#collection_index", index);
        return event;
    }

    // The declaration order carries meaning: platform reads storage.path in its initialiser, so
    // storage stands first. The client is handed references to record and log, so it comes after
    // them and would be destroyed before them.
    TempFolder storage;
    InputStoragePlatform platform{storage.path};
    AppPlatformHolder holder;
    InputClientRecord record;
    std::vector<std::string> log;
    std::unique_ptr<PlayClient> client;
    std::shared_ptr<PlayScreenModel> model;
};

} // namespace

TEST(PlayScreenModelTextTest, AgesSizesAndPlayerCounts) {
    // This test runs without the fixture, whose SetUp would otherwise clear the language.
    I18n::setCurrent(nullptr);
    // The ages stand on the edges: 86399 is the last second of today, 86400 is one day, 172800 two
    // days, 604800 seven days and 2419200 four weeks. A negative age, from a last-played time
    // ahead of the clock, counts as today.
    const struct {
        int64_t age;
        std::string text;
    } ages[] = {
        {-50, "playscreen.lastPlayed.today"},       {86399, "playscreen.lastPlayed.today"},
        {86400, "playscreen.lastPlayed.yesterday"}, {172800, "playscreen.lastPlayed.daysAgo"},
        {604800, "playscreen.lastPlayed.weeksAgo"}, {2419200, "playscreen.lastPlayed.longAgo"},
    };
    for (const auto& c : ages) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check that accepts anything after the key.
        EXPECT_EQ(PlayScreenModel::lastPlayedText(c.age).rfind(c.text, 0), 0u) << c.age;
    }
    // The parameter is a count of whole units: 172800 / 86400 = 2 days, and 604800 seconds are 1
    // week.
    EXPECT_EQ(LocalServerListItemElement::lastPlayedEntry(172800).params, std::vector<std::string>{"2"});
    EXPECT_EQ(LocalServerListItemElement::lastPlayedEntry(604800).params, std::vector<std::string>{"1"});

    // The decimals depend on the size: 524288 / 1048576 = 0.5 gets two, 12.34 MB gets one, and
    // 1536 MB moves to gigabytes, 1536 / 1024 = 1.5, with three.
    EXPECT_EQ(PlayScreenModel::sizeText(524288), "0.50 MB");
    EXPECT_EQ(PlayScreenModel::sizeText(static_cast<int64_t>(12.34 * 1048576)), "12.3 MB");
    EXPECT_EQ(PlayScreenModel::sizeText(int64_t{1536} * 1048576), "1.500 GB");

    // Reaching or passing the maximum reads as full, and a count of -1 is shown as 0.
    EXPECT_EQ(PlayScreenModel::playerCountText(5, 5), "Full");
    EXPECT_EQ(PlayScreenModel::playerCountText(6, 5), "Full");
    EXPECT_EQ(PlayScreenModel::playerCountText(-1, 4), "0/4");
    EXPECT_EQ(PlayScreenModel::playerCountText(2, 5), "2/5");
}

TEST_F(PlayScreenModelTest, WorldsAreListedNewestFirstAndRebuiltOnlyWhenTheirCountChanges) {
    writeWorld("a", "Old", 0, kNow - 700000);
    writeWorld("b", "New", 1, kNow - 10);
    model->refreshLocalWorlds();
    ASSERT_EQ(model->getRowCount(0), 2);
    EXPECT_TRUE(model->listsChanged);
    EXPECT_EQ(model->localWorlds[0].header, "New");
    EXPECT_EQ(model->localWorlds[0].description1, "playscreen.lastPlayed.today");
    EXPECT_EQ(model->localWorlds[0].description2, "selectWorld.gameMode.creative");
    EXPECT_EQ(model->localWorlds[1].header, "Old");
    EXPECT_EQ(model->localWorlds[1].description2, "selectWorld.gameMode.survival");

    // The rewritten world has a new name and the newest time, so a rebuild would put "Renamed" at
    // index 0. The flag is cleared first so that a rebuild would also show there.
    model->listsChanged = false;
    writeWorld("a", "Renamed", 0, kNow);
    model->refreshLocalWorlds();
    EXPECT_FALSE(model->listsChanged);
    EXPECT_EQ(model->localWorlds[1].header, "Old") << "same count: the rows stay";

    // join takes the row index and then the list, 0 for local worlds and 1 for network games. The
    // name comes from the row and not from the file, so index 1 still starts "Old".
    model->join(1, 0);
    model->join(2, 0);
    ASSERT_EQ(log.size(), 1u) << "an index past the rows is ignored";
    EXPECT_EQ(log[0], "start a Old seed -1 type -1 generator 4");
}

// A world whose settings cannot be read keeps its row, under its folder's
// name, saying in red that it is damaged in place of its age and mode.
TEST_F(PlayScreenModelTest, ADamagedWorldIsListedAndMarked) {
    writeWorld("a", "Whole", 0, kNow - 10);
    // Forty 0xff bytes hold no readable settings and the level.dat_old beside them is empty, so
    // neither file can supply a name or a time.
    writeFile(worlds() + "/Bruno/level.dat", std::string(40, '\xff'));
    writeFile(worlds() + "/Bruno/level.dat_old", "");
    model->refreshLocalWorlds();
    ASSERT_EQ(model->getRowCount(0), 2);
    EXPECT_EQ(model->localWorlds[0].header, "Whole");
    EXPECT_EQ(model->localWorlds[0].description1, "playscreen.lastPlayed.today");
    const LocalWorldRow& damaged = model->localWorlds[1];
    EXPECT_EQ(damaged.header, "Bruno");
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the c would become part of the number after \x. The two bytes are the section sign in
    // UTF-8, which together with c starts red text.
    EXPECT_EQ(damaged.description1, "\xC2\xA7" "cplayscreen.damaged");
    EXPECT_EQ(damaged.description2, "");
    EXPECT_TRUE(damaged.summary.damaged);
}

TEST_F(PlayScreenModelTest, NetworkRowsInOrderWithTheExternalServerTakingItsGame) {
    ExternalServerFile& servers = *client->getExternalServerFile();
    servers.addServer("Mine", "127.0.0.1", 19140);
    servers.addServer("Far", "far.example", 19132);
    const uint32_t loopback = 0x7F000001;
    // Three games and two servers make three rows: "Older" is left out for its protocol 27,
    // "Server" has the address and port of "Mine" and merges into that row, and no game answers
    // for "Far".
    model->refreshNetworkWorlds({lanGame("Listed", 0x7F000002, 19132, 28),
                                 lanGame("Older", 0x7F000003, 19132, 27),
                                 lanGame("Server", loopback, 19140, 28)},
                                {});
    ASSERT_EQ(model->getRowCount(1), 3);
    const NetworkWorldRow& lan = model->networkWorlds[0];
    // Type 1 is a discovered game, described by its address alone; type 2 is a stored external
    // server, described by address and port.
    EXPECT_EQ(lan.type, 1);
    EXPECT_EQ(lan.header, "Listed");
    EXPECT_EQ(lan.description1, "127.0.0.2");
    EXPECT_EQ(lan.playerCount, "2/5");
    const NetworkWorldRow& answered = model->networkWorlds[1];
    EXPECT_EQ(answered.type, 2);
    EXPECT_EQ(answered.header, "Server") << "the game's name, listed once as the server";
    EXPECT_EQ(answered.description1, "127.0.0.1:19140");
    EXPECT_EQ(answered.description2, "Mine");
    // Status 0 means the server has answered. Status 1 means it is still being located, with "?"
    // in place of the player count.
    EXPECT_EQ(answered.status, 0);
    const NetworkWorldRow& waiting = model->networkWorlds[2];
    EXPECT_EQ(waiting.header, "progressScreen.message.locating");
    EXPECT_EQ(waiting.description2, "Far");
    EXPECT_EQ(waiting.playerCount, "?");
    EXPECT_EQ(waiting.status, 1);

    // The reset forgets the answer: the server is located again.
    model->resetNetworkCopies();
    model->refreshNetworkWorlds({}, {});
    ASSERT_EQ(model->getRowCount(1), 2);
    EXPECT_EQ(model->networkWorlds[0].status, 1);
    EXPECT_EQ(model->networkWorlds[0].description2, "Mine");
}

TEST_F(PlayScreenModelTest, JoinsByRowType) {
    client->getExternalServerFile()->addServer("Mine", "127.0.0.1", 19140);
    model->refreshNetworkWorlds({lanGame("Listed", 0x7F000002, 19133, 28)}, {});
    ASSERT_EQ(model->getRowCount(1), 2);
    // Row 0 is the discovered game and row 1 the external server; their different ports, 19133 and
    // 19140, show which address was used.
    model->join(0, 1);
    model->join(1, 1);
    // With the network off, the same row leads to neither a join nor a progress screen, so the log
    // gains just one entry.
    platform.networkAvailable = false;
    model->join(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"join 127.0.0.2:19133", "progress 0", "join 127.0.0.1:19140",
                                             "progress 0", "disconnection disconnectionScreen.noWIFI"}));
}

TEST_F(PlayScreenModelTest, TheControllerBindsRowsAndActsOnItsButtons) {
    writeWorld("w1", "World", 1, kNow);
    client->getExternalServerFile()->addServer("Mine", "127.0.0.1", 19140);
    // The world and the server are stored before this, because onOpen fills both lists from them.
    PlayScreenController controller(model);
    controller.onOpen();
    ASSERT_EQ(model->getRowCount(0), 1);
    ASSERT_EQ(model->getRowCount(1), 1);

    PropertyBag bag;
    // An empty second name stores the value under its own name; a given one renames it, as
    // #game_type_local becomes #visible.
    controller.bind("#local_world_item_grid_dimension", "", bag);
    controller.bind("#local_world_item_count", "", bag);
    controller.bindCollection("#local_world_item", 0, "#header", "", bag);
    controller.bindCollection("#local_world_item", 0, "#game_type_local", "#visible", bag);
    controller.bindCollection("#network_world_item", 0, "#game_offline", "#offline", bag);
    // The network list has one row, so index 5 is past its end and must leave the bag untouched:
    // #header still holds "World" from the bind on the local list.
    controller.bindCollection("#network_world_item", 5, "#header", "", bag);
    const Json::Value& dimension = bag.get("#local_world_item_grid_dimension");
    ASSERT_EQ(dimension.size(), 2u);
    EXPECT_EQ(dimension[0].asInt(), 1);
    EXPECT_EQ(dimension[1].asInt(), 1);
    EXPECT_EQ(bag.getString("#local_world_item_count", ""), "1");
    EXPECT_EQ(bag.getString("#header", ""), "World");
    EXPECT_TRUE(bag.get("#visible").asBool());
    EXPECT_TRUE(bag.get("#offline").asBool());

    EXPECT_EQ(controller.handleEvent(press("button.menu_local_world_create", 0)).code, 0);
    EXPECT_EQ(controller.handleEvent(press("button.menu_local_world_item_edit", 0)).code, 0);
    EXPECT_EQ(controller.handleEvent(press("button.menu_network_add_external", 0)).code, 0);
    EXPECT_EQ(controller.handleEvent(press("button.menu_exit", 0)).code, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"create 0 My World", "edit w1", "add server", "start menu"}));

    // Removing: only an external server's row, and the view refreshes.
    EXPECT_EQ(controller.handleEvent(press("button.menu_network_world_item_remove", 3)).code, 1);
    EXPECT_EQ(client->getExternalServerFile()->getEntries().size(), 1u);
    EXPECT_EQ(controller.handleEvent(press("button.menu_network_world_item_remove", 0)).code, 1);
    EXPECT_TRUE(client->getExternalServerFile()->getEntries().empty());

    // Refreshes come at most once a second; relayout only when a list changed.
    EXPECT_EQ(controller.tick(), 5);
    ManualClock::nowS += 1.5;
    EXPECT_EQ(controller.tick(), 1) << "the network list is rebuilt on every refresh";
    controller.bind("#network_world_item_grid_dimension", "", bag);
    const Json::Value& none = bag.get("#network_world_item_grid_dimension");
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[0].asInt(), 0) << "no rows: (0, 0)";
    EXPECT_EQ(none[1].asInt(), 0);
}

// A row opens its world when clicked: pressed and let go over it. A press
// dragged away or let go over another row opens nothing.
TEST_F(PlayScreenModelTest, ARowOpensOnTheReleaseOfAClickOnIt) {
    writeWorld("w1", "Older", 0, kNow - 10);
    writeWorld("w2", "Newer", 0, kNow);
    // The newer world sorts first, so index 1 is w1 and index 0 is w2.
    PlayScreenController controller(model);
    controller.onOpen();
    ASSERT_EQ(model->getRowCount(0), 2);
    const std::string row = "button.menu_local_world_item";

    EXPECT_EQ(controller.handleEvent(press(row, 1, true, 40, 70)).code, 0);
    EXPECT_TRUE(log.empty()) << "nothing on the press";
    // The pointer moved 3 across and 4 down, a distance of 5, which still counts as a click.
    EXPECT_EQ(controller.handleEvent(press(row, 1, false, 43, 74)).code, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("start w1 Older", 0), 0u) << log[0];
    log.clear();

    // The first two cases stay on the pressed row but move 20 and 10 units, which is too far. The
    // third moves 4, less than the accepted click, so the other row is what rejects it.
    const struct {
        const char* what;
        int32_t releasedOn;
        float x;
        float y;
    } drags[] = {{"dragged down the list", 1, 40, 90},
                 {"dragged sideways", 1, 50, 70},
                 {"let go over the next row", 0, 40, 74}};
    for (const auto& drag : drags) {
        EXPECT_EQ(controller.handleEvent(press(row, 1, true, 40, 70)).code, 0);
        EXPECT_EQ(controller.handleEvent(press(row, drag.releasedOn, false, drag.x, drag.y)).code, 0);
        EXPECT_TRUE(log.empty()) << drag.what;
    }
    // A release without its press (the press went to another screen).
    EXPECT_EQ(controller.handleEvent(press(row, 0, false, 40, 70)).code, 0);
    EXPECT_TRUE(log.empty());
}

// The game-pad hints follow the device in use: hidden for the keyboard and
// the mouse, shown once a pad is used.
TEST_F(PlayScreenModelTest, TheControllerShowsPadHintsOnlyForAPad) {
    PlayScreenController controller(model);
    const auto hintsShown = [&] {
        // Each reading gets a fresh bag, so a value left by an earlier bind cannot be taken for
        // the current one.
        PropertyBag bag;
        controller.bind("#gamepad_helper_visible", "#visible", bag);
        return bag.get("#visible").asBool();
    };
    const auto modeChanged = [&](InputMode mode) {
        UIEvent event;
        event.type = UIEventType::InputModeChanged;
        event.mode = static_cast<int32_t>(mode);
        EXPECT_EQ(controller.handleEvent(event).code, 1) << "the view refreshes its bindings";
    };
    EXPECT_FALSE(hintsShown());
    modeChanged(InputMode::MouseAndKeyboard);
    EXPECT_FALSE(hintsShown());
    modeChanged(InputMode::GamePad);
    EXPECT_TRUE(hintsShown());
    // Touch after the pad hides the hints again: they follow the latest mode and do not stay on
    // once shown.
    modeChanged(InputMode::Touch);
    EXPECT_FALSE(hintsShown());
}
