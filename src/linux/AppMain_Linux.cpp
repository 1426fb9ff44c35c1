/*
 * Runs the windowed game one displayed frame at a time and carries window events to the client and
 * the platform. The constructor ties the input to the platform, then makes and initialises the
 * client; frames start only once setReady has been called. A frame pumps input first, so a back
 * press reaches the client through onBack before that frame's queue drain and update. A storage
 * failure seen around the update is kept in storageFailure, which saveWorld reports even after the
 * failed world is gone. Frames, window events and saveWorld take one mutex, while onBack relies on
 * the frame holding it.
 */
#include "linux/AppMain_Linux.h"

#include "Core/Threading/UIThreadQueue.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/gui/screens/ScreenView.h"
#include "client/gui/screens/StartMenuScreen.h"
#include "client/gui/screens/controllers/StartMenuScreenController.h"
#include "linux/AppPlatform_Linux.h"
#include "linux/HTTPRequestInternal_Linux.h"
#include "linux/PlatformInput_Linux.h"
#include "world/level/Level.h"
#include "world/level/storage/LevelStorage.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace {

uint64_t _steadyMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

} // namespace

AppMain_Linux::AppMain_Linux(std::unique_ptr<AppPlatform_Linux> platform,
                             std::unique_ptr<PlatformInput_Linux> input, const ClientMaker& makeClient,
                             UIThreadQueue* queue, Clock clock)
    : platform(std::move(platform)), input(std::move(input)),
      queue(queue != nullptr ? *queue : UIThreadQueue::process()),
      clock(clock != nullptr ? std::move(clock) : Clock(&_steadyMs)) {
    // The parameters of the same names are already moved from here, so this-> is needed to reach
    // the members.
    this->platform->attachInput(this->input.get());
    this->input->setBackHandler([this] { onBack(); });
    // Usage reports go out over libcurl.
    HTTPRequest::setPlatformFactory(&HTTPRequestInternal_Linux::make);
    // Comes last because the client's init runs inside it, with the input attached and the HTTP
    // factory in place.
    _createGame(makeClient);
}

AppMain_Linux::~AppMain_Linux() {
    // The handler captures this and uses the client, so it is cleared before the client goes. The
    // input is detached from the platform before either is destroyed, which leaves the platform no
    // pointer to a dead input.
    input->setBackHandler(nullptr);
    client.reset();
    platform->attachInput(nullptr);
    platform.reset();
    input.reset();
}

void AppMain_Linux::_createGame(const ClientMaker& makeClient) {
    holder.platform = platform.get();
    client = makeClient();
    client->setPlatformHolder(&holder);
    client->init();
    client->setInitialised(true);
    platform->addListener(*client, 0.0f);
    // Without a desktop file chooser a skin picture's path is typed in.
    platform->getImagePicker().setPrompt([this](ImagePickingCallback& callback) {
        // Looked up at each call, since the picker belongs to the platform and can outlive the
        // client; without a chooser the callback is still answered, with a cancel.
        auto* game = dynamic_cast<KubrinClient*>(client.get());
        ScreenChooser* chooser = game != nullptr ? game->getScreenChooser() : nullptr;
        if (chooser != nullptr) {
            chooser->showImagePathScreen(callback);
        } else {
            callback.onImagePickCanceled();
        }
    });
}

bool AppMain_Linux::update() {
    const std::lock_guard<std::mutex> lock(mutex);
    return _runFrame();
}

bool AppMain_Linux::_runFrame() {
    if (!ready.load()) {
        return false;
    }
    input->_pumpInput();
    platform->tickNetwork(clock());
    platform->tickImagePick();
    queue.drain();
    // Checked on both sides of the update: before it, because a tick may leave the world and take
    // its storage along; after it, to catch a failure this frame caused while the level is still
    // there.
    _noteStorageFailure();
    client->update();
    _noteStorageFailure();
    return !client->wantToQuit();
}

void AppMain_Linux::_noteStorageFailure() {
    // The game leaves a world whose storage failed; what failed must still
    // be told when the window closes.
    const auto* game = dynamic_cast<Kubrin*>(client.get());
    const Level* level = game != nullptr ? game->getLevel() : nullptr;
    const LevelStorage* storage = level != nullptr ? level->getLevelStorage() : nullptr;
    // Only the first failure is recorded; later ones leave it as it is. The message and path are
    // put into the status now because the storage goes with its level.
    if (storageFailure.isOk() && storage != nullptr && storage->isCorrupted()) {
        storageFailure = StorageStatus::ioError(storage->getState().message)
                             .withContext("the game left the world in " + storage->getFullPath() +
                                          " after its storage failed");
    }
}

