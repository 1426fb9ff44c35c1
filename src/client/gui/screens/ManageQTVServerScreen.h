#pragma once

#include "client/gui/screens/Screen.h"

#include <string>

// The classic screen that edits one hosted server.
//
// Stand-in until that screen exists: the invitation rows' action.
class ManageQTVServerScreen : public Screen {
public:
    // After a new invitation; the service is told nothing, so the body is
    // empty.
    virtual void inviteAction(const std::string& /*name*/) {}
};
