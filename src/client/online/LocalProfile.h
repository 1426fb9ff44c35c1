#pragma once

#include <functional>
#include <string>

namespace Social {

// The player's profile on this device, which the offline user kit signs in
// (LocalUser). A profile whose name is not a valid player name (an empty one
// among them) refuses every sign-in.
struct LocalProfile {
    // What a profile holds when it names no privileges: communications (252)
    // and 254.
    static constexpr const char* kDefaultPrivileges = "252 254";

    // Read by the kit at each sign-in, on its own thread.
    using Source = std::function<LocalProfile()>;

    std::string name;
    // Decimal ids separated by single blanks.
    std::string privileges = kDefaultPrivileges;

    bool canSignIn() const;

    // The profile file: lines "name:<name>" and "privileges:<ids>" (a file
    // without the second keeps the default privileges). A missing file is
    // written first with `defaultName` and the default privileges; a file
    // that cannot be written leaves that profile unsaved; anything but a file
    // at the path is a profile without a name. Other lines are left alone
    // and not kept. Each read of the source reads the file again,
    // so that a player who names the profile can sign in without a restart.
    static Source fromFile(std::string path, std::string defaultName);
};

} // namespace Social
