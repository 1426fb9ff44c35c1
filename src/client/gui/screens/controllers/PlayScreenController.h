#pragma once

#include "client/gui/screens/controllers/KubrinScreenController.h"
#include "client/gui/screens/models/PlayScreenModel.h"

#include <cstdint>
#include <memory>
#include <optional>

// The controller of the data-driven play screen: refreshes the model's two
// collections (at most once a second, and forgets the network copies every
// ten seconds), binds their rows and turns the row buttons into joins,
// edits and removals. Its exit button shows the start menu; the game-pad
// hints show only while a pad is in use.
//
// User-interface thread only.
class PlayScreenController : public KubrinScreenController {
public:
    // Both times start at the client's clock now.
    explicit PlayScreenController(std::shared_ptr<PlayScreenModel> model);

    ScreenControllerResult handleEvent(const UIEvent& event) override;
    int32_t tick() override;
    void bind(const std::string& bindingName, const std::string& propertyName, PropertyBag& bag) override;
    void bindCollection(const std::string& collectionName, int32_t index, const std::string& bindingName,
                        const std::string& propertyName, PropertyBag& bag) override;
    void onOpen() override;

    std::shared_ptr<PlayScreenModel> playModel;
    uint16_t createButtonId;
    uint16_t localItemButtonId;
    uint16_t localEditButtonId;
    uint16_t networkItemButtonId;
    uint16_t networkRemoveButtonId;
    uint16_t addExternalButtonId;
    double lastRefresh;
    double lastReset;

    // How far in GUI units the pointer may wander between a row's press and
    // its release for the two to be a click.
    static constexpr float kRowClickSlack = 5.0f;

private:
    // The press on a row that its release may complete.
    struct RowPress {
        uint16_t buttonId;
        int32_t index;
        float x;
        float y;
    };

    double _now() const;
    void _refresh();
    // Notes a row's press; for a release, whether it ends a click on the
    // same row.
    bool _rowClicked(const UIEvent& event, int32_t index);

    std::optional<RowPress> rowPress;
};
