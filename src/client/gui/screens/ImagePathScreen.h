#pragma once

#include "client/gui/screens/Screen.h"

#include <memory>

class ImagePickingCallback;
class TextBox;
namespace Touch {
class TButton;
class THeader;
} // namespace Touch

// Where the desktop has no file chooser: the path of the picture typed into
// a text box. OK hands the path to the pick's callback; Cancel and back end
// the pick and return to the skins options screen.
class ImagePathScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    // The callback must outlive the pick (the skin repository does).
    explicit ImagePathScreen(ImagePickingCallback& callback);
    ~ImagePathScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void buttonClicked(Button* button) override;
    bool handleBack(bool isDown) override;

    TextBox* getPathBox() const { return pathBox.get(); }
    void confirm();
    void cancel();

private:
    ImagePickingCallback* callback;
    std::unique_ptr<Touch::THeader> header;
    std::shared_ptr<TextBox> pathBox;
    std::unique_ptr<Touch::TButton> okButton;
    std::unique_ptr<Touch::TButton> cancelButton;
};
