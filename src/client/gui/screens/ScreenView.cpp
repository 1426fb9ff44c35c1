/*
 * Runs one data-driven screen: a tree of controls, the controller that answers its events, and the
 * focus that sticks and menu buttons move. Input goes to the controls in inputControls, which fill
 * an event queue; _dispatchEvents then gives view-scoped buttons to the focus code and the other
 * events to the controller, whose reply can mark the context dirty. _relayoutIfDirty rebuilds the
 * control lists, refreshes the bindings and lays out the tree, so those lists are only as fresh as
 * the last relayout. open supplies the size and the first layout, tick advances sticks, timers and
 * pending relayouts, and render draws the result.
 */
#include "client/gui/screens/ScreenView.h"

#include "Core/Timing/Timing.h"
#include "Input/ButtonIdRegistry.h"
#include "Input/InputEvent.h"
#include "Input/InputMode.h"
#include "client/gui/UIRenderContext.h"
#include "client/gui/controls/CustomRenderComponent.h"
#include "client/gui/controls/DataBindingComponent.h"
#include "client/gui/controls/GridComponent.h"
#include "client/gui/controls/InputComponent.h"
#include "client/gui/controls/LayoutComponent.h"
#include "client/gui/controls/RenderRegion.h"
#include "client/gui/controls/ScrollbarComponent.h"
#include "client/gui/controls/SpriteComponent.h"
#include "client/gui/controls/TabComponent.h"
#include "client/gui/controls/TextComponent.h"
#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/UIControlFactory.h"
#include "client/gui/controls/renderers/UICustomRenderer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// A notch of the wheel over a clipped panel without a grid scrolls its
// content by this many units.
constexpr float kWheelStep = 16.0f;
// One notch of the wheel as its direction reports it (120 of 127).
constexpr float kWheelNotch = 120.0f / 127.0f;

// A probe walks at most this many units before a search gives up, so that
// controls laid out at absurd or non-finite positions cannot stall it.
constexpr int32_t kMaxProbeSteps = 1 << 16;

// The cell a control sits in, with its grid's dimensions. _collectBindings keeps a stack of these,
// the innermost grid on top.
struct GridPosition {
    int32_t column;
    int32_t row;
    int32_t columns;
    int32_t rows;
};

// Compares twice the distance between the positions with the summed sizes. The test is strict, so
// touching edges do not count: two controls 20 wide at x 10 and 30 give 40 < 40 and do not
// overlap, while at 10 and 29 they give 38 < 40 and do on that axis.
bool _overlaps(const UIControl& candidate, const FocusSearch& probe) {
    return std::fabs(candidate.x - probe.x) * 2.0f < candidate.width + probe.width &&
           std::fabs(candidate.y - probe.y) * 2.0f < candidate.height + probe.height;
}

// Only the edge the probe is heading for is checked, and a probe lying exactly on it is still
// inside. A direction of None counts as outside, which ends the walk after its first test.
bool _leftBounds(const FocusSearch& s) {
    switch (s.direction) {
    case FocusDirection::Left: return s.x < s.x0;
    case FocusDirection::Up: return s.y < s.y0;
    case FocusDirection::Right: return s.x + s.width > s.x1;
    case FocusDirection::Down: return s.y + s.height > s.y1;
    default: return true;
    }
}

// Slides a rectangle of the focused control's size one unit at a time and returns the first
// candidate it overlaps. When several are hit on the same step, the earlier one in `candidates`
// wins, so the list's order decides ties. The walk moves `s` itself, which is why
// findSpatialNeighbour works on its own copy.
std::shared_ptr<UIControl> _walkProbe(FocusSearch& s,
                                      const std::vector<std::shared_ptr<UIControl>>& candidates) {
    float stepX = 0.0f;
    float stepY = 0.0f;
    switch (s.direction) {
    case FocusDirection::Up: stepY = -1.0f; break;
    case FocusDirection::Down: stepY = 1.0f; break;
    case FocusDirection::Left: stepX = -1.0f; break;
    case FocusDirection::Right: stepX = 1.0f; break;
    default: break;
    }
    for (int32_t step = 0; step <= kMaxProbeSteps; ++step) {
        for (const std::shared_ptr<UIControl>& candidate : candidates) {
            // The probe starts on top of the focused control, which would otherwise be found at
            // once.
            if (candidate.get() != s.focused && _overlaps(*candidate, s)) {
                return candidate;
            }
        }
        // Tested after the candidates, so the last position, one step past the edge, still has its
        // chance to hit something.
        if (_leftBounds(s) || (stepX == 0.0f && stepY == 0.0f)) {
            return nullptr;
        }
        s.x += stepX;
        s.y += stepY;
    }
    return nullptr;
}

// The control hangs in the tree of `root` below visible ancestors only (its
// own flag is not asked). A control cut out of the tree is not shown.
bool _shownWithAncestors(const std::shared_ptr<UIControl>& control, const std::shared_ptr<UIControl>& root) {
    if (control == nullptr) {
        return false;
    }
    // A control without a parent is refused here, and that includes the root itself.
    std::shared_ptr<UIControl> ancestor = control->getParent().lock();
    if (ancestor == nullptr) {
        return false;
    }
    for (;;) {
        if (!ancestor->visible) {
            return false;
        }
        // At the top of the chain the last ancestor must be this view's root; a detached subtree
        // ends at some other control and counts as not shown.
        std::shared_ptr<UIControl> next = ancestor->getParent().lock();
        if (next == nullptr) {
            return ancestor == root;
        }
        ancestor = std::move(next);
    }
}

