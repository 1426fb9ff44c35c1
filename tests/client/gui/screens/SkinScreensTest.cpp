/*
 * Drives the skin type, skin pack and image path screens directly through clicks, pointer moves
 * and back presses on a touch client. What each screen did is read from three records: the events
 * kept by the snoop client, the chooser's log of screens shown, and the state of the skin
 * repository. The fixture empties the event list before each test, so exact event counts hold for
 * that test alone. The path screen answers through a callback instead, which a small recorder
 * counts.
 */
#include "client/Options.h"
#include "client/SkinRepository.h"
#include "client/gui/components/SkinsButton.h"
#include "client/gui/components/SkinsPaneStandard.h"
#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "client/gui/screens/ImagePathScreen.h"
#include "client/gui/screens/SelectSkinTypeScreen.h"
#include "client/gui/screens/ShowSkinPackScreen.h"
#include "client/online/SnoopClient.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SkinScreensTest : public WidgetTestEnvironment {
protected:
    // The order matters: the base sets up first, makeClient then creates the client, and the two
    // pointers can only be taken from a client that exists. The asserts stop setup before a null
    // pointer is used.
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient();
        setMode(InputMode::Touch);
        skins = client->getSkinRepository();
        snoop = client->getSnoopClient();
        ASSERT_NE(skins, nullptr);
        ASSERT_NE(snoop, nullptr);
        // Events left from creating the client would upset the tests that expect exactly one event
        // of a name.
        snoop->events.clear();
    }

    // Makes the screen current and hands the same pointer back, so a test can go on calling it
    // with its concrete type.
    template <typename S>
    std::shared_ptr<S> show(std::shared_ptr<S> made) {
        client->setScreen(made);
        return made;
    }

    // Returns the matching events in the order they were recorded. The pointers aim into
    // snoop->events and own nothing, so read them before that list changes.
    std::vector<const SnoopClient::Event*> events(const std::string& name) const {
        std::vector<const SnoopClient::Event*> found;
        for (const auto& event : snoop->events) {
            if (event.name == name) {
                found.push_back(&event);
            }
        }
        return found;
    }

    // Writes a 64 by 64 RGBA picture, 16384 bytes all 0x80. The row stride of 0 lets libpng work
    // out tightly packed rows. A failed assert here leaves this helper only; the calling test
    // carries on.
    static void writeSkinPicture(const std::string& path) {
        std::vector<uint8_t> pixels(64 * 64 * 4, 0x80);
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = 64;
        png.height = 64;
        png.format = PNG_FORMAT_RGBA;
        ASSERT_NE(png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr), 0);
    }

    // Both are borrowed from the client and must not be deleted here.
    SkinRepository* skins = nullptr;
    SnoopClient* snoop = nullptr;
};

// Keeps each path and counts the cancels rather than setting a flag, so a second report from the
// same screen would show up.
struct RecordingPick : ImagePickingCallback {
    void onImagePicked(const std::string& path) override { picked.push_back(path); }
    void onImagePickCanceled() override { ++cancelled; }
    std::vector<std::string> picked;
    int cancelled = 0;
};

} // namespace

TEST_F(SkinScreensTest, InvalidPictureShowsTheMessageAndOkReportsAndReturns) {
    auto screen = show(std::make_shared<SelectSkinTypeScreen>(false, "visit-7"));
    EXPECT_TRUE(screen->getSkinButtons().empty());
    ASSERT_NE(screen->getOkButton(), nullptr);
    screen->buttonClicked(screen->getOkButton());
    const auto uploads = events("UploadSkin");
    // An assert rather than an expect, because the next check indexes the first element.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]->properties,
              (SnoopClient::Properties{{"source", "invalid"}, {"skinStoreId", "visit-7"}}));
    EXPECT_EQ(chooser->shown, std::vector<std::string>{"skin options"});
    // A release of back does nothing; a press returns.
    EXPECT_TRUE(screen->handleBack(false));
    EXPECT_EQ(chooser->shown.size(), 1u);
}

