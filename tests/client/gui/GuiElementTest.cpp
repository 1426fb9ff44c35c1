/*
 * Checks how interface elements test for hits, draw their background and pass calls through a
 * container, and how a nine-patch layer splits a picture into stretched quads. The element tests
 * place or forward by hand and then read positions, a log of calls or frame pixels. A probe
 * element appends to a vector owned by the test, so the order of forwarded calls can be compared
 * in one step. Drawing tests first register a picture by path, then open a frame with useFrame,
 * render, and read pixels back. The nine-patch tests read the layer's computed corners directly,
 * apart from one that draws.
 */
#include "client/gui/GuiElementContainer.h"
#include "client/gui/NinePatch.h"

#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class GuiElementTest : public WidgetTestEnvironment {};

// Writes down which operations reached it.
class Probe : public GuiElement {
public:
    // The log is kept by reference, so the vector must outlive the probe; tests declare it before
    // the container. Inside the initialisers log(log) and name(std::move(name)) read the
    // parameters, not the members of the same name.
    explicit Probe(std::vector<std::string>& log, std::string name, bool back = false)
        : GuiElement(true, 0, 0, 10, 10), log(log), name(std::move(name)), back(back) {}

    bool handleBack(KubrinClient& /*client*/, bool /*flag*/) override {
        log.push_back(name + " back");
        return back;
    }
    void pointerPressed(KubrinClient& client, int32_t px, int32_t py) override {
        log.push_back(name + " press");
        // The entry is logged before the callback runs, so a press is recorded even when the
        // callback takes this probe out of its container. The callback is itself a member, so the
        // probe has to stay alive until it returns.
        if (onPress) {
            onPress(client, px, py);
        }
    }

    std::vector<std::string>& log;
    std::string name;
    bool back;
    std::function<void(KubrinClient&, int32_t, int32_t)> onPress;
};

