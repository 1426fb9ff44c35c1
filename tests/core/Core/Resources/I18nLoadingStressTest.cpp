// Languages after the first load on the streaming workers while the
// user-interface thread goes on.
#include "Core/Resources/I18n.h"

#include "Core/Threading/WorkerPool.h"
#include "support/MapAssetPlatform.h"
#include "support/PollUntil.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

class I18nLoadingTest : public ::testing::Test {
protected:
    void TearDown() override {
        MapAssetPlatform empty;
        I18n::loadLanguages(empty);
        WorkerPool::shutdown();
    }

    MapAssetPlatform platform;
};

TEST_F(I18nLoadingTest, LanguagesLoadOverTheFallbackTheLaterOnesOnWorkers) {
    WorkerPool::init(3);
    platform.files["lang/languages.json"] = R"(["en_US", "fr_FR", "fr_CA", "de_DE"])";
    platform.files["lang/en_US-vessu.lang"] = "hello=Hello\nbye=Bye\n";
    platform.files["lang/fr_FR-vessu.lang"] = "hello=Bonjour\n";
    platform.files["lang/fr_CA-vessu.lang"] = "hello=Allo\n";
    I18n::loadLanguages(platform);

    ASSERT_EQ(I18n::getLanguages().size(), 4u);
    EXPECT_EQ(I18n::getFallback()->getCode(), "en_US");
    EXPECT_TRUE(I18n::getFallback()->isLoaded());
    // The others load on the streaming workers; nothing here looks at them
    // until they have.
    ASSERT_TRUE(pollUntil([] {},
                          [] {
                              for (const auto& language : I18n::getLanguages()) {
                                  if (!language->isLoaded()) {
                                      return false;
                                  }
                              }
                              return true;
                          }));

    // Before a language is chosen every key stands for itself.
    EXPECT_EQ(I18n::get("hello"), "hello");
    I18n::setCurrent(I18n::getLanguage("fr_FR"));
    EXPECT_EQ(I18n::get("hello"), "Bonjour");
    EXPECT_EQ(I18n::get("bye"), "Bye");
    EXPECT_EQ(I18n::get("nowhere", {"x"}), "nowhere");
    I18n::setCurrent(I18n::getLanguage("de_DE"));
    EXPECT_EQ(I18n::get("hello"), "Hello"); // a missing file leaves the fallback's texts

    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(platform.mutex);
    EXPECT_EQ(platform.readers.at("lang/en_US-vessu.lang"), self);
    EXPECT_NE(platform.readers.at("lang/fr_FR-vessu.lang"), self);
    EXPECT_NE(platform.readers.at("lang/fr_CA-vessu.lang"), self);
}

TEST_F(I18nLoadingTest, ALookupBeforeItsTaskRanLoadsTheLanguageItself) {
    // One worker: the main-thread worker, whose tasks only run when a frame
    // runs them, so nothing loads the second language but the lookup.
    WorkerPool::init(1);
    platform.files["lang/languages.json"] = R"(["en_US", "fr_FR"])";
    platform.files["lang/en_US-vessu.lang"] = "hello=Hello\n";
    platform.files["lang/fr_FR-vessu.lang"] = "hello=Bonjour\n";
    I18n::loadLanguages(platform);
    I18n::setCurrent(I18n::getLanguage("fr_FR"));
    EXPECT_EQ(I18n::get("hello"), "Bonjour");
    // The task that runs later finds it loaded; a new list replaces it.
    WorkerPool::instance()->processMainThread();
    I18n::loadLanguages(platform);
    EXPECT_EQ(I18n::getCurrent(), nullptr);
}

} // namespace
