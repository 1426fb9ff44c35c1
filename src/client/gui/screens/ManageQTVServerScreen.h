#pragma once

#include "client/gui/components/QTVServerInfo.h"
#include "client/gui/screens/Screen.h"

#include <string>

// The classic screen that edits one hosted server.
//
// Stand-in until that screen exists: its copy of the record and the
// invitation rows' action.
class ManageQTVServerScreen : public Screen {
public:
    ManageQTVServerScreen() = default;
    explicit ManageQTVServerScreen(const QTVServerInfo& server) : serverInfo(server) {}

    // After a new invitation; the service is told nothing, so the body is
    // empty.
    virtual void inviteAction(const std::string& /*name*/) {}

    QTVServerInfo serverInfo;
};
