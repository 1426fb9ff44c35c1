/*
 * Edits a sign in place: the text lives in the sign tile entity's own lines, not in the screen, so
 * typing, drawing and the final packet work on the same strings. init opens the platform keyboard
 * and registers with the local player's tile source; typed characters and text box replacements
 * then change the current line. handleBack sends the packet and closes, and the done button and a
 * vanished keyboard go through it too. A removed sign is instead kept by onTileEntityRemoved, and
 * closing waits for tick.
 */
#include "client/gui/screens/TextEditScreen.h"

#include "Core/Platform/AppPlatform.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/tileentity/SignRenderer.h"
#include "network/RakNetPacketSender.h"
#include "util/Util.h"
#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/net/Packet.h"
#include "world/level/tile/entity/SignTileEntity.h"

// The position is copied so that _findSign can look the sign up afresh by place instead of going
// through the reference.
TextEditScreen::TextEditScreen(TileEntity& sign) : sign(sign), position(sign.pos) {}

TextEditScreen::~TextEditScreen() {
    // The stored pointer is compared with the player's present region before it is dereferenced,
    // so a region the player has since left is not touched.
    if (listened != nullptr && listened == _region() && listened->hasListener(*this)) {
        listened->removeListener(*this);
    }
}

TileSource* TextEditScreen::_region() const {
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    return player != nullptr ? player->region : nullptr;
}

// The type is checked before the cast because another kind of tile entity may by now stand at the
// position. Callers must handle null.
SignTileEntity* TextEditScreen::_findSign() const {
    TileSource* region = _region();
    TileEntity* found = region != nullptr ? region->getTileEntity(position) : nullptr;
    return found != nullptr && found->type == SignTileEntity::kType ? static_cast<SignTileEntity*>(found)
                                                                    : nullptr;
}

// Needs client to be set already, as it is used here without a check.
void TextEditScreen::init() {
    AppPlatform* platform = client->getPlatform();
    if (SignTileEntity* found = _findSign(); found != nullptr && platform != nullptr) {
        platform->showKeyboard(found->lines[static_cast<size_t>(currentLine)],
                               static_cast<int32_t>(kMaxCodePoints), false);
    }
    doneButton = std::make_unique<ImageButton>(1, "");
    ImageDef def;
    def.textureName = "gui/spritesheet.png";
    def.x = 0;
    def.y = 1;
    def.width = 18.0f;
    def.height = 18.0f;
    def.source = IntRect{60, 0, 18, 18};
    def.hasSource = true;
    doneButton->setImageDef(def, true);
    // The list gets a plain pointer; doneButton keeps the ownership.
    buttons.push_back(doneButton.get());
    // The hasListener test keeps a repeated init from registering twice. The region is remembered
    // for the destructor.
    if (TileSource* region = _region(); region != nullptr && !region->hasListener(*this)) {
        region->addListener(*this);
        listened = region;
    }
}

void TextEditScreen::setupPositions() {
    if (doneButton == nullptr) {
        return;
    }
    doneButton->width = 19;
    doneButton->height = 19;
    doneButton->x = width - 19;
    doneButton->y = 0;
}

// Must follow each change of currentLine: the platform's text box still holds the old line, and
// setTextboxText would write that into the new one.
void TextEditScreen::_showLine() {
    SignTileEntity* found = _findSign();
    AppPlatform* platform = client != nullptr ? client->getPlatform() : nullptr;
    if (found != nullptr && platform != nullptr) {
        platform->updateTextBoxText(found->lines[static_cast<size_t>(currentLine)]);
    }
}

