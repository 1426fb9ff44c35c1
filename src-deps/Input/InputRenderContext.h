#pragma once

// What the device mappers draw their on-screen controls with.
//
// Stand-in until the touch control drawing exists: an empty base the game
// derives its context from.
class InputRenderContext {
public:
    virtual ~InputRenderContext() = default;
};
