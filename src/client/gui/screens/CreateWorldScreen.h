#pragma once

#include "client/gui/components/QTVServerInfo.h"
#include "client/gui/screens/Screen.h"
#include "world/level/storage/WorldSummary.h"

#include <cstdint>

// The form that creates a local world or a hosted server, resets a hosted server or edits a local world.
//
// Stand-in until the create and edit world form exists: the mode and the record or world it was opened with.
class CreateWorldScreen : public Screen {
public:
    enum Mode : int32_t {
        Local = 0,
        Tarrow = 1,
        TarrowReset = 2,
        EditLocal = 3
    };

    CreateWorldScreen(Mode mode, const QTVServerInfo& server) : mode(mode), serverInfo(server) {}
    explicit CreateWorldScreen(const WorldSummary& world) : mode(EditLocal), world(world) {}

    Mode mode;
    QTVServerInfo serverInfo;
    WorldSummary world;
};
