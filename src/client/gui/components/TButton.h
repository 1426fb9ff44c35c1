#pragma once

#include "client/gui/IntRect.h"
#include "client/gui/components/Button.h"

#include <memory>
#include <string>

class NinePatchLayer;

namespace Touch {

// The touch-style button: two nine-patches (normal and pressed) in place of
// the strip, by default from "gui/spritesheet.png". At least 66 wide, or its
// text plus 10; 26 high.
class TButton : public Button {
public:
    // Without a client there is no font to measure and no nine-patch: 66
    // wide and undrawn until setBackground.
    TButton(int32_t id, const std::string& text, KubrinClient* client, bool toggle = false);
    // The header form: at (x, 4), 18 high.
    TButton(int32_t id, int32_t x, const std::string& text, KubrinClient* client, bool toggle);
    ~TButton() override;

    // Both layers are resized to the button when its size changed; the
    // pressed one is drawn while pressed with the pointer inside (or as a
    // toggle).
    void renderBg(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;

    // The button's size, and both layers from `textureName` with borders 2.
    void setBackground(KubrinClient& client, const std::string& textureName, const IntRect& normalSource,
                       const IntRect& pressedSource, int32_t width, int32_t height);

protected:
    void _sizeToText(KubrinClient* client);

    std::unique_ptr<NinePatchLayer> normalLayer;
    std::unique_ptr<NinePatchLayer> pressedLayer;
};

// A header-bar caption: an inactive button drawn from pieces of
// "gui/touchgui.png", 66 by 26, its text centred unless labelX says where.
class THeader : public Button {
public:
    static constexpr int32_t kCentred = -99999;

    THeader(int32_t id, const std::string& text);

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void renderBg(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;

    int32_t labelX = kCentred;
};

// A header button sized to its text (plus 10), 4 units from the left edge
// of the screen, or from the right edge when right-aligned. A new message
// sizes and aligns it again.
class HeaderButton : public TButton {
public:
    HeaderButton(int32_t id, KubrinClient& client, const std::string& text, bool rightAligned,
                 bool toggle = false);

    void setMessage(const std::string& text) override;

private:
    void _align();

    KubrinClient& client;
    bool rightAligned;
};

} // namespace Touch
