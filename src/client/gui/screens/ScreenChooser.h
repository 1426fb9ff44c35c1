#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AbstractScreen;
class KubrinClient;
struct QTVServerInfo;
struct WorldSummary;

// The client's screen factory: each show operation builds a screen and hands
// it to the client's set-screen function.
//
// Stand-in until the screen framework exists: it keeps what it was made
// with and opens nothing.
//
// Frame thread only.
class ScreenChooser {
public:
    using SetScreen = std::function<void(std::shared_ptr<AbstractScreen>)>;

    ScreenChooser(KubrinClient& client, SetScreen setScreen, bool dataDrivenScreens, int32_t flags)
        : client(client), setScreen(std::move(setScreen)), dataDrivenScreens(dataDrivenScreens),
          flags(flags) {}
    virtual ~ScreenChooser() = default;

    virtual void showStartMenuScreen() {}
    virtual void showPauseScreen() {}
    virtual void showInventoryScreen() {}
    // Kind 1: plain crafting.
    virtual void showCraftingScreen(int32_t kind) { (void)kind; }
    virtual void showDeathScreen() {}
    virtual void showSignInScreen() {}
    virtual void showDisconnectionScreen(const std::string& messageKey) { (void)messageKey; }
    virtual void showEditWorldScreen(const WorldSummary& world) { (void)world; }
    virtual void showManageQTVServerScreen(const QTVServerInfo& server) { (void)server; }
    // `completion` may be empty.
    virtual void showProgressScreen(int32_t kind, std::function<void()> completion) {
        (void)kind;
        (void)completion;
    }

    KubrinClient& client;
    SetScreen setScreen;
    bool dataDrivenScreens;
    int32_t flags;
};
