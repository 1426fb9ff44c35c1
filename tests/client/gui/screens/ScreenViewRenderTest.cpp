/*
 * Draws one small screen on a headless GL context and compares single pixels of the result with
 * expected colours. SetUp puts textures and JSON definitions into the images store, loads them
 * into the global UIDefRepository and starts a client with a render context. A test then calls
 * openView to build the control tree and its view, draw to render and read back a frame, and at to
 * look up a pixel. The repository, the GUI scale and the current I18n outlive a test, so TearDown
 * resets them.
 */
#include "client/gui/screens/ScreenView.h"

#include "Input/ButtonIdRegistry.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/FontTestSupport.h"
#include "client/gui/KubrinUIRenderContext.h"
#include "client/gui/controls/UIControlFactory.h"
#include "client/gui/controls/UIDefRepository.h"
#include "support/WidgetTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Rgba = std::array<uint8_t, 4>;

// A screen of a panel with a clipped image, a label and a button, drawn
// through the game's render context on the headless GL context.
class ScreenViewRenderTest : public FontTestEnvironment {
protected:
    void SetUp() override {
        FontTestEnvironment::SetUp();
        // At scale 1 a layout unit is one pixel, so the test can look up pixels at the coordinates
        // the definitions give.
        setGuiScale(1.0f);
        clear(0.0f, 0.0f, 0.0f, 1.0f);
        images->images["gui/test_solid.png"] = solid(255, 255, 255);
        images->images["gui/test_button.png"] = buttonSheet();
        // The index names the file with the definitions; both have to be in place before
        // loadDefinitions runs.
        images->files["ui/_ui_defs.json"] = R"({"ui_defs": ["ui/test_screen.json"]})";
        images->files["ui/test_screen.json"] = R"({
            "namespace": "test",
            "screen": {"type": "screen", "controls": [
                {"back@test.tile": {"size": ["100%", "100%"], "color": [0, 0, 0.5, 1]}},
                {"panel": {"type": "panel", "size": [24, 16], "offset": [4, 4], "anchor_from": "top_left",
                           "anchor_to": "top_left", "clips_children": true, "controls": [
                    {"spill@test.tile": {"size": [40, 8], "offset": [0, 4], "color": [0, 1, 0, 1]}}]}},
                {"button": {"type": "button", "size": [24, 12], "offset": [4, 40], "anchor_from": "top_left",
                            "anchor_to": "top_left", "default_control": "idle", "hover_control": "lit",
                            "controls": [
                    {"idle@test.button_look": {}},
                    {"lit@test.button_look": {"uv": [0, 16], "visible": false}}]}},
                {"label": {"type": "label", "text": "AB", "z_order": 2, "size": [24, 10], "offset": [36, 4],
                           "anchor_from": "top_left", "anchor_to": "top_left", "alignment": "left",
                           "color": [1, 1, 0, 1]}}]},
            "tile": {"type": "image", "texture": "gui/test_solid.png", "uv": [0, 0], "uv_size": [16, 16],
                     "anchor_from": "top_left", "anchor_to": "top_left"},
            "button_look": {"type": "image", "texture": "gui/test_button.png", "uv": [0, 0],
                            "uv_size": [32, 16], "size": ["100%", "100%"], "nineslice_size": 2.0}})";
        UIDefRepository::instance().loadDefinitions("ui/_ui_defs.json");
        makeFont();
        images->storagePath = storage.path;
        client = std::make_unique<RecordingClient>(std::make_unique<WidgetClientFactory>(kSheet, *materials),
                                                   nullptr);
        client->start(platformHolder, *images, kSize, kSize);
        context = std::make_unique<KubrinUIRenderContext>(*client, materials.get());
    }
    // Releases the users before what they use: the context was built on *client and the view was
    // initialised with it, so the client goes last of the three.
    void TearDown() override {
        view.reset();
        context.reset();
        client.reset();
        I18n::setCurrent(nullptr);
        UIDefRepository::instance().clear();
        setGuiScale(3.0f);
        FontTestEnvironment::TearDown();
    }

    static TextureData solid(uint8_t r, uint8_t g, uint8_t b) {
        TextureData image = blankImage(16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                setPixel(image, x, y, {r, g, b, 255});
            }
        }
        return image;
    }

    // 32 x 32: the idle look (red, a white 2-texel frame) on top, the lit
    // look (light red) below.
    static TextureData buttonSheet() {
        TextureData image = blankImage(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Each 16-row half gets its own frame: y 17 gives row 1, which is frame, and y 24
                // gives row 8, which is fill with 160 for green and blue.
                const int row = y % 16;
                const bool frame = x < 2 || x >= 30 || row < 2 || row >= 14;
                const uint8_t fill = y < 16 ? 0 : 160;
                setPixel(image, x, y, frame ? Rgba{255, 255, 255, 255} : Rgba{255, fill, fill, 255});
            }
        }
        return image;
    }

    void openView() {
        ButtonIdRegistry registry;
        registry.registerButton("button.menu_select");
        auto factory = std::make_unique<UIControlFactory>(registry, nullptr, "test.screen");
        // The tree has to be built before the factory is moved into the view.
        std::shared_ptr<UIControl> root = factory->createControlTree("test.screen");
        ASSERT_NE(root, nullptr);
        view = std::make_unique<ScreenView>(registry, nullptr, std::move(root), std::move(factory));
        view->init(*client, kSize, kSize);
    }

    std::vector<uint8_t> draw() {
        // Clearing first keeps pixels of the previous frame out of this one.
        clear(0.0f, 0.0f, 0.0f, 1.0f);
        view->render(*context);
        context->endFrame();
        return readFrame();
    }

    // Takes y counted down from the top, as the layout does, and flips it for the frame's
    // bottom-up rows: y 0 becomes kSize - 1.
    Rgba at(const std::vector<uint8_t>& frame, int x, int y) const {
        return pixelAt(frame, x, kSize - 1 - y);
    }

    // Writes a picture only if KUBRIN_TEST_PICTURES names a folder; the checks do not depend on
    // it.
    static void save(const std::vector<uint8_t>& frame, const char* name) {
        if (const char* folder = std::getenv("KUBRIN_TEST_PICTURES")) {
            writePng(frame, std::string(folder) + "/" + name);
        }
    }

    TempFolder storage;
    AppPlatformHolder platformHolder;
    std::unique_ptr<RecordingClient> client;
    std::unique_ptr<KubrinUIRenderContext> context;
    std::unique_ptr<ScreenView> view;
};