// For example, 100 units at scale 1.5 give 100.5 x 1.5 = 150.75, so 150 pixels. The negated test
// also sends NaN to 0, and the upper bound keeps the cast in range, as converting a larger double
// to int32_t is undefined.
int32_t AppMain_Linux::pixelsOf(float logical, float scale) {
    const double pixels = (static_cast<double>(logical) + 0.5) * static_cast<double>(scale);
    if (!(pixels >= 0.0)) {
        return 0;
    }
    return pixels >= static_cast<double>(std::numeric_limits<int32_t>::max())
               ? std::numeric_limits<int32_t>::max()
               : static_cast<int32_t>(pixels);
}

void AppMain_Linux::onWindowSizeChanged(float logicalWidth, float logicalHeight, float scaleX, float scaleY) {
    const std::lock_guard<std::mutex> lock(mutex);
    platform->setScales(scaleX, scaleY);
    const int32_t width = pixelsOf(logicalWidth, scaleX);
    const int32_t height = pixelsOf(logicalHeight, scaleY);
    client->setSize(width, height, 0.0f);
    platform->setScreenSize(width, height);
}

void AppMain_Linux::setKeyboardHeight(float logicalHeight) {
    const std::lock_guard<std::mutex> lock(mutex);
    // Truncates twice, to whole pixels and then to GUI units: 301 units at scale 1.5 are 451
    // pixels, which an invGuiScale of 0.25 turns into 112.
    const auto pixels = static_cast<int32_t>(logicalHeight * platform->getScaleY());
    const auto units = static_cast<int32_t>(static_cast<float>(pixels) * invGuiScale);
    if (auto* game = dynamic_cast<KubrinClient*>(client.get())) {
        game->setKeyboardHeight(units);
    }
}

void AppMain_Linux::onVisibilityChanged(bool visible) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (visible) {
        platform->_fireAppFocusGained();
    } else {
        platform->_fireAppFocusLost();
    }
}

void AppMain_Linux::onFocusLost() {
    const std::lock_guard<std::mutex> lock(mutex);
    if (platform->isMouseGrabbed()) {
        platform->releaseMouse();
        platform->setMouseGrabbed(false);
    }
}

void AppMain_Linux::onSuspending() {
    // A suspension that arrives before setReady is dropped, not kept for later; onResuming does
    // the same.
    if (!ready.load()) {
        return;
    }
    const std::lock_guard<std::mutex> lock(mutex);
    platform->_fireAppSuspended();
}

void AppMain_Linux::onResuming() {
    if (!ready.load()) {
        return;
    }
    const std::lock_guard<std::mutex> lock(mutex);
    platform->_fireAppResumed();
}

bool AppMain_Linux::isStartMenuScreen(const AbstractScreen& screen) {
    if (dynamic_cast<const Touch::StartMenuScreen*>(&screen) != nullptr) {
        return true;
    }
    // The data-driven start menu has no screen class of its own to test for, so its controller's
    // type tells it apart from other ScreenViews.
    const auto* view = dynamic_cast<const ScreenView*>(&screen);
    return view != nullptr &&
           dynamic_cast<const StartMenuScreenController*>(&view->getController()) != nullptr;
}

void AppMain_Linux::onBack() {
    // Runs inside the frame's input pump, which holds the mutex already.
    if (auto* game = dynamic_cast<KubrinClient*>(client.get())) {
        // std::mutex is not recursive, so locking here would deadlock the frame. With no current
        // screen, or an empty test, back goes on to the client.
        const AbstractScreen* screen = game->getScreen();
        if (screen != nullptr && isStartMenu && isStartMenu(*screen)) {
            return;
        }
    }
    (void)client->handleBack(true);
    (void)client->handleBack(false);
}

void AppMain_Linux::quit() {
    client->quit();
}

StorageStatus AppMain_Linux::saveWorld(std::string* saved) {
    const std::lock_guard<std::mutex> lock(mutex);
    auto* game = dynamic_cast<Kubrin*>(client.get());
    Level* level = game != nullptr ? game->getLevel() : nullptr;
    if (level != nullptr && level->isClientSide()) {
        // A joined game's copy of the host's world: the host saves it.
        level = nullptr;
    }
    // The level in play is saved even when an earlier failure is on record; that failure then
    // still decides the result.
    const StorageStatus written = level != nullptr ? level->saveToDisk() : StorageStatus::ok();
    // A world left earlier because its storage failed keeps that failure.
    const StorageStatus status = storageFailure.isOk() ? written : storageFailure;
    // A null level gets past this test only with a failed status, so the success text below can
    // use level freely. With neither a level nor a failure, the caller's string is not touched.
    if (saved != nullptr && (level != nullptr || !status.isOk())) {
        const std::string name = level != nullptr ? "\"" + level->getLevelData().levelName + "\"" : "the world";
        *saved = status.isOk() ? "Saved " + name + " (tick " +
                                     std::to_string(level->getLevelData().currentTick) + ")."
                               : "Could not save " + name + ": " + status.message();
    }
    return status;
}
