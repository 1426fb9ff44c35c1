/*
 * Drives the form that creates or edits a world by setting its text boxes, calling its click
 * handlers and ticking it, then reads what came out. New worlds are checked through the start
 * requests and settings the test client records, and through the last event of its snoop client.
 * Edited worlds are written to storage first and read back from the same source afterwards, so
 * saving is covered too. The last tests draw the form and measure its layout. Some changes take
 * effect in the screen's tick, so a tick often stands between an action and its check.
 */
#include "client/gui/screens/CreateWorldScreen.h"

#include "client/Options.h"
#include "client/gui/Font.h"
#include "client/gui/components/Button.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/OptionButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "client/online/SnoopClient.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "support/WidgetTestEnvironment.h"
#include "world/item/ItemInstance.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/LevelStorageSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class CreateWorldScreenTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(427, 240);
        useFrame(427, 240);
    }

    std::shared_ptr<CreateWorldScreen> show(CreateWorldScreen::Mode mode = CreateWorldScreen::Local) {
        auto made = std::make_shared<CreateWorldScreen>(mode, QTVServerInfo());
        client->setScreen(made);
        return made;
    }
    // Turning the button over is not enough: the screen takes up its state in the next tick. The
    // assertion leaves just this helper when it fails, so the calling test goes on.
    static void advanced(CreateWorldScreen& target) {
        target.advancedButton->togglePressed();
        target.tick();
        ASSERT_TRUE(target.advanced);
    }
    // Needs at least one recorded event, since back() on an empty list is undefined.
    const SnoopClient::Event& lastEvent() const { return client->getSnoopClient()->events.back(); }
};

} // namespace

TEST(CreateWorldSeedTest, SeedsFromText) {
    // The second argument of seedFromText is the fallback, 1234 here. Text without a leading
    // number is hashed with factor 31: "abc" gives 97 * 961 + 98 * 31 + 99 = 96354. "12ab" keeps
    // its leading 12, and spaces around a number are ignored. Blank text takes the fallback, and
    // so does the single character "7".
    const struct {
        const char* text;
        int32_t seed;
    } cases[] = {
        {"abc", 96354}, {"-5", -5}, {"12ab", 12}, {"7", 1234}, {"  ", 1234}, {"", 1234}, {" 42 ", 42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CreateWorldScreen::seedFromText(c.text, 1234), c.seed) << '"' << c.text << '"';
    }
}

TEST(CreateWorldSeedTest, FolderIdsAreTwelveCharactersOfTheTimes) {
    // The length is fixed at twelve, which lets a later test cut the id off the front of a start
    // request. A change of 0.001 in the first argument or of 1 in the second must already give
    // another id.
    const std::string id = CreateWorldScreen::makeWorldId(12.345, 77);
    EXPECT_EQ(id.size(), 12u);
    EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-="),
              std::string::npos);
    EXPECT_NE(id, CreateWorldScreen::makeWorldId(12.346, 77));
    EXPECT_NE(id, CreateWorldScreen::makeWorldId(12.345, 78));
    // The first argument is a count of hardware threads and the second says whether world size is
    // limited. Two threads give type 1, one gives type 0, and a limit gives type 0 even with eight
    // threads.
    EXPECT_EQ(CreateWorldScreen::defaultWorldType(2, false), 1);
    EXPECT_EQ(CreateWorldScreen::defaultWorldType(1, false), 0);
    EXPECT_EQ(CreateWorldScreen::defaultWorldType(8, true), 0);
}

TEST_F(CreateWorldScreenTest, AnEmptyNameBecomesLevelAndAdvancedOffIgnoresTheSeed) {
    std::shared_ptr<CreateWorldScreen> target = show();
    EXPECT_EQ(target->gameType, 1) << "the default record opens a creative world";
    target->nameBox->setText("");
    // The text is typed while the advanced form is closed, so the world must start with the
    // default seed. The event still reports the typed text, as the last check shows.
    target->seedBox->setText("abc");
    target->buttonClicked(target->actionButton.get());
    ASSERT_EQ(client->started.size(), 1u);
    const std::string& started = client->started.back();
    // The start request is the twelve-character id, a space and the level name, so what follows
    // the id is " Level".
    EXPECT_EQ(started.substr(12), " Level");
    EXPECT_EQ(client->startedSettings.seed, target->defaultSeed);
    EXPECT_EQ(client->startedSettings.gameType, 1);
    // The expected generator depends on the machine that runs the test, so it is worked out from
    // the same thread count instead of being a fixed value.
    EXPECT_EQ(client->startedSettings.generator,
              static_cast<GeneratorType>(
                  CreateWorldScreen::defaultWorldType(std::thread::hardware_concurrency(), false)));
    EXPECT_EQ(client->startedSettings.spawnPos, LevelSettings::UNSET_POS);
    EXPECT_EQ(lastEvent().name, "CreateWorld");
    EXPECT_EQ(lastEvent().properties[1].second, "creative");
    EXPECT_EQ(lastEvent().properties[2].second, "abc");
}

