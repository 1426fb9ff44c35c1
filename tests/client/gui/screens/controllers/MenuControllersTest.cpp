/*
 * Sends button and input-mode events to the start menu and sign-in controllers, then checks the
 * result code, the client's screen and the values the bindings give. The press of a known button
 * is consumed with a stop, whereas a release acts on nothing and only asks for a relayout. Sign-in
 * answers later, so its test ticks the user manager until the answer is in before it looks at the
 * screen.
 */
#include "client/gui/screens/controllers/SignInScreenController.h"
#include "client/gui/screens/controllers/StartMenuScreenController.h"

#include "client/Options.h"
#include "client/SkinRepository.h"
#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIEvent.h"
#include "client/gui/screens/PlayScreen.h"
#include "client/gui/screens/models/KubrinScreenModel.h"
#include "client/online/UserManager.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class MenuControllersTest : public WidgetTestEnvironment {
protected:
    void SetUp() override {
        WidgetTestEnvironment::SetUp();
        makeClient(400, 300);
        // The model refers to the client, so the client is made first and teardown releases the
        // model before the environment goes.
        model = std::make_shared<KubrinScreenModel>(*client);
    }
    void TearDown() override {
        model.reset();
        WidgetTestEnvironment::TearDown();
    }

    UIEvent button(const std::string& name, bool down) const {
        UIEvent event;
        event.type = UIEventType::Button;
        event.buttonId = buttonId(name);
        event.pressed = down ? 1 : 0;
        return event;
    }
    static UIEvent modeChange(InputMode mode) {
        UIEvent event;
        event.type = UIEventType::InputModeChanged;
        event.mode = static_cast<int32_t>(mode);
        return event;
    }
    static std::string text(ScreenController& controller, const std::string& binding,
                            const std::string& property = "") {
        PropertyBag bag;
        controller.bind(binding, property, bag);
        // With no property given, the value is read under the binding's own name. The fallback
        // text tells a binding the controller does not know from one that answers with an empty
        // string, such as the development version.
        return bag.getString(property.empty() ? binding : property, "<none>");
    }

    std::shared_ptr<KubrinScreenModel> model;
};

} // namespace

TEST_F(MenuControllersTest, StartScreenButtonsAndBindings) {
    StartMenuScreenController controller(model);

    // A release is never consumed; the play press opens the world list.
    EXPECT_EQ(controller.handleEvent(button("button.menu_play", false)).code,
              ScreenControllerResult::kRelayout);
    // The cast also gives null when there is no screen at all, so this says only that the world
    // list is not up yet.
    EXPECT_EQ(dynamic_cast<PlayScreen*>(client->getScreen()), nullptr);
    EXPECT_EQ(controller.handleEvent(button("button.menu_play", true)).code, ScreenControllerResult::kStop);
    EXPECT_NE(dynamic_cast<PlayScreen*>(client->getScreen()), nullptr);

    EXPECT_EQ(text(controller, "#version"), "v0.12.0");
    EXPECT_EQ(text(controller, "#development_version"), "");
    EXPECT_EQ(text(controller, "#button_a_description", "label"), "Select");
    EXPECT_EQ(text(controller, "#button_b_description"), "Back");

    // The player name falls back to the selected skin's name.
    client->getOptions().playerName = "";
    // The expected name is looked up from the skin's title key, so the check does not depend on
    // which skin is selected or how its name is translated.
    EXPECT_EQ(text(controller, "#playername"),
              I18n::get(client->getSkinRepository()->getSelectedSkin().titleKey));
    client->getOptions().playerName = "Bruno";
    EXPECT_EQ(text(controller, "#playername"), "Bruno");

    // The helper follows the last input mode.
    PropertyBag bag;
    controller.bind("#gamepad_helper_visible", "#visible", bag);
    EXPECT_FALSE(bag.get("#visible").asBool());
    // The relayout makes the views bind again, which is how a change of input mode reaches the
    // helper's visibility.
    EXPECT_EQ(controller.handleEvent(modeChange(InputMode::GamePad)).code, ScreenControllerResult::kRelayout);
    controller.bind("#gamepad_helper_visible", "#visible", bag);
    EXPECT_TRUE(bag.get("#visible").asBool());

    // Exit quits the app.
    EXPECT_FALSE(client->wantToQuit());
    // Quitting is only a request recorded on the client, so the test can go on and read it.
    EXPECT_EQ(controller.handleEvent(button("button.menu_exit", true)).code, ScreenControllerResult::kStop);
    EXPECT_TRUE(client->wantToQuit());
}