// Stream formatting drops trailing zeros, so 12.5 prints as "12.5", where std::to_string would
// give "12.500000".
std::string _number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

bool ScreenView::debugOverlay = false;

// Walks from the current position to the edge and, if `wrap` is set and nothing was hit, once more
// from the opposite edge. Only the axis of travel is reset, so the second walk stays in the same
// row or column. With y1 at 240 and a control 20 high, going up restarts at y 220.
std::shared_ptr<UIControl> findSpatialNeighbour(FocusSearch search,
                                                const std::vector<std::shared_ptr<UIControl>>& candidates) {
    if (std::shared_ptr<UIControl> found = _walkProbe(search, candidates)) {
        return found;
    }
    if (!search.wrap) {
        return nullptr;
    }
    switch (search.direction) {
    case FocusDirection::Up: search.y = search.y1 - search.height; break;
    case FocusDirection::Down: search.y = 0.0f; break;
    case FocusDirection::Left: search.x = search.x1 - search.width; break;
    case FocusDirection::Right: search.x = 0.0f; break;
    default: break;
    }
    // Cleared so that the copy describes the walk about to be made, which is the last one.
    search.wrap = false;
    return _walkProbe(search, candidates);
}

// The menu button ids are looked up once, so that handleButtonEvent only compares numbers. A null
// controller is replaced by a plain ScreenController, which lets the other methods call it without
// a check. The root may be null, and the methods that walk the tree test for that.
ScreenView::ScreenView(const ButtonIdRegistry& registry, std::unique_ptr<ScreenController> controller,
                       std::shared_ptr<UIControl> root, std::unique_ptr<UIControlFactory> factory)
    : factory(std::move(factory)), clock(Timing::getTimeS), registry(registry),
      menuUp(static_cast<uint16_t>(registry.getButtonId("button.menu_up"))),
      menuDown(static_cast<uint16_t>(registry.getButtonId("button.menu_down"))),
      menuLeft(static_cast<uint16_t>(registry.getButtonId("button.menu_left"))),
      menuRight(static_cast<uint16_t>(registry.getButtonId("button.menu_right"))),
      menuTabLeft(static_cast<uint16_t>(registry.getButtonId("button.menu_tab_left"))),
      menuTabRight(static_cast<uint16_t>(registry.getButtonId("button.menu_tab_right"))),
      controller(controller != nullptr ? std::move(controller) : std::make_unique<ScreenController>()) {
    context.root = std::move(root);
}

ScreenView::~ScreenView() = default;

// Can be called again with a new size: the controller's onOpen runs the first time only, while the
// full relayout runs on every call and is finished before this returns.
void ScreenView::open(float newWidth, float newHeight) {
    if (!opened) {
        opened = true;
        controller->onOpen();
    }
    width = newWidth;
    height = newHeight;
    context.dirty = UIViewContext::kRelayout;
    _relayoutIfDirty();
}

// The order matters. Stick navigation comes before the timers because a focus move sets
// forceTimers, and the timers must see that in the same tick; it is cleared at the end so that it
// lasts for one round. The relayout follows the timers to pick up whatever the controller, the
// sticks or the timers made dirty.
void ScreenView::tick() {
    if (controller->tick() == ScreenControllerResult::kRelayout) {
        context.dirty = UIViewContext::kRelayout;
    }
    _navigateWithStick(0);
    _navigateWithStick(1);
    const float now = static_cast<float>(clock());
    frameDelta = now - time;
    time = now;
    _runHoldTimers();
    _relayoutIfDirty();
    forceTimers = false;
}

// Offers the button to the controls from the topmost down and stops at the first that handles it.
// The relayout is only marked here and happens at the next _relayoutIfDirty, normally in tick.
void ScreenView::handleButton(uint16_t buttonId, bool pressed) {
    UIEventQueue queue;
    // Iterating over a copy keeps the controls alive and the loop valid even if the member list is
    // rebuilt meanwhile.
    const std::vector<std::shared_ptr<UIControl>> controls = inputControls;
    for (const std::shared_ptr<UIControl>& control : controls) {
        InputComponent* input = control->getComponent<InputComponent>();
        if (input != nullptr && input->handleButton(context, queue, buttonId, pressed, pointerX, pointerY)) {
            break;
        }
        // Events queued by a control that did not take the button are dropped, so only the
        // handler's own events are dispatched.
        queue.clear();
    }
    const int32_t result = _dispatchEvents(queue);
    if (result == ScreenControllerResult::kStopHolding) {
        holdTimers.clear();
        context.dirty = UIViewContext::kRelayout;
    } else if (result == ScreenControllerResult::kRelayout) {
        context.dirty = UIViewContext::kRelayout;
    }
}

// Unlike a button, a move is offered to every input control, and `claimed` is passed along so that
// those further down learn whether one above them took the pointer. The controller's reply is not
// used here; a relayout happens only if something marked the context dirty.
void ScreenView::handlePointer(float x, float y) {
    const float dx = x - pointerX;
    const float dy = y - pointerY;
    // Only a real change of position ends focus mode, so repeated reports of a resting pointer do
    // not take the focus away from a game-pad user.
    if (x != pointerX || y != pointerY) {
        _setFocusMode(false);
        pointerX = x;
        pointerY = y;
    }
    UIEventQueue queue;
    bool claimed = false;
    const std::vector<std::shared_ptr<UIControl>> controls = inputControls;
    for (const std::shared_ptr<UIControl>& control : controls) {
        if (InputComponent* input = control->getComponent<InputComponent>()) {
            claimed = input->handlePointerMove(context, queue, x, y, dx, dy, claimed);
        }
    }
    _dispatchEvents(queue);
    _relayoutIfDirty();
}

