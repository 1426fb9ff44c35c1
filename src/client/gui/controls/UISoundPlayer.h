#pragma once

#include <string>

class KubrinClient;

// Plays the user interface's sounds; the base plays nothing.
class UISoundPlayer {
public:
    virtual ~UISoundPlayer() = default;
    virtual void play(const std::string& soundName, float volume, float pitch);
};

// Hands every sound to the client, which plays it without position.
class KubrinUISoundPlayer : public UISoundPlayer {
public:
    explicit KubrinUISoundPlayer(KubrinClient& client) : client(client) {}
    void play(const std::string& soundName, float volume, float pitch) override;

private:
    KubrinClient& client;
};