// The same screen is started twice, first as a flat world and then as a limited one, to show that
// choosing flat overrides survival without losing that choice.
TEST_F(CreateWorldScreenTest, FlatWorldsAreCreativeAndAdvancedTakesTheSeed) {
    std::shared_ptr<CreateWorldScreen> target = show();
    advanced(*target);
    EXPECT_TRUE(target->seedBox->visible);
    target->buttonClicked(target->gameModeButtons[0].get());
    EXPECT_EQ(target->gameType, 0);
    // Type 2 is the flat world. It makes the survival button inactive, although survival was
    // chosen just before.
    target->buttonClicked(target->worldTypeButtons[2].get());
    EXPECT_FALSE(target->gameModeButtons[0]->active);
    target->nameBox->setText("Flat");
    target->seedBox->setText("abc");
    target->buttonClicked(target->actionButton.get());
    // This is the hash of "abc", taken now because the advanced form is open.
    EXPECT_EQ(client->startedSettings.seed, 96354);
    EXPECT_EQ(client->startedSettings.gameType, 1);
    EXPECT_EQ(client->startedSettings.generator, GeneratorType::Flat);
    // For a flat world the event carries "flat" in the place where the game mode otherwise stands.
    EXPECT_EQ(lastEvent().properties[1].second, "flat");

    target->buttonClicked(target->worldTypeButtons[0].get());
    target->buttonClicked(target->actionButton.get());
    EXPECT_EQ(client->startedSettings.gameType, 0) << "survival again once flat is left";
    EXPECT_EQ(client->startedSettings.generator, GeneratorType::Limited);
    EXPECT_EQ(lastEvent().properties[1].second, "survival");
}

TEST_F(CreateWorldScreenTest, ALimitedDeviceBlocksTheInfiniteTypeWithAMessage) {
    // The limit is set before the form is made, so the form opens with type 0 chosen and the
    // infinite type inactive.
    client->getOptions().worldSizeLimit = true;
    std::shared_ptr<CreateWorldScreen> target = show();
    advanced(*target);
    EXPECT_FALSE(target->worldTypeButtons[1]->active);
    EXPECT_EQ(target->worldType, 0);
    // The blocker takes the click meant for the inactive type button and starts a message that
    // lasts 120 ticks.
    target->buttonClicked(target->blocker.get());
    EXPECT_EQ(target->messageTimer, 120);
    // The timer falls by one a tick, so exactly 120 ticks bring it to 0.
    for (int i = 0; i < 120; ++i) {
        target->tick();
    }
    EXPECT_EQ(target->messageTimer, 0);
    // At -30 the message rests above the top edge. The previous position must match too, or
    // drawing between two ticks would still show it moving.
    EXPECT_EQ(target->messageY, -30.0f);
    EXPECT_EQ(target->messagePrevY, -30.0f);
}

// In both hosted modes the action button starts no world and the add-server button is never made,
// so code that uses that button must allow for null.
TEST_F(CreateWorldScreenTest, HostedFormsDoNothingOnTheirActionAndGoBackTheirWay) {
    for (CreateWorldScreen::Mode mode : {CreateWorldScreen::Tarrow, CreateWorldScreen::TarrowReset}) {
        std::shared_ptr<CreateWorldScreen> target = show(mode);
        target->buttonClicked(target->actionButton.get());
        EXPECT_TRUE(client->started.empty());
        EXPECT_EQ(target->addServerButton, nullptr);
    }
    std::shared_ptr<CreateWorldScreen> target = show(CreateWorldScreen::TarrowReset);
    target->buttonClicked(target->backButton.get());
    EXPECT_EQ(chooser->shown.back(), "manage server");
}