TEST_F(SkinScreensTest, ChoosingAModelStoresTheCustomSkinOnlyOnAReleaseInside) {
    writeSkinPicture(skins->getCustomSkinPath());
    // Gives a known starting selection, Standard_Rowan, so the aborted press below can be shown to
    // leave it alone.
    skins->setSelectedSkin(skins->getStandardSkin(3));
    auto screen = show(std::make_shared<SelectSkinTypeScreen>(true, "visit-8"));
    EXPECT_EQ(screen->getOkButton(), nullptr);
    const auto& choices = screen->getSkinButtons();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0]->getSkin().id, "Standard_CustomSlim");
    EXPECT_EQ(choices[1]->getSkin().id, "Standard_Custom");
    EXPECT_LT(choices[0]->x, choices[1]->x);

    const SkinsButton& slim = *choices[0];
    // The press lands inside the slim button and the release 30 units left of its edge, so nothing
    // may be stored, reported or shown.
    screen->pointerPressed(slim.x + 5, slim.y + 5);
    screen->pointerReleased(slim.x - 30, slim.y + 5);
    EXPECT_EQ(skins->getSelectedSkin().id, "Standard_Rowan");
    EXPECT_TRUE(events("UploadSkin").empty());
    EXPECT_TRUE(chooser->shown.empty());

    // A full press and release inside the button. One such gesture updates the selected skin, the
    // last custom skin and the saved option together, and sends a single event.
    screen->pointerPressed(slim.x + 5, slim.y + 5);
    screen->pointerReleased(slim.x + 6, slim.y + 6);
    EXPECT_EQ(skins->getSelectedSkin().id, "Standard_CustomSlim");
    EXPECT_EQ(skins->getLastCustomSkin().id, "Standard_CustomSlim");
    EXPECT_EQ(client->getOptions().lastCustomSkinId, "Standard_CustomSlim");
    const auto uploads = events("UploadSkin");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(
        uploads[0]->properties,
        (SnoopClient::Properties{{"skinType", "slim"}, {"source", "file"}, {"skinStoreId", "visit-8"}}));
    EXPECT_EQ(chooser->shown, std::vector<std::string>{"skin options"});
}

TEST_F(SkinScreensTest, SkinPackScreenReportsEachInitAndReturnsWhereItCameFrom) {
    const SkinPack& pack = *skins->getPacks().front();
    // The last argument decides where back leads: 0 returns to the options screen with the context
    // string, 1 to the skin options.
    auto fromOptions = show(std::make_shared<ShowSkinPackScreen>(pack, "ctx", 0));
    ASSERT_NE(fromOptions->getPane(), nullptr);
    EXPECT_EQ(fromOptions->getPane()->getEntries().size(), pack.skins.size());
    ASSERT_EQ(events("ViewSkinPack").size(), 1u);
    EXPECT_EQ(events("ViewSkinPack")[0]->properties, (SnoopClient::Properties{{"packId", "Standard"}}));
    EXPECT_TRUE(fromOptions->getBackButton()->visible);

    // This screen acts on the release of back, unlike the path screen, which cancels on the press.
    // Both calls still return true.
    EXPECT_TRUE(fromOptions->handleBack(true));
    EXPECT_TRUE(chooser->shown.empty());
    EXPECT_TRUE(fromOptions->handleBack(false));
    EXPECT_EQ(chooser->shown, std::vector<std::string>{"options 0 1 ctx"});

    // Set before the screen is made, since the back button's visibility is checked right after it
    // is shown. The hidden button's click is still honoured below.
    setMode(InputMode::GamePad);
    auto fromSkins = show(std::make_shared<ShowSkinPackScreen>(pack, "ctx", 1));
    EXPECT_EQ(events("ViewSkinPack").size(), 2u);
    EXPECT_FALSE(fromSkins->getBackButton()->visible);
    fromSkins->buttonClicked(fromSkins->getBackButton());
    EXPECT_EQ(chooser->shown.back(), "skin options");
}

TEST_F(SkinScreensTest, TypedPathEndsThePickOnceHoweverTheScreenGoes) {
    // Declared outside the block so the result can be read after the local screen pointer is gone.
    RecordingPick pick;
    {
        auto screen = show(std::make_shared<ImagePathScreen>(pick));
        screen->getPathBox()->focus(*client);
        screen->getPathBox()->handleTextChar(*client, "/home/me/skin.png", false);
        screen->confirm();
        // The pick has already ended with confirm, so this must not add a cancel.
        screen->cancel();
    }
    EXPECT_EQ(pick.picked, std::vector<std::string>{"/home/me/skin.png"});
    EXPECT_EQ(pick.cancelled, 0);

    RecordingPick dropped;
    {
        auto screen = show(std::make_shared<ImagePathScreen>(dropped));
        // Replacing the screen without confirming counts as a cancel. The check waits until the
        // block ends, when the test's own reference is released too.
        client->setScreen(std::make_shared<Screen>());
    }
    EXPECT_TRUE(dropped.picked.empty());
    EXPECT_EQ(dropped.cancelled, 1);

    RecordingPick backed;
    auto screen = show(std::make_shared<ImagePathScreen>(backed));
    EXPECT_TRUE(screen->handleBack(true));
    EXPECT_EQ(backed.cancelled, 1);
    EXPECT_EQ(chooser->shown.back(), "skin options");
}