// Text comes in as typed pieces, and the first byte decides: backspace, line change, ignored
// control character or text to append.
void TextEditScreen::handleTextChar(const std::string& text, bool /*provisional*/) {
    if (text.empty()) {
        return;
    }
    SignTileEntity* found = _findSign();
    if (found == nullptr) {
        return;
    }
    std::string& line = found->lines[static_cast<size_t>(currentLine)];
    const auto first = static_cast<int8_t>(text[0]);
    if (first == 8) {
        if (!line.empty()) {
            // Cuts a whole code point, not a byte: a line of 8 code points keeps its first 7.
            line = Util::utf8Substring(line, static_cast<int32_t>(Util::utf8Length(line)) - 1);
            return;
        }
        currentLine = (currentLine + 3) % 4;
        _showLine();
        return;
    }
    // Return typed into the platform's text box arrives as its lone
    // carriage return: on a sign it is the newline too.
    if (first == 10 || first == 13) {
        currentLine = (currentLine + 1) % 4;
        _showLine();
        return;
    }
    // The byte is signed, so the lead byte of a multi-byte UTF-8 sequence is negative and is
    // turned away here along with the control characters.
    if (first < 32) {
        return;
    }
    // The piece is taken whole or not at all: 14 code points plus "ab" would make 16, so the line
    // stays as it was.
    std::string copy = line + text;
    if (Util::utf8Length(copy) <= kMaxCodePoints) {
        line = std::move(copy);
    }
}

void TextEditScreen::setTextboxText(const std::string& text) {
    if (SignTileEntity* found = _findSign()) {
        found->lines[static_cast<size_t>(currentLine)] =
            Util::utf8Length(text) <= kMaxCodePoints
                ? text
                : Util::utf8Substring(text, static_cast<int32_t>(kMaxCodePoints));
    }
}

// The marks add four characters, which is why longer lines go without: 13 code points are drawn as
// 17, while 14 are drawn bare.
std::string TextEditScreen::_shownLine(const std::string& line, bool selected) {
    return selected && Util::utf8Length(line) < 14 ? "> " + line + " <" : line;
}

void TextEditScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr) {
        return;
    }
    renderBackground();
    SignTileEntity* shown = _findSign();
    {
        const auto wpx = static_cast<float>(client->getWidth());
        const auto hpx = static_cast<float>(client->getHeight());
        // From here on units are pixels with the origin at the top left. The stack entries last
        // until the end of this block.
        zge::MatrixStack::Ref projection = zge::projectionMatrixStack.push();
        *projection = zge::Matrix::ortho(0.0f, wpx, hpx, 0.0f, -1.0f, 1.0f);
        // Without the GUI's view, which moves everything 2000 deep: the board
        // and its text would lie outside this projection's depth and not be
        // drawn, leaving only the world's sign to be seen.
        zge::MatrixStack::Ref view = zge::viewMatrixStack.pushIdentity();
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        float s = 0.0f;
        if (keyboardPixels != 0) {
            // The board is 32 units tall, so the factor 1/32 times 0.9 makes it fill 90% of the
            // height above the keyboard. With 720 pixels and a keyboard of 320, s is 11.25 and the
            // board 360 of the 400 free pixels.
            s = (hpx - static_cast<float>(keyboardPixels)) * 0.03125f * 0.9f;
            world->translate(Vec3(wpx * 0.5f, 5.0f, 0.0f));
        } else {
            // Without a keyboard the board takes 90% of half the height and starts a quarter down:
            // at 720 pixels it is 324 tall from 180.
            s = hpx / 2.0f * 0.03125f * 0.9f;
            world->translate(Vec3(wpx * 0.5f, hpx * 0.25f, 0.0f));
        }
        world->scale(Vec3(s, s, 1.0f));
        if (client->getTextures() != nullptr && client->getTextures()->bindTexture("item/sign.png")) {
            zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
            Tessellator& t = Tessellator::instance;
            t.begin(zge::PrimitiveMode::QuadList, 4);
            t.vertexUV(-32.0f, 0.0f, 0.0f, 0.03126f, 0.06249f);
            t.vertexUV(-32.0f, 32.0f, 0.0f, 0.03126f, 0.4374f);
            t.vertexUV(32.0f, 32.0f, 0.0f, 0.39063f, 0.4374f);
            t.vertexUV(32.0f, 0.0f, 0.0f, 0.39063f, 0.06249f);
            t.draw(texturedAndGlColorMaterial);
        }
        if (shown != nullptr && font != nullptr) {
            // Set just for the drawing below and put back to -1 afterwards, since the sign object
            // is shared with the world.
            shown->selectedLine = currentLine;
            world->translate(Vec3(0.0f, 2.0f, 0.0f));
            world->scale(Vec3(0.6363636f, 0.6363636f, 1.0f));
            for (int32_t i = 0; i < SignTileEntity::kLines; ++i) {
                const std::string text = _shownLine(shown->lines[static_cast<size_t>(i)], i == currentLine);
                const auto textWidth = static_cast<float>(font->width(text));
                // Narrowed to the board as the placed sign draws it.
                zge::MatrixStack::Ref line = zge::worldMatrixStack.push();
                // Scaling inside a pushed entry keeps one line's narrowing from carrying over to
                // the next.
                line->scale(Vec3(SignRenderer::fitScale(textWidth), 1.0f, 1.0f));
                font->draw(text, -0.5f * textWidth, static_cast<float>(1 + 10 * i),
                           Color(0.0f, 0.0f, 0.0f, 1.0f));
            }
            shown->selectedLine = -1;
        }
    }
    Screen::render(pointerX, pointerY, partialTicks);
}