TEST_F(CreateWorldScreenTest, EditingRenamesAndSwitchingToSurvivalEmptiesEveryInventory) {
    LevelStorageSource& source = *client->getLevelStorageSource();
    {
        // The inner scope lets go of this storage before the screen works on the same world, and
        // the sync at its end makes sure the writes are finished by then.
        std::unique_ptr<LevelStorage> storage = source.createLevelStorage("edited");
        LevelData data;
        data.levelName = "Before";
        data.gameType = 1;
        // A stop time of 5000 is how an always-day world is stored, and -1 means that the cycle
        // runs. The toggle must therefore open switched on.
        data.dayCycleStopTime = 5000;
        ASSERT_TRUE(storage->saveLevelData(data));
        CompoundTag player;
        auto inventory = std::make_unique<ListTag>();
        // One entry, even an empty tag, is enough to tell an emptied inventory from one that was
        // left alone.
        inventory->add(std::make_unique<CompoundTag>());
        player.put("Inventory", std::move(inventory));
        storage->savePlayerTag("player_one", &player);
        ASSERT_TRUE(storage->sync().isOk());
    }
    WorldSummary world;
    world.id = "edited";
    world.name = "Before";
    world.gameType = 1;
    auto target = std::make_shared<CreateWorldScreen>(world);
    client->setScreen(target);
    ASSERT_NE(target->alwaysDayToggle, nullptr);
    EXPECT_TRUE(target->alwaysDayToggle->isOn());
    EXPECT_FALSE(target->actionButton->visible) << "an infinite world cannot be made infinite";

    // Going to survival also switches always-day off, which the stored stop time of -1 confirms
    // further down.
    target->buttonClicked(target->gameModeButtons[0].get());
    EXPECT_FALSE(target->alwaysDayToggle->isOn());
    target->nameBox->setText("  After ");
    // Committing trims the text, so "  After " becomes "After" both in the summary and in the box
    // itself.
    target->_commitRename();
    EXPECT_EQ(target->worldSummary.name, "After");
    EXPECT_EQ(target->nameBox->getText(), "After");
    // Both the test's reference and the client's are given up before the world is read back, so
    // the checks see what was stored and not what a live screen holds.
    target.reset();
    client->setScreen(nullptr);

    const LevelData data = source.getLevelData("edited");
    EXPECT_EQ(data.levelName, "After");
    EXPECT_EQ(data.gameType, 0);
    EXPECT_TRUE(data.spawnMobs);
    EXPECT_EQ(data.dayCycleStopTime, -1);
    std::unique_ptr<LevelStorage> storage = source.createLevelStorage("edited");
    std::unique_ptr<CompoundTag> player = storage->loadPlayerData("player_one");
    ASSERT_NE(player, nullptr);
    // The inventory must remain as a list with no entries; removing the tag would fail here.
    ASSERT_TRUE(player->contains("Inventory", Tag::List)) << "the form the player loader reads";
    EXPECT_EQ(player->getList("Inventory").size(), 0);
    EXPECT_EQ(player->getCompound("abilities").getByte("mayfly"), 0);
    EXPECT_EQ(player->getCompound("abilities").getByte("invulnerable"), 0);
}

// The always-day toggle under the pointer: each press and release turns it
// once and the world's day cycle follows, also for a press released off it.
TEST_F(CreateWorldScreenTest, TheAlwaysDayToggleTurnsOnceAClickAndIsSaved) {
    LevelStorageSource& source = *client->getLevelStorageSource();
    {
        std::unique_ptr<LevelStorage> storage = source.createLevelStorage("edited");
        LevelData data;
        data.gameType = 1;
        data.dayCycleStopTime = -1;
        ASSERT_TRUE(storage->saveLevelData(data));
        ASSERT_TRUE(storage->sync().isOk());
    }
    WorldSummary world;
    world.id = "edited";
    world.gameType = 1;
    auto target = std::make_shared<CreateWorldScreen>(world);
    client->setScreen(target);
    // The tick comes before the toggle's visibility and position are read, as the pointer has to
    // hit it where it really stands.
    target->tick();
    OptionButton& toggle = *target->alwaysDayToggle;
    ASSERT_TRUE(toggle.visible);
    ASSERT_FALSE(toggle.isOn());
    const int32_t x = toggle.x + toggle.width / 2;
    const int32_t y = toggle.y + toggle.height / 2;
    // Reads the level data from the source at every call, so each check looks at the saved world
    // and not at the screen's own state.
    const auto stored = [&] { return source.getLevelData("edited").dayCycleStopTime; };
    // The toggle starts off, so three clicks give on, off, on. It is left on for the press below,
    // which must turn it off.
    for (const bool on : {true, false, true}) {
        target->pointerPressed(x, y);
        target->pointerReleased(x, y);
        target->tick();
        EXPECT_EQ(toggle.isOn(), on);
        EXPECT_EQ(stored(), on ? 5000 : -1);
    }
    // Pressed on it, released off it: it has turned, and so has the world.
    target->pointerPressed(x, y);
    // The release lies 200 units below the toggle's centre. A toggle that turned on release would
    // stay on here and fail the checks.
    target->pointerReleased(x, y + 200);
    target->tick();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(stored(), -1);
}