// The controller hears of the change first and any relayout it asks for is done at once, so that
// moving to the game pad picks its focus from the current controls. If focus mode was off, the
// move down only shows the focus and does not step it.
void ScreenView::setInputMode(InputMode mode) {
    UIEvent event;
    event.type = UIEventType::InputModeChanged;
    event.mode = static_cast<int32_t>(mode);
    if (_dispatchEvents({event}) == ScreenControllerResult::kRelayout) {
        context.dirty = UIViewContext::kRelayout;
        _relayoutIfDirty();
    }
    if (mode == InputMode::GamePad) {
        moveFocus(FocusDirection::Down);
    }
}

// Stick values are stored and acted on in tick, which also times their repeats. The wheel has no
// held state, so it scrolls immediately. Other sources are ignored.
void ScreenView::handleDirection(int32_t stick, float x, float y) {
    if (stick == 0 || stick == 1) {
        stickValues[static_cast<size_t>(stick)] = {x, y};
    } else if (stick == kDirectionWheel) {
        _scrollWithWheel(y);
    }
}

// Events

int32_t ScreenView::_dispatchEvents(const UIEventQueue& events) {
    for (const UIEvent& event : events) {
        if (event.type == UIEventType::Button && event.scope == MappingScope::View) {
            handleButtonEvent(event);
        }
    }
    int32_t result = ScreenControllerResult::kNothing;
    for (const UIEvent& event : events) {
        if (event.type == UIEventType::Button && event.scope == MappingScope::View) {
            continue;
        }
        const ScreenControllerResult reply = controller->handleEvent(event);
        // Starting a hold always counts as a relayout, while the timer itself is added only when
        // `noTimer` is 0.
        if (reply.code == ScreenControllerResult::kStartHold) {
            if (reply.noTimer == 0) {
                _startTimer(reply);
            }
            result = ScreenControllerResult::kRelayout;
        } else if (reply.code == ScreenControllerResult::kStop) {
            // Ends the dispatch at once; the controller does not see the events after this one.
            return ScreenControllerResult::kStop;
        } else {
            result = reply.code;
        }
    }
    return result;
}

// Remembers where the pointer and the previous focus were, so that _runHoldTimers can tell whether
// either has moved since.
void ScreenView::_startTimer(const ScreenControllerResult& result) {
    holdTimers.push_back({result, pointerX, pointerY, previousFocusX, previousFocusY});
}

// Counts each hold down by the frame's time and sends a HoldTimer event when it drops below zero,
// or at once when forceTimers is set. The controller's reply decides whether the timer stays; one
// that stays restarts from its repeat interval. A delay of 0.5 with a repeat of 0.1 fires once
// more than 0.5 has passed, then after more than 0.1 each time.
void ScreenView::_runHoldTimers() {
    // The starting count bounds the loop, so timers the controller starts along the way are
    // appended without lengthening this round.
    size_t count = holdTimers.size();
    for (size_t i = 0; i < count && i < holdTimers.size(); ++i) {
        holdTimers[i].result.initialDelay -= frameDelta;
        if (holdTimers[i].result.initialDelay >= 0.0f && !forceTimers) {
            continue;
        }
        bool stays = false;
        if (holdTimers[i].result.noTimer == 0) {
            // Entries are reached by index and this one is copied, because _startTimer can grow
            // the vector and invalidate references into it.
            const HoldTimer timer = holdTimers[i];
            UIEvent event;
            event.type = UIEventType::HoldTimer;
            // The shifts of pointer and previous focus are added per axis, and either axis must
            // exceed 5. A pointer shift of 3 and a focus shift of 3 along x add up to 6 and count
            // as moved; 4 along x and 4 along y do not.
            event.moved =
                std::fabs(timer.previousFocusX - previousFocusX) + std::fabs(timer.pointerX - pointerX) >
                            5.0f ||
                        std::fabs(timer.previousFocusY - previousFocusY) +
                                std::fabs(timer.pointerY - pointerY) >
                            5.0f
                    ? 1
                    : 0;
            const ScreenControllerResult reply = controller->handleEvent(event);
            if (reply.code == ScreenControllerResult::kStartHold) {
                if (reply.noTimer == 0) {
                    _startTimer(reply);
                }
                stays = true;
            } else if (reply.code == ScreenControllerResult::kKeepHolding) {
                // The controller can change the pace with each reply, and the new interval applies
                // from this firing on.
                holdTimers[i].result.repeatInterval = reply.repeatInterval;
                stays = true;
            }
        }
        if (stays) {
            holdTimers[i].result.initialDelay = holdTimers[i].result.repeatInterval;
        } else {
            // The last timer fills the gap, so removal does not keep the timers in order.
            holdTimers[i] = holdTimers.back();
            holdTimers.pop_back();
            count = std::min(count, holdTimers.size());
        }
        context.dirty = UIViewContext::kRelayout;
    }
}

// Relayout

bool ScreenView::_relayoutIfDirty() {
    if (context.dirty == UIViewContext::kClean) {
        return false;
    }
    // Saved before the passes overwrite the dirty flag, since the request to move the focus has to
    // outlive them.
    const int32_t level = context.dirty;
    // A binding that changes the tree leaves the lists out of date, so they are collected and
    // refreshed a second time. Two passes are the limit; a context still dirty after that stays
    // marked and is picked up by the next call, which keeps bindings that keep changing things
    // from looping here.
    for (int pass = 0; pass < 2; ++pass) {
        context.dirty = UIViewContext::kClean;
        _collectBindings();
        _collectFocusables();
        _collectInputControls();
        _refreshBindings();
        if (context.dirty == UIViewContext::kClean) {
            break;
        }
        if (pass == 0) {
            context.dirty = UIViewContext::kClean;
        }
    }
    _layout();
    _notifyLayoutChanged();
    if (focusMode) {
        _validateFocus();
    }
    // Runs after the layout, because moving the focus depends on the positions just computed.
    if (level == UIViewContext::kRelayoutAndFocusDown) {
        moveFocus(FocusDirection::Down);
    }
    return true;
}

