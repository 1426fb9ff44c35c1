#pragma once

#include "game/GameMode.h"
#include "game/Kubrin.h"
#include "game/Vibration.h"
#include "network/IRakNetInstance.h"
#include "network/ServerNetworkHandler.h"
#include "network/ServerPlayer.h"
#include "support/HostLevelTest.h"
#include "world/item/Item.h"
#include "world/level/LevelSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A game mode that counts what the host asks of it.
class CountingMode : public GameMode {
public:
    using GameMode::GameMode;
    bool useItem(Player&, ItemInstance&) override {
        ++itemUses;
        return true;
    }
    bool useItemOn(Player& player, ItemInstance* item, const TilePos& pos, int32_t face,
                   const Vec3& hit) override {
        ++tileUses;
        return passThrough ? GameMode::useItemOn(player, item, pos, face, hit) : true;
    }
    void attack(Player& player, Entity& target) override {
        ++attacks;
        GameMode::attack(player, target);
    }
    // Tile uses do what the game does.
    bool passThrough = false;
    int itemUses = 0;
    int tileUses = 0;
    int attacks = 0;
};

// Counts the container-changed notifications.
class NotedGame : public Kubrin {
public:
    using Kubrin::Kubrin;
    void onContainerChanged() override { ++containerChanges; }
    int containerChanges = 0;
};

// A host's handler over a flat world in memory (ground up to y 4, spawn at
// 8, 4, 8), with a clock the test sets; players log in through it.
class ServerHandlerTest : public HostLevelTest {
protected:
    void SetUp() override {
        HostLevelTest::SetUp();
        // The players' items: what the tests hold, drop and move.
        Item::initItems();
        game = std::make_unique<NotedGame>(static_cast<int>(arguments.size()), arguments.data());
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = TilePos(8, 4, 8);
        open(settings);
        mode = std::make_unique<CountingMode>(sender, level.get(), sounds, vibration);
        handler =
            std::make_unique<ServerNetworkHandler>(*game, *level, mode.get(), peer, sender, *game, nullptr);
        handler->clock = [this] { return nowMs; };
        handler->allowIncomingConnections("World");
    }
    void TearDown() override {
        handler.reset();
        mode.reset();
        HostLevelTest::TearDown();
        game.reset();
    }

    // A logged-in player whose surroundings are ready, on the connection
    // `guid`, as client `clientId` (the connection's own number unless
    // given) with a UUID made of it.
    ServerPlayer& loginAs(const std::string& name, uint64_t guid, uint64_t clientId = 0) {
        const uint64_t id = clientId != 0 ? clientId : guid;
        LoginPacket packet(name, id, UUID(id, id), false, std::string(8192, '\x7f'));
        handler->handle(RakNet::RakNetGUID(guid), packet);
        auto* player = dynamic_cast<ServerPlayer*>(handler->getPlayer(RakNet::RakNetGUID(guid)));
        EXPECT_NE(player, nullptr);
        pumpUntil([&] { return readyAround(*player, 16); });
        return *player;
    }
    template <typename T>
    std::vector<const T*> sentTo(uint64_t guid) const {
        std::vector<const T*> out;
        for (const RecordingPacketSender::Sent& sent : sender.sent) {
            if (sent.how == RecordingPacketSender::How::To && sent.peer == RakNet::RakNetGUID(guid)) {
                if (const T* packet = sent.as<T>()) {
                    out.push_back(packet);
                }
            }
        }
        return out;
    }
    std::string disconnectText(uint64_t guid) const {
        const std::vector<const DisconnectPacket*> sent = sentTo<DisconnectPacket>(guid);
        return sent.empty() ? "" : sent.back()->message;
    }
    template <typename T>
    void from(uint64_t guid, T packet) {
        handler->handle(RakNet::RakNetGUID(guid), packet);
    }

    std::vector<const char*> arguments{"kubrin", "cores", "1"};
    std::unique_ptr<NotedGame> game;
    IRakNetInstance peer;
    NullVibration vibration;
    std::unique_ptr<CountingMode> mode;
    std::unique_ptr<ServerNetworkHandler> handler;
    int64_t nowMs = 0;
};
