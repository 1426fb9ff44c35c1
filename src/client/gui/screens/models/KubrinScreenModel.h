#pragma once

class KubrinClient;

// What the data-driven controllers read and change of the game: the player,
// the inventory, the worlds, the options, the screens to open.
//
// Stand-in until the screen model exists: the client it is made for.
class KubrinScreenModel {
public:
    explicit KubrinScreenModel(KubrinClient& client) : client(client) {}
    virtual ~KubrinScreenModel() = default;

    KubrinClient& client;
};
