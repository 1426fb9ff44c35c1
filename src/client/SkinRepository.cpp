/*
 * Builds the fixed skin packs, keeps the selected and the last custom skin in step with the
 * options, and replaces the custom skin file with an image the player picks. The packs own the
 * skins, and the rest of the code passes references and pointers into them. A pick goes from
 * pickCustomSkin through the platform to onImagePicked, which checks and copies the image, reloads
 * the texture and then tells the completion. The selection itself changes only through
 * setSelectedSkin, which saves the options each time.
 */
#include "client/SkinRepository.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/TextureData.h"
#include "client/Options.h"
#include "client/renderer/texture/TextureManager.h"
#include "util/Util.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct StandardSkin {
    const char* name;
    const char* titleKey;
    const char* texturePath; // null: the custom skin file
    int32_t slim;
    int32_t type;
};

// The order counts: getStandardSkin addresses these rows by index, 0 to 3. Both custom rows share
// one image file and differ in slim.
constexpr StandardSkin kStandardSkins[] = {
    {"Custom", "skins.custom", nullptr, 0, Skin::kCustom},
    {"CustomSlim", "skins.custom", nullptr, 1, Skin::kCustom},
    {"Wren", "skin.name.wren", "mob/wren.png", 1, 1},
    {"Rowan", "skin.name.rowan", "mob/rowan.png", 0, 1},
};

// A skin of an additional pack: its texture is "mob/skins/<pack>/<name>.png".
struct PackSkin {
    const char* name;
    int32_t slim;
    int32_t type;
};

// Names must hold no '_', since getSkin accepts only ids that split into exactly two parts.
constexpr PackSkin kMeadowSkins[] = {
    {"Fern", 1, 1},
    {"Tamsin", 0, 2},
};

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool _hasPngSignature(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[sizeof kPngSignature] = {};
    // A file shorter than the signature fails here.
    if (!in.read(head, sizeof head)) {
        return false;
    }
    for (size_t i = 0; i < sizeof head; ++i) {
        // Without the cast, a signed char would hold 0x89 as -119 and never equal 137.
        if (static_cast<uint8_t>(head[i]) != kPngSignature[i]) {
            return false;
        }
    }
    return true;
}

// Writes the whole file at `from` to `to`, checking every step.
bool _copyFile(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (out == nullptr) {
        std::fclose(in);
        return false;
    }
    bool ok = true;
    char buffer[8192];
    size_t read = 0;
    while (ok && (read = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        ok = std::fwrite(buffer, 1, read, out) == read;
    }
    // fread gives 0 at the end of the file and on an error alike; ferror tells them apart.
    ok = ok && std::ferror(in) == 0;
    // The call stands left of "&& ok" here and below so that it runs even after a failure;
    // otherwise out could stay open.
    ok = std::fflush(out) == 0 && ok;
    // The data must have left the stdio buffer first, as fsync sees only what the system has been
    // given. Syncing here puts the content on storage before importCustomSkin renames the file.
    ok = fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    std::fclose(in);
    return ok;
}

} // namespace

SkinRepository::SkinRepository(Options& options, TextureManager* textures, std::string customSkinPath,
                               uint64_t clientId, AppPlatform* platform)
    : options(options), textures(textures), platform(platform), clientId(clientId),
      customSkinPath(std::move(customSkinPath)) {
    auto standard = std::make_unique<SkinPack>();
    standard->name = "Standard";
    standard->titleKey = "skins.skinpackHeader.standard";
    for (const StandardSkin& entry : kStandardSkins) {
        auto skin = std::make_unique<Skin>();
        skin->id = entry.name;
        skin->titleKey = entry.titleKey;
        // The member is named through this-> because the parameter of the same name has already
        // been moved from.
        skin->texturePath = entry.texturePath != nullptr ? entry.texturePath : this->customSkinPath;
        skin->slim = entry.slim;
        skin->type = entry.type;
        standard->skins.push_back(std::move(skin));
    }
    _addPack(std::move(standard));
    // The packs that come with the game.
    auto meadow = std::make_unique<SkinPack>();
    meadow->name = "Meadow";
    meadow->titleKey = "skinpack.Meadow";
    meadow->listed = 1;
    for (const PackSkin& entry : kMeadowSkins) {
        auto skin = std::make_unique<Skin>();
        skin->id = entry.name;
        skin->titleKey = std::string("skin.Meadow.") + entry.name;
        skin->texturePath = std::string("mob/skins/Meadow/") + entry.name + ".png";
        skin->slim = entry.slim;
        skin->type = entry.type;
        meadow->skins.push_back(std::move(skin));
    }
    _addPack(std::move(meadow));

    // Both pointers need the standard pack, so they are set only after the packs are added.
    selectedSkin = &getStandardSkin(2);
    lastCustomSkin = &getStandardSkin(0);
    // With no stored id the client id decides, while an unknown id gives getSkin's fallback.
    // Either way the options are saved during construction.
    setSelectedSkin(options.selectedSkinId.empty() ? _defaultStandardSkin()
                                                   : getSkin(options.selectedSkinId));
    if (!options.lastCustomSkinId.empty()) {
        const Skin& last = getSkin(options.lastCustomSkinId);
        // A stored id that leads to a skin that is not custom keeps the first custom row and
        // leaves the option as it was.
        if (last.isCustom()) {
            lastCustomSkin = &last;
            options.lastCustomSkinId = last.id;
            options.save();
        }
    }
}

