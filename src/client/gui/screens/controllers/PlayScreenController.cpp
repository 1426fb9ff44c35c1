/*
 * Drives the list of local and network worlds: button events become joins, edits, removals or new
 * screens, and the bindings copy the model's rows into property bags. Rows are kept in the model
 * and addressed by index, with list 0 for local and 1 for network worlds. onOpen starts discovery
 * and fills both lists, then tick rebuilds them about once a second and asks for a new layout when
 * they changed. Since rows can change between layout and event, indices are checked before a row
 * is read here. What is not handled here goes to the base class.
 */
#include "client/gui/screens/controllers/PlayScreenController.h"

#include "client/KubrinClient.h"
#include "client/gui/components/QTVServerInfo.h"
#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIEvent.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "network/ExternalServerFile.h"

#include <cmath>
#include <utility>

namespace {

constexpr uint16_t kUnknownButton = 65535;

// Without an input handler this gives kUnknownButton, which handleEvent turns away before it
// compares ids, so buttons that were not found cannot match each other.
uint16_t buttonId(const KubrinClient& client, const char* name) {
    const KubrinInputHandler* input = client.getInputHandler();
    return input != nullptr ? input->getButtonId(name) : kUnknownButton;
}

// Sets noTimer as well as the code, which consumed() in the base class does not do.
ScreenControllerResult result(int32_t code) {
    ScreenControllerResult answer;
    answer.code = code;
    answer.noTimer = 1;
    return answer;
}

} // namespace

// The base gets a copy of the pointer before the parameter is moved into playModel, so the later
// initialisers must go through this->playModel. They rely on playModel being declared ahead of the
// button ids and times, and lastRefresh ahead of lastReset.
PlayScreenController::PlayScreenController(std::shared_ptr<PlayScreenModel> model)
    : KubrinScreenController(model), playModel(std::move(model)),
      createButtonId(buttonId(this->playModel->client, "button.menu_local_world_create")),
      localItemButtonId(buttonId(this->playModel->client, "button.menu_local_world_item")),
      localEditButtonId(buttonId(this->playModel->client, "button.menu_local_world_item_edit")),
      networkItemButtonId(buttonId(this->playModel->client, "button.menu_network_world_item")),
      networkRemoveButtonId(buttonId(this->playModel->client, "button.menu_network_world_item_remove")),
      addExternalButtonId(buttonId(this->playModel->client, "button.menu_network_add_external")),
      lastRefresh(_now()), lastReset(lastRefresh) {
    // Makes the base class's exit button show the start menu instead of closing the screen.
    exitBehaviour = kExitStartMenu;
}

double PlayScreenController::_now() const {
    return playModel->client.getTimeS();
}

// The flag is cleared first, so that afterwards it tells only whether this pass changed a list;
// tick depends on that.
void PlayScreenController::_refresh() {
    playModel->listsChanged = false;
    playModel->refreshLocalWorlds();
    playModel->refreshNetworkWorlds();
}

void PlayScreenController::onOpen() {
    playModel->client.startMultiplayerDiscovery();
    _refresh();
}

int32_t PlayScreenController::tick() {
    const double now = _now();
    // Tested before the refresh, so when both are due in one tick the lists are rebuilt after the
    // copies were reset.
    if (now - lastReset > 10.0) {
        lastReset = now;
        playModel->resetNetworkCopies();
    }
    if (now - lastRefresh > 1.0) {
        // The next interval counts from this tick, not from the time it was due. With a last
        // refresh at 20.0, a tick at 21.0 does nothing, one at 21.2 refreshes, and the next
        // refresh comes after 22.2.
        lastRefresh = now;
        _refresh();
        return playModel->listsChanged ? ScreenControllerResult::kRelayout : ScreenControllerResult::kNothing;
    }
    return ScreenControllerResult::kNothing;
}

// Pairs a press with its release and returns true only on a release that completes a click. A new
// press replaces a remembered one.
bool PlayScreenController::_rowClicked(const UIEvent& event, int32_t index) {
    if (event.pressed == 1) {
        rowPress = RowPress{event.buttonId, index, event.x, event.y};
        return false;
    }
    // The release uses up the press whether or not it matches, so one press can open at most one
    // world. A release without a press gives false.
    const std::optional<RowPress> press = std::exchange(rowPress, std::nullopt);
    // Horizontal and vertical travel are tested separately, each up to and including
    // kRowClickSlack. A press on row 2 let go over row 3 fails on the index, however short the
    // travel.
    return press.has_value() && press->buttonId == event.buttonId && press->index == index &&
           std::fabs(event.x - press->x) <= kRowClickSlack && std::fabs(event.y - press->y) <= kRowClickSlack;
}