// Lists the controls with data bindings, hidden ones included, and tells those in a collection
// which item they show. The walk uses an explicit stack: each control goes back on it marked as
// visited beneath its children, so the marker surfaces when the whole subtree is done and takes
// the grid cell off again.
void ScreenView::_collectBindings() {
    boundControls.clear();
    if (context.root == nullptr) {
        return;
    }
    struct Entry {
        std::shared_ptr<UIControl> control;
        bool visited;
        bool pushedGrid;
    };
    std::vector<Entry> stack{{context.root, false, false}};
    std::vector<GridPosition> grids;
    while (!stack.empty()) {
        Entry entry = std::move(stack.back());
        stack.pop_back();
        const std::shared_ptr<UIControl>& control = entry.control;
        if (entry.visited) {
            if (entry.pushedGrid && !grids.empty()) {
                grids.pop_back();
            }
            continue;
        }
        bool pushed = false;
        if (const GridItemComponent* item = control->getComponent<GridItemComponent>()) {
            const std::shared_ptr<UIControl> parent = control->getParent().lock();
            if (const GridComponent* grid =
                    parent != nullptr ? parent->getComponent<GridComponent>() : nullptr) {
                grids.push_back({item->column, item->row, grid->columns, grid->rows});
                pushed = true;
            }
        }
        if (control->getComponent<DataBindingComponent>() != nullptr) {
            boundControls.push_back(control);
            PropertyBag& bag = control->getPropertyBag();
            if (bag.isObject() && !bag.get("#collection_name").isNull() && !grids.empty()) {
                const GridPosition& cell = grids.back();
                // Cells are numbered row by row: with 3 columns, row 2 and column 1 give 3 * 2 + 1
                // = 7. It is written before _refreshBindings runs, so the binding finds it in the
                // bag.
                bag.setInt("#collection_index", cell.columns * cell.row + cell.column);
            }
        }
        stack.push_back({control, true, pushed});
        for (const std::shared_ptr<UIControl>& child : control->getChildren()) {
            stack.push_back({child, false, false});
        }
    }
}

// Sorts the focusable controls in reading order, which is the order _stepFocus follows: (50, 10),
// (10, 10) and (0, 30) become (10, 10), (50, 10), (0, 30). The y values must match exactly for two
// controls to count as one row.
void ScreenView::_collectFocusables() {
    focusables.clear();
    if (context.root == nullptr) {
        return;
    }
    focusables = context.root->findAllVisible(UIControl::hasComponent<InputComponent>(
        [](const InputComponent& input) { return input.focusEnabled; }));
    std::sort(focusables.begin(), focusables.end(),
              [](const std::shared_ptr<UIControl>& a, const std::shared_ptr<UIControl>& b) {
                  return a->y < b->y || (a->y == b->y && a->x < b->x);
              });
}