TEST_F(GuiElementTest, PointInsideIsHalfOpen) {
    const GuiElement element(true, 10, 20, 30, 40);
    struct Case {
        int x, y;
        bool inside;
    };
    // With origin 10,20 and size 30 by 40 the element covers x 10 to 39 and y 20 to 59. The far
    // edges 10 + 30 = 40 and 20 + 40 = 60 already belong outside.
    const Case cases[] = {{10, 20, true},  {39, 59, true}, {40, 20, false},
                          {10, 60, false}, {9, 30, false}, {20, 19, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(element.pointInside(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(GuiElementTest, AFillColourWinsOverTheBackground) {
    RecordingClient& owner = makeClient();
    TextureData red = blankImage(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            setPixel(red, x, y, {255, 0, 0, 255});
        }
    }
    images->images["gui/red.png"] = std::move(red);
    GuiElement element(true, 4, 4, 16, 16);
    element.setBackground(owner, "gui/red.png", {0, 0, 8, 8}, 2, 2);
    element.fillColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    useFrame(32, 32);
    clear(1.0f, 1.0f, 1.0f, 1.0f);
    element.render(owner, 0, 0);
    // Half black over white, no red.
    const auto inside = at(frame(), 10, 10);
    // Half of 255 is 127.5, hence 128 with a little room for rounding. Equal red and green exclude
    // the background, which would leave red above green.
    EXPECT_NEAR(inside[0], 128, 2);
    EXPECT_EQ(inside[0], inside[1]);

    // With a transparent fill the picture shows again. The frame is not cleared in between, so
    // opaque red has to cover the grey of the first render completely.
    element.fillColor = Color::TRANSPARENT;
    element.render(owner, 0, 0);
    EXPECT_EQ(at(frame(), 10, 10), (std::array<uint8_t, 4>{255, 0, 0, 255}));
}

TEST_F(GuiElementTest, MovingAContainerMovesItsChildrenOnce) {
    GuiElementContainer container(100, 100);
    auto child = std::make_shared<GuiElement>(true, 1, 2, 10, 10);
    container.addChild(child);
    container.setupPositions();
    EXPECT_EQ(child->x, 1);
    container.x += 10;
    container.y += 5;
    // Only the container's movement since the last call is passed on: 1 + 10 = 11 and 2 + 5 = 7.
    // The repeated call below finds no movement, so it must not add the offset a second time.
    container.setupPositions();
    EXPECT_EQ(child->x, 11);
    EXPECT_EQ(child->y, 7);
    container.setupPositions();
    EXPECT_EQ(child->x, 11);
    EXPECT_EQ(child->y, 7);
    // A child added later is moved by the container's position.
    auto late = std::make_shared<GuiElement>(true, 1, 2, 10, 10);
    container.addChild(late);
    // addChild alone applies the offset here; setupPositions is not called again after it.
    EXPECT_EQ(late->x, 11);
    EXPECT_EQ(late->y, 7);
}

TEST_F(GuiElementTest, BackIsOfferedToEveryChild) {
    RecordingClient& owner = makeClient();
    std::vector<std::string> log;
    GuiElementContainer container(10, 10);
    container.addChild(std::make_shared<Probe>(log, "a", true));
    container.addChild(std::make_shared<Probe>(log, "b", false));
    // The first child reports the key as handled, yet the second is still asked. The result is
    // true as soon as one child returned true, whatever the later ones say.
    EXPECT_TRUE(container.handleBack(owner, false));
    EXPECT_EQ(log, (std::vector<std::string>{"a back", "b back"}));
    log.clear();
    GuiElementContainer none(10, 10);
    none.addChild(std::make_shared<Probe>(log, "c", false));
    EXPECT_FALSE(none.handleBack(owner, false));
}

// A child that removes itself and its sibling while the container walks
// its children: the walk goes on over the children it started with, and
// the removed ones live until the call returns.
TEST_F(GuiElementTest, AChildMayRemoveItselfAndASiblingDuringForwarding) {
    RecordingClient& owner = makeClient();
    std::vector<std::string> log;
    GuiElementContainer container(10, 10);
    auto first = std::make_shared<Probe>(log, "first");
    auto second = std::make_shared<Probe>(log, "second");
    // A weak pointer watches the probe's lifetime without extending it.
    std::weak_ptr<Probe> watch = first;
    // The lambda captures first by reference, so the reset drops the test's own pointer. After
    // both removals only what the container holds for the running call can keep the probe alive.
    first->onPress = [&](KubrinClient&, int32_t, int32_t) {
        container.removeChild(first);
        container.removeChild(second);
        first.reset();
        EXPECT_FALSE(watch.expired());
    };
    container.addChild(first);
    container.addChild(second);
    container.pointerPressed(owner, 0, 0);
    // The second probe was removed before its turn and is still pressed.
    EXPECT_EQ(log, (std::vector<std::string>{"first press", "second press"}));
    EXPECT_TRUE(container.getChildren().empty());
    EXPECT_TRUE(watch.expired());
}

TEST_F(GuiElementTest, RemoveChildTakesTheFirstOfThatObject) {
    GuiElementContainer container(10, 10);
    auto a = std::make_shared<GuiElement>(true, 0, 0, 1, 1);
    auto b = std::make_shared<GuiElement>(true, 0, 0, 1, 1);
    container.addChild(a);
    container.addChild(b);
    container.addChild(a);
    // The same object may be added twice. From a, b, a only the leading entry goes, which leaves
    // b, a in that order.
    container.removeChild(a);
    ASSERT_EQ(container.getChildren().size(), 2u);
    EXPECT_EQ(container.getChildren()[0], b);
    EXPECT_EQ(container.getChildren()[1], a);
}

class NinePatchTest : public WidgetTestEnvironment {};

TEST_F(NinePatchTest, CornersKeepTheirSizeAndTheCentreStretches) {
    images->images["gui/sheet.png"] = blankImage(64, 32);
    const NinePatchFactory factory(*textures, "gui/sheet.png");
    // The source is the 8 by 8 area at 8,4 with borders of 2, stretched to 66 by 26. Patches are
    // numbered row by row, so 4 is the centre and 8 the bottom-right corner. The centre takes what
    // the borders leave: 66 - 4 = 62 by 26 - 4 = 22.
    std::unique_ptr<NinePatchLayer> layer = factory.createLayer({8, 4, 8, 8}, 2, 2, 66.0f, 26.0f);
    const auto& p = layer->getPatches();
    // Column 0 row 0: a 2 by 2 corner; centre 62 by 22; bottom-right corner.
    EXPECT_EQ(p[0].x1 - p[0].x0, 2.0f);
    EXPECT_EQ(p[0].y1 - p[0].y0, 2.0f);
    EXPECT_EQ(p[4].x0, 2.0f);
    EXPECT_EQ(p[4].x1, 64.0f);
    EXPECT_EQ(p[4].y1 - p[4].y0, 22.0f);
    EXPECT_EQ(p[8].x0, 64.0f);
    EXPECT_EQ(p[8].x1, 66.0f);
    EXPECT_EQ(p[8].y1, 26.0f);
    // Texture coordinates divide by the real image size.
    EXPECT_FLOAT_EQ(p[0].u0, 8.0f / 64.0f);
    // The centre's source runs from 8 + 2 = 10 to 16 - 2 = 14 across and starts at 4 + 2 = 6 down.
    EXPECT_FLOAT_EQ(p[4].u0, 10.0f / 64.0f);
    EXPECT_FLOAT_EQ(p[4].u1, 14.0f / 64.0f);
    EXPECT_FLOAT_EQ(p[8].u1, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(p[4].v0, 6.0f / 32.0f);
    EXPECT_FLOAT_EQ(p[8].v1, 12.0f / 32.0f);

    layer->setSize(66.0f, 26.0f);
    EXPECT_EQ(layer->getPatches()[4].x1, 64.0f);
    // A new width moves the right border: the centre now ends at 30 - 2 = 28. Setting the
    // unchanged size above leaves it at 64.
    layer->setSize(30.0f, 26.0f);
    EXPECT_EQ(layer->getPatches()[4].x1, 28.0f);
    EXPECT_EQ(layer->getTargetWidth(), 30.0f);
}

TEST_F(NinePatchTest, ASkipMaskOfSixteenLeavesTheCentreOut) {
    TextureData green = blankImage(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            setPixel(green, x, y, {0, 255, 0, 255});
        }
    }
    images->images["gui/green.png"] = std::move(green);
    useFrame(32, 32);
    const NinePatchFactory factory(*textures, "gui/green.png");
    std::unique_ptr<NinePatchLayer> layer = factory.createLayer({0, 0, 8, 8}, 2, 2, 20.0f, 20.0f);
    // Each bit stands for one patch number, and 16 is 1 << 4, the centre.
    layer->skipMask = 16;
    layer->draw(4.0f, 4.0f);
    // Drawn at 4,4 with size 20, the layer covers pixels 4 to 23, and its borders are 4 to 5 and
    // 22 to 23. The samples below are chosen from those ranges.
    const std::vector<uint8_t> pixels = frame();
    EXPECT_EQ(at(pixels, 5, 5)[1], 255);   // a corner
    EXPECT_EQ(at(pixels, 14, 5)[1], 255);  // the top edge
    EXPECT_EQ(at(pixels, 14, 14)[1], 0);   // the centre
    EXPECT_EQ(at(pixels, 23, 23)[1], 255); // the far corner
    EXPECT_EQ(at(pixels, 25, 25)[1], 0);   // outside
}

} // namespace
