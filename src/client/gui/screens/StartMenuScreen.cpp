#include "client/gui/screens/StartMenuScreen.h"

#include "client/gui/controls/renderers/SplashTexts.h"
#include "util/Random.h"

namespace Touch {

int32_t StartMenuScreen::splashIndex = 0;

void StartMenuScreen::_pickSplash(double nowSeconds) {
    Random random(static_cast<uint32_t>(static_cast<int32_t>(static_cast<int64_t>(nowSeconds * 1000.0))));
    uint32_t count = 0;
    while (kSplashTexts[count] != nullptr) {
        ++count;
    }
    splashIndex = count == 0 ? 0 : static_cast<int32_t>(random._genRandInt32() % count);
}

} // namespace Touch
