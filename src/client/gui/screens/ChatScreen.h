#pragma once

#include "client/gui/screens/AbstractScreen.h"

// The chat input line.
//
// Stand-in until the screens exist: it knows whether its line starts with
// "/" (the command console).
class ChatScreen : public AbstractScreen {
public:
    explicit ChatScreen(bool startWithSlash) : startWithSlash(startWithSlash) {}

    const bool startWithSlash;
};
