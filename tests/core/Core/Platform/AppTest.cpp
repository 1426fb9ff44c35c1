/*
 * Tests how an App turns its arguments into a command line and tokens, how a named argument is
 * looked up, and how the App is tied to a platform. The constructor does the joining and
 * splitting, and findArgument then searches the finished tokens. The platform is reached through a
 * holder, which is separate from being registered as a listener: one can be set without the other.
 */
#include "Core/Platform/App.h"

#include "Core/Platform/AppPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pointer array ends with this call while the App lives on, so the App has to take what it
// needs during construction.
App makeApp(std::vector<const char*> args) {
    return App(static_cast<int>(args.size()), args.data());
}

std::vector<std::string> texts(const App& app) {
    std::vector<std::string> out;
    for (const ArgumentToken& token : app.getArguments()) {
        out.push_back(token.text);
    }
    return out;
}

// Only what App needs of a platform: the registry.
class MinimalPlatform : public AppPlatform {
public:
    std::string getAssetRoot() const override { return {}; }
    std::string getImagePath(const std::string& name, bool) const override { return name; }
    void loadPNG(TextureData&, const std::string&, bool) const override {}
    void handleDeviceLost() override {}
    std::string getLocale() const override { return "en_US"; }
    std::string getGraphicsVendor() const override { return {}; }
    std::string getGraphicsRenderer() const override { return {}; }
    std::string getGraphicsVersion() const override { return {}; }
    std::string getGraphicsExtensions() const override { return {}; }
    void pickImage(ImagePickingCallback&) override {}
    std::string getStoragePath() const override { return {}; }
    std::string getApplicationId() const override { return {}; }
    std::string getDeviceId() const override { return {}; }
    std::string createUUID() override { return {}; }
    bool isFirstLaunch() const override { return false; }
    bool shouldSendHardwareInfo() const override { return false; }
    bool isTablet() const override { return false; }
};

} // namespace

TEST(AppTest, CommandLineIsJoinedAndTokenised) {
    // No arguments and a null array are valid and give empty results.
    const App none(0, nullptr);
    EXPECT_EQ(none.getCommandLine(), "");
    EXPECT_TRUE(none.getArguments().empty());
    EXPECT_EQ(none.findArgument("cores"), nullptr);

    const App app = makeApp({"app", "cores", "4"});
    // Each argument is followed by a space, the last one included.
    EXPECT_EQ(app.getCommandLine(), "app cores 4 ");
    // Splitting begins at the second character of the command line, so "app" becomes "pp". Tests
    // that look for the first token have to allow for this.
    EXPECT_EQ(texts(app), (std::vector<std::string>{"pp", "cores", "4"}));
    // The result is the token after the name, not the name itself.
    const ArgumentToken* cores = app.findArgument("cores");
    ASSERT_NE(cores, nullptr);
    EXPECT_EQ(cores->text, "4");
    EXPECT_EQ(cores->isNumber, 1);
    EXPECT_EQ(cores->value, 4);

    // Double quotes group, and a quoted empty text is the number 0.
    const App quoted = makeApp({"kubrin", "\"my world\"", "cores", "\"\"", "x"});
    EXPECT_EQ(texts(quoted), (std::vector<std::string>{"ubrin", "my world", "cores", "", "x"}));
    const ArgumentToken* empty = quoted.findArgument("cores");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isEmpty);
    EXPECT_EQ(empty->isNumber, 1);
    EXPECT_EQ(empty->value, 0);
    // Any text token can serve as a name, even one meant as a value, and the answer is whatever
    // token comes next.
    EXPECT_EQ(quoted.findArgument("my world")->text, "cores");
}

TEST(AppTest, FindArgumentMisses) {
    struct Case {
        std::vector<const char*> args;
        const char* name;
    };
    const Case cases[] = {
        {{"app", "cores"}, "cores"},       // only as the last token
        {{"app", "7", "8"}, "7"},          // a number never matches a name
        {{"app", "other", "4"}, "cores"},  // absent
        {{"app"}, "pp"},                   // fewer than two tokens
        {{"app", "cores4", "4"}, "cores"}, // whole tokens only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The App is a temporary that ends with this statement, so the returned pointer may be
        // compared here but not kept.
        EXPECT_EQ(makeApp(c.args).findArgument(c.name), nullptr);
    }
}

TEST(AppTest, HooksAndFlags) {
    App app = makeApp({"app"});
    EXPECT_FALSE(app.wantToQuit());
    app.quit();
    EXPECT_TRUE(app.wantToQuit());
    EXPECT_FALSE(app.handleBack(true));
    EXPECT_FALSE(app.isInitialised());

    // Without a holder there is no platform, and asking for it gives null.
    EXPECT_EQ(app.getPlatform(), nullptr);
    MinimalPlatform first;
    AppPlatformHolder holder{&first};
    app.setPlatformHolder(&holder);
    EXPECT_EQ(app.getPlatform(), &first);
    MinimalPlatform second;
    // The App keeps the holder and not the platform in it, so exchanging the platform there takes
    // effect at the next call.
    holder.platform = &second;
    EXPECT_EQ(app.getPlatform(), &second);
}

TEST(AppTest, RegisteredOnlyByTheHost) {
    MinimalPlatform platform;
    {
        // A platform already exists at this point, and still constructing an App does not register
        // it.
        App app = makeApp({"app"});
        EXPECT_EQ(app.getRegisteredPlatform(), nullptr);
        EXPECT_TRUE(platform.getListeners().empty());
    }
    {
        App app = makeApp({"app"});
        // Only this call registers the App. Leaving the block destroys it, which must take it out
        // of the list again.
        platform.addListener(app, 0.0f);
        EXPECT_EQ(platform.getListeners().size(), 1u);
    }
    EXPECT_TRUE(platform.getListeners().empty());
}
