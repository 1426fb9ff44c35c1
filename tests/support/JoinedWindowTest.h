#pragma once

#include "client/ClientId.h"
#include "client/Options.h"
#include "support/FileFixtures.h"
#include "support/GamePortLock.h"
#include "support/PictureColours.h"
#include "support/RealWindowTest.h"
#include "world/entity/player/Player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// A real window joined to a real headless host on a port of their own: the
// host's world lies in hostStorage, its home in hostHome.
class JoinedWindowTest : public RealWindowTest {
protected:
    explicit JoinedWindowTest(const std::string& folder) : RealWindowTest(folder) { gamePort = port.text; }

public:
    // The device id the window reads (startAndJoin writes it).
    static constexpr const char* kDeviceId = "joined-window-test-device";

    // Makes a player of a host's world the one the window joins as, client
    // `clientId`: its saved record then belongs to the window's UUID and
    // name (the options' default name).
    static void bindToJoiner(Player& player, uint64_t clientId) {
        player.clientId = static_cast<int64_t>(clientId);
        player.clientUUID = ClientId::makeUUID(clientId, kDeviceId);
        player.setName(Options::kDefaultName);
    }

protected:
    // Honest play is never put back: the host logs every put-back.
    void TearDown() override {
        if (host != nullptr) {
            EXPECT_EQ(host->err.find(" back at ("), std::string::npos) << "a put-back:\n" << host->err;
        }
    }

    // The host's home, and its log in its error output.
    KubrinProcess::Environment hostEnvironment() const {
        KubrinProcess::Environment variables = environment();
        for (auto& [name, value] : variables) {
            if (name == "HOME" || name == "XDG_DATA_HOME") {
                value = hostHome.path.c_str();
            } else if (name == "KUBRIN_LOG") {
                value = "1";
            }
        }
        return variables;
    }

    // The window's pictures until `good` accepts one, the host's output
    // taken meanwhile so that it never blocks on a full pipe.
    template <typename Good>
    XScreen::Picture waitFor(const std::string& name, Good good) {
        try {
            return waitForPicture(*game, name, [&](const XScreen::Picture& p) {
                host->pump();
                return good(p);
            });
        } catch (const Deadline::Passed&) {
            ADD_FAILURE() << "host stdout:\n" << host->out << "\nhost stderr:\n" << host->err;
            throw;
        }
    }

    // Clicks further apart than a double press and a game tick.
    void spacedClickAt(int32_t x, int32_t y, unsigned int button = 1) {
        moveTo(x, y);
        std::this_thread::sleep_until(lastClick + std::chrono::milliseconds(600));
        screen->click(button);
        lastClick = std::chrono::steady_clock::now();
    }

    // Starts the host on its world and the window as client `clientId`,
    // and joins the host's game from the Play screen's Network tab, the
    // pointer then in the middle of the window. Fails the test where a
    // program does not start.
    void startAndJoin(uint64_t clientId) {
        // As the client writes it: a signed number.
        writeFile(storage.path + "/games/com.lumeno/kubrinmobi/clientId.txt",
                  std::to_string(static_cast<int64_t>(clientId)));
        writeFile(storage.path + "/games/com.lumeno/kubrinmobi/deviceid.txt", kDeviceId);
        host = std::make_unique<KubrinProcess>(std::vector<std::string>{"--headless"}, hostStorage.path,
                                               hostEnvironment());
        if (!host->waitFor("Opened the world \"World\"")) {
            FAIL() << "the host did not start: " << host->finish() << "\n" << host->out << host->err;
        }
        game = std::make_unique<KubrinProcess>(std::vector<std::string>{}, storage.path, environment());
        ASSERT_TRUE(game->waitFor("The game window is open")) << game->err;
        waitFor("1-start", [](const XScreen::Picture& p) { return p.countColours() > 500; });
        joinFromStartScreen("2");
    }

    // From the start screen: Play, the Network tab, the host's game listed
    // there; the pointer then in the middle of the window. `step` names the
    // pictures.
    void joinFromStartScreen(const std::string& step) {
        spacedClickAt(427, 200);
        waitFor(step + "-play", [](const XScreen::Picture& p) {
            return p.share(isPanel, p.width / 3, p.height / 2, p.width * 2 / 3, p.height * 2 / 3) > 0.5;
        });
        spacedClickAt(540, 108);
        waitFor(step + "-listed", [](const XScreen::Picture& p) {
            return p.share(isWhite, p.width / 8, p.height * 3 / 10, p.width * 7 / 8, p.height * 2 / 3) >
                   0.002;
        });
        spacedClickAt(427, 170);
        moveTo(427, 240);
    }

    // Where the host hosts and the window looks: both programs'.
    const GamePortLock port;
    TempFolder hostStorage;
    TempFolder hostHome;
    std::unique_ptr<KubrinProcess> host;
    std::unique_ptr<KubrinProcess> game;
    std::chrono::steady_clock::time_point lastClick;
};
