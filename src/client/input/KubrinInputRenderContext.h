#pragma once

#include "Input/InputRenderContext.h"

class KubrinClient;

// The game's context for drawing the touch controls, made for one frame.
//
// Stand-in until the touch control drawing exists: it only knows the
// client.
class KubrinInputRenderContext : public InputRenderContext {
public:
    explicit KubrinInputRenderContext(KubrinClient& client) : client(client) {}

    KubrinClient& client;
};