bool TextEditScreen::handleBack(bool /*isDown*/) {
    if (client == nullptr) {
        return true;
    }
    // The client is held in a local reference, and no member is used once the screen function has
    // been cleared at the end.
    KubrinClient& owner = *client;
    if (KubrinInputHandler* input = owner.getInputHandler()) {
        input->clearInputDeviceQueues();
    }
    TileSource* region = _region();
    if (SignTileEntity* found = _findSign(); found != nullptr && region != nullptr) {
        // The flag is set before the packet is asked for. With the sign gone, this part is skipped
        // and the editor still closes.
        found->changed = true;
        if (std::unique_ptr<Packet> packet = found->getUpdatePacket(*region)) {
            owner.getPacketSender().send(*packet);
        }
    }
    if (AppPlatform* platform = owner.getPlatform()) {
        platform->hideKeyboard();
    }
    if (ScreenChooser* chooser = owner.getScreenChooser()) {
        chooser->setScreenFunction(nullptr);
    }
    return true;
}

void TextEditScreen::buttonClicked(Button* button) {
    if (button == doneButton.get()) {
        (void)handleBack(true);
    }
}

void TextEditScreen::setKeyboardHeight(int32_t keyboardHeight) {
    AppPlatform* platform = client != nullptr ? client->getPlatform() : nullptr;
    // Turns GUI units into the pixels render works in: a height of 80 at an inverse scale of 0.25
    // gives 320.
    keyboardPixels = static_cast<int32_t>(static_cast<float>(keyboardHeight) / invGuiScale);
    // A height of 0 counts as finished only if the platform also reports no visible keyboard;
    // otherwise editing goes on.
    if (keyboardHeight == 0 && (platform == nullptr || !platform->isKeyboardVisible())) {
        (void)handleBack(true);
    }
}

void TextEditScreen::onTileEntityRemoved(TileSource& source, std::unique_ptr<TileEntity>& tileEntity) {
    if (tileEntity.get() != &sign || !tileEntity->isRemoved()) {
        return;
    }
    // Clearing listened along with the registration leaves the destructor nothing to remove.
    source.removeListener(*this);
    listened = nullptr;
    // Taking ownership keeps the sign reference valid for as long as the screen lives, and a
    // non-null removedSign tells tick to close.
    removedSign = std::move(tileEntity);
}

void TextEditScreen::tick() {
    Screen::tick();
    if (removedSign == nullptr || client == nullptr) {
        return;
    }
    if (AppPlatform* platform = client->getPlatform()) {
        platform->hideKeyboard();
    }
    if (ScreenChooser* chooser = client->getScreenChooser()) {
        chooser->setScreenFunction(nullptr);
    }
}
