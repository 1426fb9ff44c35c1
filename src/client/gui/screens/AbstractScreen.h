#pragma once

#include <cstdint>

class KubrinClient;

// The base of every screen the client shows; one is current at a time.
//
// Stand-in until the screen framework exists: what the widgets read of the
// current screen, its client and its size in GUI units.
//
// Frame thread only.
class AbstractScreen {
public:
    virtual ~AbstractScreen() = default;

    // Once, when the screen is shown; the size in GUI units.
    virtual void init(KubrinClient& owner, int32_t guiWidth, int32_t guiHeight) {
        client = &owner;
        setSize(guiWidth, guiHeight);
    }
    // On every size change.
    virtual void setSize(int32_t guiWidth, int32_t guiHeight) {
        width = guiWidth;
        height = guiHeight;
    }

    KubrinClient* client = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};
