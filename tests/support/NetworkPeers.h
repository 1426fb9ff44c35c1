#pragma once

#include "RakNet/RakPeerInterface.h"
#include "network/RakNetInstance.h"
#include "support/PollUntil.h"
#include "support/RecordingNetEventCallback.h"

#include <chrono>
#include <memory>
#include <vector>

// A game peer and the callback its pump feeds.
struct NetworkPeer {
    RakNetInstance instance;
    RecordingNetEventCallback callback;

    void pump() { instance.runEvents(callback); }
    uint16_t port() { return instance.getPeer()->GetMyBoundAddress().GetPort(); }
    RakNet::RakNetGUID guid() { return instance.getPeer()->GetMyGUID(); }
};

// Pumps every peer each round until done() holds; false after the limit.
template <typename Done>
bool pumpUntil(const std::vector<NetworkPeer*>& peers, Done&& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return pollUntil(
        [&] {
            for (NetworkPeer* p : peers) {
                p->pump();
            }
        },
        done, limit);
}

// A host on an ephemeral port and clients connected to it, each having seen
// its connection.
struct HostAndClients {
    NetworkPeer host;
    std::vector<std::unique_ptr<NetworkPeer>> clients;

    std::vector<NetworkPeer*> all() {
        std::vector<NetworkPeer*> out{&host};
        for (auto& c : clients) {
            out.push_back(c.get());
        }
        return out;
    }

    // False when the host did not start or a client did not get in.
    bool start(int32_t maxPlayers, size_t clientCount) {
        host.instance.host("World", 0, maxPlayers);
        if (!host.instance.getPeer()->IsActive()) {
            return false;
        }
        for (size_t i = 0; i < clientCount; ++i) {
            if (!addClient()) {
                return false;
            }
        }
        return pumpUntil(all(), [&] {
            for (auto& c : clients) {
                if (c->callback.count("connect") != 1) {
                    return false;
                }
            }
            return host.callback.count("new client") == clients.size();
        });
    }

    bool addClient() {
        clients.push_back(std::make_unique<NetworkPeer>());
        return clients.back()->instance.connect("127.0.0.1", host.port());
    }
};