void ScreenView::_collectInputControls() {
    inputControls.clear();
    if (context.root == nullptr) {
        return;
    }
    // Drawing order: a control before its children, siblings in order; the
    // walk keeps an explicit stack, the next sibling under the children.
    std::vector<std::shared_ptr<UIControl>> stack{context.root};
    while (!stack.empty()) {
        std::shared_ptr<UIControl> control = std::move(stack.back());
        stack.pop_back();
        if (!control->visible) {
            // Skipping a hidden control also skips everything below it, as its children are never
            // pushed.
            continue;
        }
        if (control->getComponent<InputComponent>() != nullptr) {
            inputControls.push_back(control);
        }
        const auto& children = control->getChildren();
        // Pushed in reverse, so that the first child is popped first.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    // The topmost first: the higher layer, and within a layer the control
    // drawn later, over the ones before it.
    std::reverse(inputControls.begin(), inputControls.end());
    // The sort has to be stable, or controls on the same layer would lose the order the reversal
    // gave them.
    std::stable_sort(inputControls.begin(), inputControls.end(),
                     [](const std::shared_ptr<UIControl>& a, const std::shared_ptr<UIControl>& b) {
                         return a->zOrder > b->zOrder;
                     });
}

// Stops at the first binding that marks the context dirty, because it may have changed the tree
// that `boundControls` was collected from; _relayoutIfDirty then collects again. The flag is
// cleared first so that this change can be told from an earlier one, and the higher of the two
// levels is kept.
void ScreenView::_refreshBindings() {
    const int32_t before = context.dirty;
    context.dirty = UIViewContext::kClean;
    const std::vector<std::shared_ptr<UIControl>> controls = boundControls;
    for (const std::shared_ptr<UIControl>& control : controls) {
        if (DataBindingComponent* binding = control->getComponent<DataBindingComponent>()) {
            binding->refresh(*controller, *factory, context);
        }
        if (context.dirty != UIViewContext::kClean) {
            break;
        }
    }
    context.dirty = std::max(context.dirty, before);
}

// Gives the root the size of the view, then updates all sizes before any position, so that a
// position depending on another control's size never reads one from the previous layout.
void ScreenView::_layout() {
    if (context.root == nullptr) {
        return;
    }
    context.root->width = width;
    context.root->height = height;
    const std::vector<std::shared_ptr<UIControl>> controls =
        context.root->findAll(UIControl::hasComponent<LayoutComponent>());
    for (const std::shared_ptr<UIControl>& control : controls) {
        control->getComponent<LayoutComponent>()->updateSize();
    }
    for (const std::shared_ptr<UIControl>& control : controls) {
        control->getComponent<LayoutComponent>()->updatePosition();
    }
}

void ScreenView::_notifyLayoutChanged() {
    if (context.root == nullptr) {
        return;
    }
    UIEvent event;
    event.type = UIEventType::LayoutChanged;
    // The list is gathered before the first event goes out, so a control that changes the tree in
    // response does not disturb the loop.
    const std::vector<std::shared_ptr<UIControl>> controls =
        context.root->findAll([](const std::shared_ptr<UIControl>&) { return true; });
    for (const std::shared_ptr<UIControl>& control : controls) {
        control->broadcastEvent(context, nullptr, event);
    }
}

// Drawing

void ScreenView::render(UIRenderContext& renderContext) {
    renderContext.resetStencilRef();
    regions = std::make_unique<RenderRegion>(renderContext);
    if (context.root != nullptr) {
        regions->collect(context.root);
    }
    regions->buildBatches();
    _drawRegion(renderContext, *regions);
    renderContext.resetStencilRef();
}

// Draws a region's batches and then its child regions over them. Within a batch the order is
// sprites, custom components, texts, and each queue is flushed before the next kind begins, so
// that queued images or text cannot end up in the wrong place.
void ScreenView::_drawRegion(UIRenderContext& renderContext, RenderRegion& region) {
    if (region.clips) {
        // The reference is raised before the region's rectangle is written to the stencil, so the
        // fill uses the new level.
        renderContext.increaseStencilRef();
        renderContext.fillRectangleStencil({region.x0, region.x1, region.y0, region.y1});
    }
    for (RenderBatch& batch : region.batches) {
        for (SpriteComponent* sprite : batch.sprites) {
            sprite->render(renderContext);
        }
        renderContext.flushImages();
        const bool cached = batch.batchType == RenderBatch::kCachedMesh;
        if (cached) {
            renderContext.beginCachedMesh(batch);
        }
        // A batch that needs no redraw skips its custom components and relies on the mesh cached
        // earlier.
        if (batch.redraw) {
            for (CustomRenderComponent* custom : batch.customComponents) {
                renderContext.renderCustom(*custom);
            }
        }
        // The first component's renderer does the setup for the whole batch.
        if (!batch.customComponents.empty() && batch.customComponents.front()->getRenderer() != nullptr) {
            batch.customComponents.front()->getRenderer()->preRenderSetup();
        }
        if (cached) {
            renderContext.endCachedMesh(batch);
        }
        for (TextComponent* text : batch.texts) {
            text->render(renderContext);
        }
        renderContext.flushText();
    }
    for (const std::unique_ptr<RenderRegion>& child : region.children) {
        _drawRegion(renderContext, *child);
    }
    if (debugOverlay && context.root != nullptr) {
        _drawDebugOverlay(renderContext, context.root);
        renderContext.flushText();
    }
    // Empties the region once it is drawn; render collects a new one next time.
    region.clear();
}

// Tints every control, children before their parent. A hovered or focused control also gets its
// name, size, position and layer as text, an outline and a red tint; the others get a fainter blue
// one. The colour and alpha set last in either branch apply to the fill at the end.
void ScreenView::_drawDebugOverlay(UIRenderContext& renderContext,
                                   const std::shared_ptr<UIControl>& control) {
    for (const std::shared_ptr<UIControl>& child : control->getChildren()) {
        _drawDebugOverlay(renderContext, child);
    }
    // RectangleArea takes both x values first and then both y values.
    const RectangleArea rect{control->x, control->x + control->width, control->y,
                             control->y + control->height};
    if (control->hovered || control->focused) {
        const std::shared_ptr<UIControl> parent = control->getParent().lock();
        const std::string text = "Name: " + control->name +
                                 "\nParent: " + (parent != nullptr ? parent->name : "None") +
                                 "\nSize: " + _number(control->width) + ", " + _number(control->height) +
                                 "\nPosition: " + _number(control->x) + ", " + _number(control->y) +
                                 "\nZ Layer: " + std::to_string(control->zOrder) + "\n";
        renderContext.setAlpha(1.0f);
        renderContext.setColor(Color::WHITE);
        renderContext.drawText(
            {control->x + 1.0f, std::max(control->x + 2.0f, control->x + control->width - 1.0f),
             control->y + 1.0f, std::max(control->y + 2.0f, control->y + control->height - 1.0f)},
            text, 0, 0);
        renderContext.setAlpha(0.75f);
        renderContext.drawRectangle(rect, 1);
        renderContext.setColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
        renderContext.setAlpha(0.1f);
    } else {
        renderContext.setColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
        renderContext.setAlpha(0.05f);
    }
    renderContext.fillRectangle(rect);
}

// Focus

void ScreenView::moveFocus(FocusDirection direction) {
    _validateFocus();
    if (focusMode) {
        if (inGrid) {
            _moveFocusSpatial(direction);
        } else {
            _stepFocus(direction == FocusDirection::Down || direction == FocusDirection::Right);
        }
    }
    _setFocusMode(true);
}

// Wraps at both ends: with 5 focusables, next from index 4 gives 0 and previous from 0 gives 4. It
// needs a live focused control to step from.
void ScreenView::_stepFocus(bool next) {
    if (focused.expired() || focusables.empty()) {
        return;
    }
    const auto count = static_cast<int32_t>(focusables.size());
    focusIndex = next ? focusIndex + 1 : focusIndex - 1;
    if (focusIndex >= count) {
        focusIndex = 0;
    } else if (focusIndex < 0) {
        focusIndex = count - 1;
    }
    _setFocusIndex(focusIndex);
}

// Moves the focus to a place in `focusables` and updates everything derived from it: the focused
// flags, the centre of the previous control for the hold timers, and the nearest enclosing grid.
// An index out of range changes nothing.
void ScreenView::_setFocusIndex(int32_t index) {
    if (focusables.empty() || index < 0 || index >= static_cast<int32_t>(focusables.size())) {
        return;
    }
    if (const std::shared_ptr<UIControl> previous = focused.lock()) {
        previousFocusX = previous->x + previous->width / 2.0f;
        previousFocusY = previous->y + previous->height / 2.0f;
        previous->focused = false;
    }
    focusIndex = index;
    const std::shared_ptr<UIControl>& control = focusables[static_cast<size_t>(index)];
    focused = control;
    control->focused = true;
    // The grid item on the way up gives the place to come back to: its index
    // among the grid's children, which regenerated items take over in order.
    gridContainer.reset();
    gridRestoreIndex = 0;
    // `below` trails one level behind `ancestor`, so when the grid is reached it is the grid's
    // direct child that contains the control.
    std::shared_ptr<UIControl> below = control;
    for (std::shared_ptr<UIControl> ancestor = control->getParent().lock(); ancestor != nullptr;
         ancestor = ancestor->getParent().lock()) {
        if (ancestor->getComponent<GridComponent>() != nullptr) {
            gridContainer = ancestor;
            const auto& children = ancestor->getChildren();
            const auto at = std::find(children.begin(), children.end(), below);
            if (below->getComponent<GridItemComponent>() != nullptr && at != children.end()) {
                gridRestoreIndex = static_cast<int32_t>(at - children.begin());
            }
            break;
        }
        below = ancestor;
    }
    inGrid = !gridContainer.expired();
}

// Tries the place `first` before searching the whole list, as the control is often still there.
// Returns -1 when it is not focusable.
int32_t ScreenView::_indexOfFocusable(const std::shared_ptr<UIControl>& control, int32_t first) const {
    const auto count = static_cast<int32_t>(focusables.size());
    if (first >= 0 && first < count && focusables[static_cast<size_t>(first)] == control) {
        return first;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (focusables[static_cast<size_t>(i)] == control) {
            return i;
        }
    }
    return -1;
}

// Repairs the focus after the tree has changed. An index past the end falls back to the first
// focusable and leaves focus mode. A control that is no longer shown is replaced by whatever now
// sits at its place in the same grid, or, when the grid is gone too, by the first focusable with
// focus mode off.
void ScreenView::_validateFocus() {
    // Looked up by the control itself, not by index: after a rebuild the same index can belong to
    // a different control.
    const bool shown = _shownWithAncestors(focused.lock(), context.root);
    if (focusIndex >= static_cast<int32_t>(focusables.size())) {
        _setFocusIndex(0);
        _setFocusMode(false);
        return;
    }
    if (shown) {
        return;
    }
    if (const std::shared_ptr<UIControl> grid = gridContainer.lock()) {
        const auto& children = grid->getChildren();
        // If the rebuilt grid has fewer items than the remembered place, the focus is left as it
        // is.
        if (gridRestoreIndex >= 0 && gridRestoreIndex < static_cast<int32_t>(children.size())) {
            // Grid items cannot take the focus themselves: the focus goes to
            // the item when it can, else to the first focusable inside it.
            const std::shared_ptr<UIControl>& item = children[static_cast<size_t>(gridRestoreIndex)];
            int32_t index = _indexOfFocusable(item, focusIndex);
            // Takes the first focusable that has the item among its ancestors. `index` also stops
            // the outer loop, since the break only leaves the walk upwards.
            for (size_t i = 0; index < 0 && i < focusables.size(); ++i) {
                for (auto up = focusables[i]->getParent().lock(); up != nullptr;
                     up = up->getParent().lock()) {
                    if (up == item) {
                        index = static_cast<int32_t>(i);
                        break;
                    }
                }
            }
            _setFocusIndex(index >= 0 ? index : focusIndex);
        }
        return;
    }
    _setFocusIndex(0);
    _setFocusMode(false);
}

// Looks for a neighbour inside the grid first, without wrapping, and only then across the whole
// view, where the search may wrap around. That lets the focus leave a grid at its edge instead of
// circling within it.
void ScreenView::_moveFocusSpatial(FocusDirection direction) {
    const std::shared_ptr<UIControl> current = focused.lock();
    if (!focusMode || current == nullptr) {
        _setFocusIndex(focusIndex);
        return;
    }
    FocusSearch search;
    search.x = current->x;
    search.y = current->y;
    search.width = current->width;
    search.height = current->height;
    search.direction = direction;
    search.focused = current.get();
    std::shared_ptr<UIControl> found;
    const std::shared_ptr<UIControl> grid = gridContainer.lock();
    if (inGrid && grid != nullptr) {
        search.wrap = false;
        search.x0 = grid->x;
        search.x1 = grid->x + grid->width;
        search.y0 = grid->y;
        search.y1 = grid->y + grid->height;
        // The search is passed by value, so the second attempt below starts again from the focused
        // control and only its bounds need to be changed.
        found = findSpatialNeighbour(search, grid->findAllVisible(UIControl::hasComponent<InputComponent>()));
    }
    if (found == nullptr) {
        search.wrap = true;
        search.x0 = 0.0f;
        search.x1 = width;
        search.y0 = 0.0f;
        search.y1 = height;
        found = findSpatialNeighbour(search, focusables);
    }
    if (found != nullptr) {
        const int32_t index = _indexOfFocusable(found, focusIndex);
        // The grid search considers every visible input control, even one that does not take
        // focus. Such a hit has no index, and the focus stays at its current place in the list.
        _setFocusIndex(index >= 0 ? index : focusIndex);
        // Makes running holds fire in the next round of timers, so the controller learns of the
        // move without waiting for their delay.
        forceTimers = true;
    }
}

// Turning the mode on brings the focused control into view and then gives the input controls its
// centre as the pointer's location, so they react as if it were being pointed at. The stored
// pointerX and pointerY stay as they are, so the next real movement is still recognised.
void ScreenView::_setFocusMode(bool on) {
    focusMode = on;
    const std::shared_ptr<UIControl> current = focused.lock();
    if (!on || current == nullptr) {
        return;
    }
    _scrollFocusIntoView(current);
    const float cx = current->x + current->width / 2.0f;
    const float cy = current->y + current->height / 2.0f;
    bool claimed = false;
    const std::vector<std::shared_ptr<UIControl>> controls = inputControls;
    for (const std::shared_ptr<UIControl>& control : controls) {
        if (InputComponent* input = control->getComponent<InputComponent>()) {
            claimed = input->handlePointerLocation(context, cx, cy, claimed);
        }
    }
}

// Finds the nearest clipping ancestor and works out how far the control sticks out of it, negative
// above and positive below. With a panel at y 100 and 100 high, a control at y 190 and 30 high
// reaches 220 and gives 20. Without such an ancestor there is nothing to scroll.
void ScreenView::_scrollFocusIntoView(const std::shared_ptr<UIControl>& control) {
    std::shared_ptr<UIControl> panel;
    std::shared_ptr<UIControl> grid;
    for (std::shared_ptr<UIControl> ancestor = control->getParent().lock(); ancestor != nullptr;
         ancestor = ancestor->getParent().lock()) {
        if (ancestor->clipsChildren) {
            panel = ancestor;
            break;
        }
        // Only a grid between the control and the panel is noted, as the search stops at the
        // panel.
        if (grid == nullptr && ancestor->getComponent<GridComponent>() != nullptr) {
            grid = ancestor;
        }
    }
    if (panel == nullptr) {
        return;
    }
    const float top = std::min(control->y - panel->y, 0.0f);
    const float bottom = std::max((control->y + control->height) - (panel->y + panel->height), 0.0f);
    // A control taller than the panel can stick out at both ends; the larger part wins.
    float shift = std::fabs(top) > std::fabs(bottom) ? top : bottom;
    if (shift != 0.0f && grid != nullptr) {
        if (const LayoutComponent* layout = grid->getComponent<LayoutComponent>()) {
            const float range = layout->getContentSize().second - panel->height;
            // Content no taller than the panel has nothing to scroll.
            shift = range > 0.0f ? shift / range * panel->height : 0.0f;
        }
    }
    UIEvent event;
    event.type = UIEventType::Scroll;
    event.dx = 0.0f;
    event.dy = shift;
    _sendScroll(panel, event);
}

// Turns a wheel movement into a Scroll event for the panel under the pointer. A zero or non-finite
// turn is dropped, since it would put a useless or invalid distance into the layout.
void ScreenView::_scrollWithWheel(float turn) {
    if (turn == 0.0f || !std::isfinite(turn) || context.root == nullptr) {
        return;
    }
    // The smallest shown clip panel under the pointer that holds a scroll
    // bar.
    const auto scrollbarIn = [](const std::shared_ptr<UIControl>& control) {
        const std::vector<std::shared_ptr<UIControl>> found =
            control->findAllVisible(UIControl::hasComponent<ScrollbarComponent>());
        return found.empty() ? nullptr : found.front();
    };
    const std::vector<std::shared_ptr<UIControl>> panels =
        context.root->findAllVisible([&](const std::shared_ptr<UIControl>& control) {
            return control->clipsChildren && control->x <= pointerX &&
                   pointerX <= control->x + control->width && control->y <= pointerY &&
                   pointerY <= control->y + control->height && scrollbarIn(control) != nullptr;
        });
    if (panels.empty()) {
        return;
    }
    // Of nested panels that all contain the pointer, the one with the smallest area is taken as
    // the innermost.
    const std::shared_ptr<UIControl> panel =
        *std::min_element(panels.begin(), panels.end(), [](const auto& a, const auto& b) {
            return a->width * a->height < b->width * b->height;
        });
    const std::shared_ptr<UIControl> track = scrollbarIn(panel);
    const std::shared_ptr<UIControl> box = track->getComponent<ScrollbarComponent>()->box.lock();
    const LayoutComponent* panelLayout = panel->getComponent<LayoutComponent>();
    if (box == nullptr || panelLayout == nullptr) {
        return;
    }
    // A notch moves the content by one of its grid's items, as a focus step
    // does; the box moves by that share of its travel along the track.
    float step = kWheelStep;
    const std::vector<std::shared_ptr<UIControl>> grids =
        panel->findAll(UIControl::hasComponent<GridComponent>());
    if (!grids.empty() && !grids.front()->getChildren().empty()) {
        step = grids.front()->getChildren().front()->height;
    }
    const float range = panelLayout->getContentSize().second - track->height;
    const float travel = track->height - box->height;
    // Written as negated comparisons so that NaN is refused as well; a content that fits or a box
    // filling its track has no way to go, and `range` is a divisor below.
    if (!(range > 0.0f) || !(travel > 0.0f)) {
        return;
    }
    UIEvent event;
    event.type = UIEventType::Scroll;
    event.dx = 0.0f;
    // A positive turn gives a negative distance, towards the top. With a track of 100, a box of
    // 20, content of 300 and items 20 high, one notch gives 20 / 200 * 80 = 8 units of box travel.
    event.dy = -turn / kWheelNotch * step / range * travel;
    _sendScroll(panel, event);
}

void ScreenView::_sendScroll(const std::shared_ptr<UIControl>& control, const UIEvent& event) {
    const std::vector<std::shared_ptr<UIControl>> controls =
        control->findAll([](const std::shared_ptr<UIControl>&) { return true; });
    for (const std::shared_ptr<UIControl>& each : controls) {
        each->broadcastEvent(context, nullptr, event);
    }
}

// The larger deflection picks the axis, and a tie goes to the horizontal one. A positive y means
// up here, although y grows downwards in the layout.
FocusDirection ScreenView::_stickDirection(int32_t stick) const {
    if (stick < 0 || stick >= 2) {
        return FocusDirection::None;
    }
    const auto [x, y] = stickValues[static_cast<size_t>(stick)];
    if (std::fabs(x) >= std::fabs(y)) {
        if (x >= thresholdX) {
            return FocusDirection::Right;
        }
        return x <= -thresholdX ? FocusDirection::Left : FocusDirection::None;
    }
    if (y >= thresholdY) {
        return FocusDirection::Up;
    }
    return y <= -thresholdY ? FocusDirection::Down : FocusDirection::None;
}

// Turns a held stick into focus moves. A new direction moves at once; holding it repeats only from
// a deflection of 0.8, at least 250 ms after the last change and more than 65 ms after the last
// repeat. With a change at 1000 ms the first repeat can come at 1250 and the next at 1316.
void ScreenView::_navigateWithStick(int32_t stick) {
    const double seconds = clock();
    const int64_t now = std::isfinite(seconds) ? static_cast<int64_t>(seconds * 1000.0) : 0;
    const FocusDirection direction = _stickDirection(stick);
    const auto [x, y] = stickValues[static_cast<size_t>(stick)];
    float magnitude = 0.0f;
    if (direction == FocusDirection::Up || direction == FocusDirection::Down) {
        magnitude = std::fabs(y);
    } else if (direction == FocusDirection::Left || direction == FocusDirection::Right) {
        magnitude = std::fabs(x);
    }
    // Stick 0 moves the focus in all four directions, stick 1 only down and right. Its other
    // directions are still recorded, so they count as changes.
    const bool allowed = stick == 0 ? direction != FocusDirection::None
                                    : direction == FocusDirection::Down || direction == FocusDirection::Right;
    FocusDirection& last = stickDirections[static_cast<size_t>(stick)];
    if (direction != last) {
        if (allowed) {
            moveFocus(direction);
        }
        // Also set when the stick returns to the centre. Both sticks share this time, so a change
        // on one delays the repeats of the other.
        lastChangeMs = now;
    } else if (direction != FocusDirection::None && magnitude >= 0.8f && now - lastChangeMs >= 250 &&
               now - lastRepeatMs > 65) {
        if (allowed) {
            moveFocus(direction);
        }
        lastRepeatMs = now;
    }
    last = direction;
}

// Acts on the press only; the matching release is ignored, so one push of a button makes one move.
// Ids other than the six menu buttons do nothing.
void ScreenView::handleButtonEvent(const UIEvent& event) {
    if (event.type != UIEventType::Button || event.scope != MappingScope::View || event.pressed != 1) {
        return;
    }
    if (event.buttonId == menuUp) {
        moveFocus(FocusDirection::Up);
    } else if (event.buttonId == menuDown) {
        moveFocus(FocusDirection::Down);
    } else if (event.buttonId == menuLeft) {
        moveFocus(FocusDirection::Left);
    } else if (event.buttonId == menuRight) {
        moveFocus(FocusDirection::Right);
    } else if (event.buttonId == menuTabLeft) {
        _switchTab(false);
    } else if (event.buttonId == menuTabRight) {
        _switchTab(true);
    }
}

// Treats the first visible tab whose content is showing as the current one and selects its
// neighbour by index within the same group. There is no wrapping: from index 2, next looks for 3,
// and if no member has it the selection stays.
void ScreenView::_switchTab(bool next) {
    if (context.root == nullptr) {
        return;
    }
    const std::vector<std::shared_ptr<UIControl>> shown =
        context.root->findAllVisible(UIControl::hasComponent<TabComponent>([](const TabComponent& tab) {
            const std::shared_ptr<UIControl> content = tab.getContent().lock();
            return tab.tabIndex >= 0 && content != nullptr && content->visible;
        }));
    if (shown.empty()) {
        return;
    }
    const TabComponent& current = *shown.front()->getComponent<TabComponent>();
    const int32_t group = current.tabGroup;
    const int32_t wanted = next ? current.tabIndex + 1 : current.tabIndex - 1;
    // Keeps `wanted` from going below 0, so a tab with a negative index is never selected.
    if (!next && current.tabIndex <= 0) {
        return;
    }
    // Searches hidden tabs too, unlike the search for the current one.
    const std::vector<std::shared_ptr<UIControl>> members =
        context.root->findAll(UIControl::hasComponent<TabComponent>(
            [group](const TabComponent& tab) { return tab.tabGroup == group; }));
    for (const std::shared_ptr<UIControl>& member : members) {
        TabComponent* tab = member->getComponent<TabComponent>();
        if (tab->tabIndex == wanted) {
            tab->select(context);
            return;
        }
    }
}