ScreenControllerResult PlayScreenController::handleEvent(const UIEvent& event) {
    if (event.type != UIEventType::Button || event.buttonId == kUnknownButton) {
        return KubrinScreenController::handleEvent(event);
    }
    // An event without properties gets -1, which stands for no row.
    const int32_t index = event.properties != nullptr ? event.properties->getInt("#collection_index") : -1;
    const uint16_t id = event.buttonId;
    // A row opens its world on the release that ends a click on it; a press
    // that is dragged away, or let go over another row, opens nothing.
    if (id == localItemButtonId || id == networkItemButtonId) {
        if (event.pressed != 0 && event.pressed != 1) {
            return KubrinScreenController::handleEvent(event);
        }
        if (_rowClicked(event, index)) {
            playModel->join(index, id == localItemButtonId ? 0 : 1);
        }
        // Both press and release are consumed, even when they do not add up to a click.
        return result(ScreenControllerResult::kStop);
    }
    // The remaining buttons act on the press itself; their releases go to the base class.
    if (event.pressed != 1) {
        return KubrinScreenController::handleEvent(event);
    }
    KubrinClient& client = playModel->client;
    ScreenChooser* chooser = client.getScreenChooser();
    if (id == createButtonId) {
        if (chooser != nullptr) {
            chooser->showCreateWorldScreen(0, QTVServerInfo());
        }
    } else if (id == localEditButtonId) {
        // The list may have been rebuilt since the row was drawn, so the index is checked before
        // it is used as a subscript.
        if (chooser != nullptr && playModel->isValidRow(index, 0)) {
            chooser->showEditWorldScreen(playModel->localWorlds[static_cast<size_t>(index)].summary);
        }
    } else if (id == networkRemoveButtonId) {
        if (playModel->isValidRow(index, 1)) {
            const NetworkWorldRow& row = playModel->networkWorlds[static_cast<size_t>(index)];
            // Only rows of type 2, the ones bound as "#game_type_external", are removed from the
            // server file; for other types the press changes nothing.
            if (row.type == 2) {
                if (ExternalServerFile* file = client.getExternalServerFile()) {
                    file->removeServer(row.server.id);
                }
            }
        }
        // A new layout is asked for on each press of this button, even if no server was removed.
        return result(ScreenControllerResult::kRelayout);
    } else if (id == addExternalButtonId) {
        if (chooser != nullptr) {
            chooser->showAddExternalServerScreen();
        }
    } else {
        return KubrinScreenController::handleEvent(event);
    }
    return result(ScreenControllerResult::kStop);
}

void PlayScreenController::bind(const std::string& bindingName, const std::string& propertyName,
                                PropertyBag& bag) {
    // Gives the grid size as one column by the number of rows: 5 rows become (1, 5), while an
    // empty list becomes (0, 0) rather than (1, 0).
    const auto dimension = [&](int32_t rows) {
        if (rows == 0) {
            bag.setIntPair(bindingName, 0, 0);
        } else {
            bag.setIntPair(bindingName, 1, rows);
        }
    };
    if (bindingName == "#local_world_item_grid_dimension") {
        dimension(playModel->getRowCount(0));
    } else if (bindingName == "#network_world_item_grid_dimension") {
        dimension(playModel->getRowCount(1));
    } else if (bindingName == "#local_world_item_count") {
        bag.setString(bindingName, std::to_string(playModel->getRowCount(0)));
    } else if (bindingName == "#network_world_item_count") {
        bag.setString(bindingName, std::to_string(playModel->getRowCount(1)));
    } else {
        KubrinScreenController::bind(bindingName, propertyName, bag);
    }
}

void PlayScreenController::bindCollection(const std::string& collectionName, int32_t index,
                                          const std::string& bindingName, const std::string& propertyName,
                                          PropertyBag& bag) {
    if (collectionName == "#local_world_item") {
        // An index past the end of the current list leaves the bag untouched.
        if (!playModel->isValidRow(index, 0)) {
            return;
        }
        const LocalWorldRow& row = playModel->localWorlds[static_cast<size_t>(index)];
        if (bindingName == "#header") {
            bag.setString(bindingName, row.header);
        } else if (bindingName == "#description_1") {
            bag.setString(bindingName, row.description1);
        } else if (bindingName == "#description_2") {
            bag.setString(bindingName, row.description2);
        } else if (bindingName == "#screenshot_texture") {
            bag.setString(bindingName, row.screenshotTexture);
        } else if (bindingName == "#file_size") {
            bag.setString(bindingName, row.fileSize);
        } else if (bindingName == "#game_type_local") {
            // The flag is stored under the property name, while the row's texts go under the
            // binding name.
            bag.setBool(propertyName, row.type == 0);
        }
        return;
    }
    if (collectionName != "#network_world_item" || !playModel->isValidRow(index, 1)) {
        return;
    }
    const NetworkWorldRow& row = playModel->networkWorlds[static_cast<size_t>(index)];
    if (bindingName == "#header") {
        bag.setString(bindingName, row.header);
    } else if (bindingName == "#description_1") {
        bag.setString(bindingName, row.description1);
    } else if (bindingName == "#description_2") {
        bag.setString(bindingName, row.description2);
    } else if (bindingName == "#player_count") {
        bag.setString(bindingName, row.playerCount);
    } else if (bindingName == "#is_friend") {
        bag.setBool(bindingName, row.isFriend);
    } else if (bindingName == "#game_online") {
        // Status 0, 1 and 2 map to online, offline and unavailable, so at most one of these three
        // flags is true for a row; any other status makes all three false. The type flags below
        // work the same way with 1, 2 and 3.
        bag.setBool(propertyName, row.status == 0);
    } else if (bindingName == "#game_offline") {
        bag.setBool(propertyName, row.status == 1);
    } else if (bindingName == "#game_unavailable") {
        bag.setBool(propertyName, row.status == 2);
    } else if (bindingName == "#game_type_remote") {
        bag.setBool(propertyName, row.type == 1);
    } else if (bindingName == "#game_type_external") {
        bag.setBool(propertyName, row.type == 2);
    } else if (bindingName == "#game_type_friend") {
        bag.setBool(propertyName, row.type == 3);
    }
}
