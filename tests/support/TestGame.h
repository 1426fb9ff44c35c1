#pragma once

#include "game/Kubrin.h"
#include "network/ClientNetworkHandler.h"
#include "support/TempFolder.h"
#include "support/TestAppPlatform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A test platform whose storage root is a folder of the test's own.
class StorageAppPlatform : public TestAppPlatform {
public:
    explicit StorageAppPlatform(std::string storageRoot) : storageRoot(std::move(storageRoot)) {}

    std::string getStoragePath() const override { return storageRoot; }
    std::string getNatFacilitator() const override { return natFacilitator; }
    std::string getGamePort() const override { return gamePort; }

    std::string storageRoot;
    std::string natFacilitator;
    std::string gamePort;
};

// A clock that stands still until the test moves it; seconds.
struct ManualClock {
    static double& now() {
        static double seconds = 0.0;
        return seconds;
    }
    static double read() { return now(); }
};

// The game object on a manual clock, initialised over its own storage
// folder, that counts its ticks and frames and can be given the local
// packet observer it makes. Its teardown runs at the end of the test at the
// latest.
class TestGame : public Kubrin {
public:
    explicit TestGame(std::vector<const char*> arguments = {"kubrin", "cores", "1"})
        : Kubrin(static_cast<int>(arguments.size()), arguments.data(), &ManualClock::read) {
        // Any free port: tests never hold the game's.
        setHostPort(0);
    }
    ~TestGame() override {
        if (!tornDown) {
            teardown();
        }
    }

    void teardown() override {
        tornDown = true;
        Kubrin::teardown();
    }
    void tick(int32_t tickIndex, int32_t lastTickIndex) override {
        ++ticks;
        tickIndices.push_back(tickIndex);
        lastTickIndices.push_back(lastTickIndex);
        Kubrin::tick(tickIndex, lastTickIndex);
    }
    void renderFrame(Timer& frameTimer) override {
        ++rendered;
        Kubrin::renderFrame(frameTimer);
    }
    void onSessionMapChanged(CommandRegistry& registry) override { registries.push_back(&registry); }
    std::unique_ptr<ClientNetworkHandler> createLocalPacketObserver() override {
        return makeObserver ? makeObserver() : nullptr;
    }

    int32_t ticks = 0;
    std::vector<int32_t> tickIndices;
    std::vector<int32_t> lastTickIndices;
    int32_t rendered = 0;
    std::vector<CommandRegistry*> registries;
    std::function<std::unique_ptr<ClientNetworkHandler>()> makeObserver;
    bool tornDown = false;
};
