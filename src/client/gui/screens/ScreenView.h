#pragma once

#include "client/gui/controls/UIEvent.h"
#include "client/gui/controls/UIViewContext.h"
#include "client/gui/screens/ScreenViewAdapter.h"
#include "client/gui/screens/controllers/ScreenController.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ButtonIdRegistry;
class UIControl;
class UIControlFactory;
struct RenderRegion;

// The directions the focus moves in.
enum class FocusDirection : int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};

// The state of one spatial focus search: a probe rectangle walked one unit
// at a time in the direction until it overlaps a candidate or leaves the
// bounds, then (with wrap) once more from the opposite edge.
struct FocusSearch {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    FocusDirection direction = FocusDirection::None;
    const UIControl* focused = nullptr;
    bool wrap = false;
    float x0 = 0.0f;
    float x1 = 0.0f;
    float y0 = 0.0f;
    float y1 = 0.0f;
};

// The first candidate (other than the focused control) that the probe meets.
std::shared_ptr<UIControl> findSpatialNeighbour(FocusSearch search,
                                                const std::vector<std::shared_ptr<UIControl>>& candidates);

// The screen of the data-driven UI: owns its control tree, its controller
// and its factory. Buttons go to the topmost control whose mappings fire,
// the pointer to the topmost control under it; the resulting events go to
// the view (menu buttons) and then to the controller, whose answers start
// hold timers or ask for a relayout. The tree is laid out only when dirty:
// on open, after pointer handling, at the end of every tick and after an
// input-mode change answered with a relayout. The focus moves in list order,
// spatially inside grids, with the sticks (with auto-repeat) and the menu
// buttons; tabs switch with the tab buttons. All positions are GUI units.
//
// User-interface thread only.
class ScreenView : public ScreenViewAdapter {
public:
    struct HoldTimer {
        ScreenControllerResult result;
        float pointerX = 0.0f;
        float pointerY = 0.0f;
        float previousFocusX = 0.0f;
        float previousFocusY = 0.0f;
    };

    // The global UI debug overlay ("button.new_ui_debug" flips it).
    static bool debugOverlay;

    ScreenView(const ButtonIdRegistry& registry, std::unique_ptr<ScreenController> controller,
               std::shared_ptr<UIControl> root, std::unique_ptr<UIControlFactory> factory);
    ~ScreenView() override;

    void open(float width, float height) override;
    void render(UIRenderContext& context) override;
    using ScreenViewAdapter::render;
    void handleButton(uint16_t buttonId, bool pressed) override;
    void handlePointer(float x, float y) override;
    void handleButtonEvent(const UIEvent& event) override;

    void onContainerChanged() override { _refreshBindings(); }
    void tick() override;
    void setInputMode(InputMode mode) override;
    void handleDirection(int32_t stick, float x, float y) override;
    std::shared_ptr<UIControl> getFocusedControl() const override { return focused.lock(); }

    void moveFocus(FocusDirection direction);

    // The clock in seconds (the process clock unless a test sets another).
    void setClock(std::function<double()> clock) { this->clock = std::move(clock); }

    UIViewContext& getContext() { return context; }
    const std::shared_ptr<UIControl>& getRoot() const { return context.root; }
    ScreenController& getController() { return *controller; }
    const ScreenController& getController() const { return *controller; }
    float getWidth() const { return width; }
    float getHeight() const { return height; }
    bool isFocusMode() const { return focusMode; }
    int32_t getFocusIndex() const { return focusIndex; }
    const std::vector<std::shared_ptr<UIControl>>& getFocusables() const { return focusables; }
    const std::vector<std::shared_ptr<UIControl>>& getInputControls() const { return inputControls; }
    const std::vector<std::shared_ptr<UIControl>>& getBoundControls() const { return boundControls; }
    const std::vector<HoldTimer>& getHoldTimers() const { return holdTimers; }

private:
    int32_t _dispatchEvents(const UIEventQueue& events);
    void _startTimer(const ScreenControllerResult& result);
    void _runHoldTimers();
    bool _relayoutIfDirty();
    void _collectBindings();
    void _collectFocusables();
    void _collectInputControls();
    void _refreshBindings();
    void _layout();
    void _notifyLayoutChanged();
    void _drawRegion(UIRenderContext& context, RenderRegion& region);
    void _drawDebugOverlay(UIRenderContext& context, const std::shared_ptr<UIControl>& control);

    void _stepFocus(bool next);
    void _setFocusIndex(int32_t index);
    void _validateFocus();
    void _moveFocusSpatial(FocusDirection direction);
    void _setFocusMode(bool on);
    void _scrollFocusIntoView(const std::shared_ptr<UIControl>& control);
    void _sendScroll(const std::shared_ptr<UIControl>& control, const UIEvent& event);
    // The wheel's turn (up positive) scrolls the clipped list under the
    // pointer by a row a notch.
    void _scrollWithWheel(float turn);
    void _navigateWithStick(int32_t stick);
    FocusDirection _stickDirection(int32_t stick) const;
    void _switchTab(bool next);
    int32_t _indexOfFocusable(const std::shared_ptr<UIControl>& control, int32_t first) const;

    std::unique_ptr<UIControlFactory> factory;
    std::function<double()> clock;
    float time = 0.0f;
    float frameDelta = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    const ButtonIdRegistry& registry;
    uint16_t menuUp, menuDown, menuLeft, menuRight, menuTabLeft, menuTabRight;
    std::unique_ptr<ScreenController> controller;
    UIViewContext context;
    std::vector<std::shared_ptr<UIControl>> boundControls;
    std::vector<std::shared_ptr<UIControl>> focusables;
    // The shown controls with an InputComponent, topmost first: by layer,
    // and within a layer the one drawn later first.
    std::vector<std::shared_ptr<UIControl>> inputControls;
    std::unique_ptr<RenderRegion> regions;
    std::vector<HoldTimer> holdTimers;

    bool focusMode = false;
    int32_t focusIndex = 0;
    int32_t gridRestoreIndex = 0;
    std::weak_ptr<UIControl> focused;
    std::weak_ptr<UIControl> gridContainer;
    bool inGrid = false;

    std::array<FocusDirection, 2> stickDirections{FocusDirection::None, FocusDirection::None};
    // Milliseconds, kept in 64 bits so that a long uptime never overflows.
    int64_t lastChangeMs = 0;
    int64_t lastRepeatMs = 0;
    float thresholdX = 0.3f;
    float thresholdY = 0.3f;
    std::array<std::array<float, 2>, 2> stickValues{};

    float pointerX = 0.0f;
    float pointerY = 0.0f;
    float previousFocusX = 0.0f;
    float previousFocusY = 0.0f;
    bool forceTimers = false;
    bool opened = false;
};
