#pragma once

#include "client/gui/screens/ConfirmScreen.h"
#include "world/level/storage/WorldSummary.h"

namespace Touch {

// Asks whether a local world should be deleted; the focus starts on
// Cancel. Yes deletes the world's folder; either answer returns to the
// worlds list.
class TouchDeleteWorldScreen : public ConfirmScreen {
public:
    explicit TouchDeleteWorldScreen(const WorldSummary& world);

    void postResult(bool yes) override;

    WorldSummary world;
};

} // namespace Touch
