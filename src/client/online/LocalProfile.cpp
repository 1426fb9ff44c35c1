#include "client/online/LocalProfile.h"

#include "client/OptionsFile.h"
#include "world/entity/player/Player.h"

#include <filesystem>
#include <utility>

namespace Social {

bool LocalProfile::canSignIn() const {
    return Player::isValidUserName(name);
}

LocalProfile::Source LocalProfile::fromFile(std::string path, std::string defaultName) {
    return [path = std::move(path), defaultName = std::move(defaultName)] {
        const OptionsFile file(path);
        LocalProfile profile;
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::status(path, error).type();
        if (type == std::filesystem::file_type::not_found) {
            profile.name = defaultName;
            file.write({{"name", profile.name}, {"privileges", profile.privileges}});
            return profile;
        }
        // Anything but a file there (a folder, a pipe) is no profile, and is
        // left where it is.
        if (type != std::filesystem::file_type::regular) {
            profile.name.clear();
            return profile;
        }
        for (const auto& [key, value] : file.read()) {
            if (key == "name") {
                profile.name = value;
            } else if (key == "privileges") {
                profile.privileges = value;
            }
        }
        return profile;
    };
}

} // namespace Social