TEST_F(MenuControllersTest, TheFeedbackButtonShowsAndOpensOnlyASetAddress) {
    StartMenuScreenController controller(model);
    PropertyBag bag;
    // No address set: the button is hidden and a press opens nothing.
    images->feedbackAddress.clear();
    controller.bind("#feedback_visible", "#visible", bag);
    EXPECT_FALSE(bag.get("#visible").asBool());
    // The press is still consumed when there is no address; only the opening is left out.
    EXPECT_EQ(controller.handleEvent(button("button.menu_feedback", true)).code, ScreenControllerResult::kStop);
    EXPECT_TRUE(images->openedUris.empty());

    images->feedbackAddress = "http://127.0.0.1:8080/feedback";
    controller.bind("#feedback_visible", "#visible", bag);
    EXPECT_TRUE(bag.get("#visible").asBool());
    controller.handleEvent(button("button.menu_feedback", false));
    EXPECT_TRUE(images->openedUris.empty()) << "a release opens nothing";
    controller.handleEvent(button("button.menu_feedback", true));
    // The address is set as narrow text and recorded as wide text. A single entry also shows that
    // the release before it added none.
    EXPECT_EQ(images->openedUris, std::vector<std::wstring>{L"http://127.0.0.1:8080/feedback"});
}

TEST_F(MenuControllersTest, SignInScreenAndTheExitBehaviours) {
    SignInScreenController login(model);
    EXPECT_EQ(text(login, "#version", "v"), "v0.12.0");
    EXPECT_EQ(text(login, "#playername"), "<none>") << "not a binding of the sign-in screen";

    // The sign-in answers in a tick of the user manager, once the start's
    // silent sign-in is through. A profile without a name leaves the screen
    // up; named, the play screen replaces it.
    Social::UserManager& users = *client->getUserManager();
    Deadline::waitUntil([&] { return users.getLiveContext() != nullptr; }, [&] { users.tick(); });
    // This must be the very file the client reads its profile from, since its content decides
    // whether the sign-in succeeds.
    const std::string profile =
        storage.path + KubrinClient::kStorageFolder + "/" + KubrinClient::kProfileFile;
    AbstractScreen* before = client->getScreen();
    writeFile(profile, "name:\n");
    EXPECT_EQ(login.handleEvent(button("button.menu_play", true)).code, ScreenControllerResult::kStop);
    bool answered = false; // after the controller's: the kit answers in order
    // This second request is a marker: once it is answered, the controller's earlier one has been
    // answered too. Without it, an unchanged screen could simply mean that no answer had come yet.
    // The flag is captured by reference, so it has to outlive the wait below.
    users.signInWithUI([&answered](Social::SignInResult result) {
        EXPECT_EQ(result, Social::SignInResult::InteractiveFailed);
        answered = true;
    });
    Deadline::waitUntil([&] { return answered; }, [&] { users.tick(); });
    EXPECT_EQ(client->getScreen(), before) << "a refused sign-in leaves the screen";
    writeFile(profile, "name:Ada\n");
    EXPECT_EQ(login.handleEvent(button("button.menu_play", true)).code, ScreenControllerResult::kStop);
    // Success can be seen from outside, so here the wait watches the screen itself and needs no
    // marker request.
    Deadline::waitUntil([&] { return client->getScreen() != before; }, [&] { users.tick(); });
    EXPECT_NE(dynamic_cast<PlayScreen*>(client->getScreen()), nullptr);
    EXPECT_EQ(login.handleEvent(button("button.menu_exit", false)).code, ScreenControllerResult::kRelayout);
    EXPECT_FALSE(client->wantToQuit());
    EXPECT_EQ(login.handleEvent(button("button.menu_exit", true)).code, ScreenControllerResult::kStop);
    EXPECT_TRUE(client->wantToQuit());

    // The base closes the screen; other behaviours open the start menu.
    KubrinScreenController closing(model);
    EXPECT_EQ(closing.handleEvent(button("button.menu_exit", true)).code, ScreenControllerResult::kStop);
    EXPECT_EQ(client->getScreen(), nullptr);
    // The same controller is used again with only its exit behaviour changed. No screen is up at
    // this point, so one found after the press must have been opened by it.
    closing.exitBehaviour = KubrinScreenController::kExitStartMenu;
    closing.handleEvent(button("button.menu_exit", true));
    EXPECT_NE(client->getScreen(), nullptr);
}
