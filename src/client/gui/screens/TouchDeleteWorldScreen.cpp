/*
 * Builds a yes or no question around a world's name and, on yes, has the level storage source
 * delete that world before the worlds list is shown.
 */
#include "client/gui/screens/TouchDeleteWorldScreen.h"

#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/gui/screens/ScreenChooser.h"
#include "world/level/storage/LevelStorageSource.h"

namespace Touch {

// The question and warning are translated here, while the two button texts are handed over as
// keys.
TouchDeleteWorldScreen::TouchDeleteWorldScreen(const WorldSummary& world)
    : ConfirmScreen(I18n::get("selectWorld.deleteQuestion"),
                    "'" + world.name + "' " + I18n::get("selectWorld.deleteWarning"), "selectServer.delete",
                    "gui.cancel"),
      world(world) {
    tabButtonIndex = 1;
}

void TouchDeleteWorldScreen::postResult(bool yes) {
    if (client == nullptr) {
        return;
    }
    KubrinClient& owner = *client;
    if (yes) {
        if (LevelStorageSource* source = owner.getLevelStorageSource()) {
            source->deleteLevel(world.id);
        }
    }
    if (ScreenChooser* chooser = owner.getScreenChooser()) {
        chooser->showPlayScreen(false);
    }
}

} // namespace Touch