SkinRepository::~SkinRepository() = default;

// Must run once per pack, since each run puts the prefix on again: "Fern" becomes "Meadow_Fern".
// The back pointer stays valid after the move, because only the unique_ptr moves and not the pack.
void SkinRepository::_addPack(std::unique_ptr<SkinPack> pack) {
    for (auto& skin : pack->skins) {
        skin->pack = pack.get();
        skin->id = pack->name + "_" + skin->id;
    }
    packs.push_back(std::move(pack));
}

// Always gives a usable skin: "Meadow_Fern" splits into pack and name and is found by its whole
// id, while "Fern" or "Meadow_Fern_2" gives Wren.
const Skin& SkinRepository::getSkin(const std::string& id) const {
    const Skin& fallback = getStandardSkin(2);
    std::vector<std::string> parts;
    Util::splitString(id, '_', parts);
    if (parts.size() != 2) {
        return fallback;
    }
    for (const auto& pack : packs) {
        if (pack->name != parts[0]) {
            continue;
        }
        for (const auto& skin : pack->skins) {
            if (skin->id == id) {
                return *skin;
            }
        }
    }
    return fallback;
}

const Skin& SkinRepository::getStandardSkin(int32_t kind) const {
    const auto& standard = packs.front()->skins;
    // Any kind outside 0 to 2 takes the last row, so -1 and 7 both give Rowan and the index stays
    // in range.
    const size_t index = kind >= 0 && kind <= 2 ? static_cast<size_t>(kind) : 3;
    return *standard[index];
}

const Skin& SkinRepository::_defaultStandardSkin() const {
    return getStandardSkin(clientId == 0 ? 3 : 2);
}

// Keeps the address, so the skin must belong to one of the packs. A custom skin without a valid
// image file is swapped for the default before the id is stored, so the options name the skin
// really in use.
void SkinRepository::setSelectedSkin(const Skin& skin) {
    selectedSkin = &skin;
    if (skin.isCustom() && !isValidSkinImage(customSkinPath)) {
        selectedSkin = &_defaultStandardSkin();
    }
    options.selectedSkinId = selectedSkin->id;
    options.save();
}

void SkinRepository::setLastCustomSkin(const Skin& skin) {
    if (!skin.isCustom()) {
        return;
    }
    lastCustomSkin = &skin;
    options.lastCustomSkinId = skin.id;
    options.save();
}

// The cheap tests come first: type, size and signature are settled before the platform decodes
// anything. A 64x32 or 64x64 image passes, a 128x128 one does not.
bool SkinRepository::isValidSkinImage(const std::string& path) const {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMaxImageFileBytes || !_hasPngSignature(path)) {
        return false;
    }
    const AppPlatform* source = platform != nullptr ? platform : AppPlatform::instance();
    if (source == nullptr) {
        return false;
    }
    TextureData image;
    source->loadPNG(image, path, false);
    return image.width == 64 && (image.height == 32 || image.height == 64) && !image.pixels.empty();
}

bool SkinRepository::importCustomSkin(const std::string& path) {
    if (!isValidSkinImage(path)) {
        return false;
    }
    // The copy is made beside the target, so the rename stays within one folder and swaps the file
    // in one step. Until then the previous custom skin is untouched, and a failed copy leaves it
    // in place.
    const std::string temporary = customSkinPath + ".part";
    if (!_copyFile(path, temporary) || std::rename(temporary.c_str(), customSkinPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// One pick at a time: a second call, or one without a platform, returns false and its completion
// is never called.
bool SkinRepository::pickCustomSkin(std::function<void(bool imported)> completion) {
    AppPlatform* picker = platform != nullptr ? platform : AppPlatform::instance();
    if (picking || picker == nullptr) {
        return false;
    }
    // Flag and completion are set before pickImage, so an answer that arrives inside that call
    // finds them ready.
    picking = true;
    pickCompletion = std::move(completion);
    picker->pickImage(*this);
    return true;
}

void SkinRepository::onImagePicked(const std::string& path) {
    // Cleared before the completion runs, or a pick started from there would be refused.
    picking = false;
    bool imported = importCustomSkin(path);
    if (imported && textures != nullptr) {
        // The path is the same as before and only the content is new, so the texture has to be
        // loaded again.
        textures->loadTexture(customSkinPath, false);
    }
    if (pickCompletion) {
        // The completion may start the next pick.
        std::function<void(bool)> completion = std::move(pickCompletion);
        // A moved-from std::function has no specified content, hence the explicit reset. It has to
        // come before the call, or it would wipe the completion of a pick started inside it.
        pickCompletion = nullptr;
        completion(imported);
    }
}

// Lets the next pick start; skin file, selection and options stay as they are.
void SkinRepository::onImagePickCanceled() {
    picking = false;
}
