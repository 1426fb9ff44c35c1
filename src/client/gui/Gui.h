#pragma once

#include "client/input/IConfigListener.h"

#include <string>

class KubrinClient;

// The heads-up display.
//
// Stand-in until the HUD exists: it keeps the layout record it was given
// and draws nothing.
//
// Frame thread only.
class Gui : public IConfigListener {
public:
    explicit Gui(KubrinClient& client) : client(client) {}

    void onConfigChanged(const Config& changed) override { config = changed; }
    // Message, tip and popup timers.
    virtual void tick() {}
    virtual void render(float partialTicks) { (void)partialTicks; }
    virtual void addMessage(const std::string& sender, const std::string& text) {
        (void)sender;
        (void)text;
    }

    KubrinClient& client;
    Config config;
};
