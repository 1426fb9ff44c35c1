#pragma once

#include "client/gui/GuiElementContainer.h"
#include "client/gui/components/ScrollingPane.h"

#include <cstdint>
#include <memory>

// Stacks its children one under the other, each as wide as the row width,
// and scrolls them with a scrolling pane used only as a scroll engine (its
// bar, drag and wheel). The engine is made by the first layout and made
// again whenever the content height or the container's size changes,
// keeping its scroll fraction. In GamePad mode every layout moves the
// content so that the navigated row lies inside the container.
//
// Frame thread only.
class PackedScrollContainer : public GuiElementContainer {
public:
    using Clock = ScrollingPane::Clock;

    // With hard edges when short, content shorter than the container cannot
    // be dragged past its edges. The clock serves the scroll engine.
    PackedScrollContainer(bool hardEdgesWhenShort, bool centreChildren, Clock clock = nullptr);
    ~PackedScrollContainer() override;

    void tick(KubrinClient& client) override;
    // The own background, a layout, the children that show within the
    // container (clipped to it), then the engine's bar.
    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void setupPositions() override;
    // Only a press inside the container reaches the children.
    void pointerPressed(KubrinClient& client, int32_t px, int32_t py) override;

    // Scrolls so that the child lies at least 5 units inside the container.
    void scrollIntoView(const GuiElement& child);
    // The first highlighted child into view.
    void scrollToSelected();

    ScrollingPane* getPane() const { return pane.get(); }
    int32_t getContentHeight() const { return lastContentHeight; }

    // Copied into the engine's vertical bar when it is made.
    int32_t barXOffset = 0;
    int32_t barStartOffset = 0;
    int32_t barEndOffset = 0;
    // Or-ed into the engine's flags.
    uint32_t extraPaneFlags = 0;
    // Given to every child; 0 takes the container's width at the first
    // layout.
    int32_t rowWidth = 0;

protected:
    // The last client rendered with; null before the first render.
    KubrinClient* client = nullptr;

private:
    std::unique_ptr<ScrollingPane> pane;
    int32_t lastContentHeight = 0;
    int32_t lastWidth = 0;
    int32_t lastHeight = 0;
    bool rebuild = true;
    bool hardEdgesWhenShort;
    bool centreChildren;
    Clock clock;
    // Set while the layout after a rebuild runs, which never rebuilds again.
    bool relayingOut = false;
};
