#pragma once

#include <string>
#include <vector>

class AppPlatform;

// The data files the client's start-up reads, checked before it runs: each
// one that is missing, unreadable or empty is a problem. Without an
// essential one (shaders, materials, atlases, screens, the default font)
// nothing could be drawn, so the host stops; the rest cost only what they
// hold (sounds, the alternative font).
class StartupDataCheck {
public:
    struct Problem {
        std::string path; // under the asset root
        std::string cause;
        bool essential = false;
    };

    static std::vector<Problem> run(const AppPlatform& platform);
    static bool anyEssential(const std::vector<Problem>& problems);
    // One line naming the file and its cause.
    static std::string describe(const Problem& problem);

    static const std::vector<std::string>& essentialFiles();
    static const std::vector<std::string>& optionalFiles();
};