TEST_F(ScreenViewRenderTest, APanelALabelAndAButtonDraw) {
    openView();
    const std::vector<uint8_t> frame = draw();
    save(frame, "screen_view.png");
    // Blue 0.5 of 255 is 127.5 and arrives as 128.
    const Rgba navy{0, 0, 128, 255};
    const Rgba green{0, 255, 0, 255};
    // The background tints the white tile navy; the panel's image lies
    // in its rows 8..16 and is cut at the panel's right edge (x 28).
    EXPECT_EQ(at(frame, 60, 60), navy);
    EXPECT_EQ(at(frame, 10, 12), green);
    EXPECT_EQ(at(frame, 27, 12), green);
    // The image is 40 wide from x 4 and would reach x 44, so only the clipping keeps x 30 navy.
    EXPECT_EQ(at(frame, 30, 12), navy) << "clipped by its panel";
    EXPECT_EQ(at(frame, 10, 6), navy);
    // The button's nine-slice: a white frame two pixels wide round red.
    EXPECT_EQ(at(frame, 4, 40), (Rgba{255, 255, 255, 255}));
    // The 32 x 16 look is drawn at 24 x 12. Scaled as a whole, its 2-texel frame would shrink to
    // 1.5 pixels across; nine-slicing keeps it at 2, so x 5 is still white.
    EXPECT_EQ(at(frame, 5, 46), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(frame, 16, 46), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(frame, 27, 51), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(frame, 28, 46), navy);
    // The label's first glyph: a block five columns wide from (36, 4).
    EXPECT_EQ(at(frame, 37, 6), (Rgba{255, 255, 0, 255}));
    // The five columns are x 36 to 40, so x 41 is the first one past the glyph.
    EXPECT_EQ(at(frame, 41, 6), navy);

    // Hovering the button shows its lit look.
    view->handlePointer(10.0f, 44.0f);
    const std::vector<uint8_t> hovered = draw();
    save(hovered, "screen_view_hovered.png");
    // The lit look takes its texels from row 16 of the sheet on, where the fill is 160 instead of
    // 0.
    EXPECT_EQ(at(hovered, 16, 46), (Rgba{255, 160, 160, 255}));
}

} // namespace