// Writes the drawn form as an image for looking at; the test itself checks just that the writing
// succeeds.
TEST_F(CreateWorldScreenTest, ThePictureOfTheAdvancedForm) {
    std::shared_ptr<CreateWorldScreen> target = show();
    advanced(*target);
    target->nameBox->setText("My World");
    target->seedBox->setText("abc");
    target->render(0, 0, 0.0f);
    EXPECT_TRUE(writeFrame("create_world_screen.png"));
}

// At the GUI sizes of the common windows (854 x 480 at scale 3, 1280 x 720
// and 1920 x 1080 at scale 4), with the English texts in the game's font,
// both forms keep every button inside the screen, every caption inside its
// button, the title clear of the header buttons and the game mode's
// description clear of the buttons around it.
TEST_F(CreateWorldScreenTest, EveryTextStaysInsideItsControlAtTheCommonWindowSizes) {
    // Caption widths are measured below, so the real texts have to be loaded before any screen is
    // made.
    I18n::loadLanguages(*images);
    I18n::setCurrent(I18n::getLanguage("en_US"));
    // Width and height are window pixels; dividing by the scale gives GUI units. 854 x 480 at 3
    // gives 284 x 160, 1280 x 720 at 4 gives 320 x 180, and 1920 x 1080 at 4 gives 480 x 270.
    const struct {
        int32_t width;
        int32_t height;
        float scale;
    } sizes[] = {{854, 480, 3.0f}, {1280, 720, 4.0f}, {1920, 1080, 4.0f}};
    for (const auto& size : sizes) {
        for (const bool withAdvanced : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width) + (withAdvanced ? " advanced" : " simple"));
            client->setSize(size.width, size.height, size.scale);
            // The screen is made after the client has its new size, so it is laid out for that
            // size from the start.
            std::shared_ptr<CreateWorldScreen> target = show();
            if (withAdvanced) {
                advanced(*target);
            }
            const int32_t w = target->width;
            const int32_t h = target->height;
            // The cast drops the fraction: 854 / 3 is 284.67, and the screen is 284 wide.
            ASSERT_EQ(w, static_cast<int32_t>(static_cast<float>(size.width) / size.scale));
            const Font& text = *client->getFont();
            for (const Button* button : target->buttons) {
                if (!button->visible) {
                    continue;
                }
                SCOPED_TRACE(button->message);
                EXPECT_GE(button->x, 0);
                EXPECT_GE(button->y, 0);
                EXPECT_LE(button->x + button->width, w);
                EXPECT_LE(button->y + button->height, h);
            }
            // The type buttons join the list just for the advanced form, as the simple form does
            // not show them.
            std::vector<Touch::TButton*> captioned = {target->actionButton.get(),
                                                      target->gameModeButtons[0].get(),
                                                      target->gameModeButtons[1].get()};
            if (withAdvanced) {
                for (auto& button : target->worldTypeButtons) {
                    captioned.push_back(button.get());
                }
            }
            for (const Touch::TButton* button : captioned) {
                // A caption needs four units to spare in total, so a text 60 wide asks for a
                // button of at least 64.
                EXPECT_LE(text.width(button->message) + 4, button->width) << button->message;
            }
            // None overlaps or touches another.
            for (size_t i = 0; i < captioned.size(); ++i) {
                // Starting at i + 1 compares each pair once and never a button with itself.
                for (size_t j = i + 1; j < captioned.size(); ++j) {
                    const Touch::TButton& a = *captioned[i];
                    const Touch::TButton& b = *captioned[j];
                    // The comparisons are strict, so at least one free unit must lie between two
                    // buttons. If one ends at 60, a neighbour at 60 fails and one at 61 passes.
                    const bool apart = a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y ||
                                       b.y + b.height < a.y;
                    EXPECT_TRUE(apart) << a.message << " and " << b.message;
                }
            }
            const Touch::THeader& title = *target->title;
            // The header's label position is a centre. The value kCentred stands for the middle of
            // the header, and any other value is the centre itself.
            const int32_t centre =
                title.labelX == Touch::THeader::kCentred ? title.x + title.width / 2 : title.labelX;
            const int32_t titleLeft = centre - text.width(title.message) / 2;
            EXPECT_GE(titleLeft, target->backButton->x + target->backButton->width) << title.message;
            // This button exists because show() makes the local form; in the hosted modes the
            // pointer is null.
            EXPECT_LE(titleLeft + text.width(title.message), target->addServerButton->x) << title.message;
            if (!withAdvanced) {
                const Label& description = *target->descriptionLabel;
                const Touch::TButton& creative = *target->gameModeButtons[1];
                EXPECT_GE(description.x, creative.x + creative.width);
                EXPECT_LE(description.x + description.width, w - 5);
                EXPECT_LE(description.y + description.height, target->actionButton->y);
            }
        }
    }
}
