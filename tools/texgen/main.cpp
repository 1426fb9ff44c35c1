// kubrin_texgen: draws the game's pictures into the image folder of the
// asset root.
//
//   kubrin_texgen --out data/images [--seed N] [--sheet PREFIX] [--check]
//
// --sheet writes PREFIX-atlases.png and PREFIX-images.png, contact sheets of
// everything drawn. --check writes nothing and fails when a file under the
// folder differs from what the generator makes.
#include "texgen/Codec.h"
#include "texgen/ContactSheet.h"
#include "texgen/Generator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

int main(int argc, char** argv) {
    std::string out;
    std::string sheet;
    uint64_t seed = texgen::kDefaultSeed;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 0);
        } else if (arg == "--check") {
            check = true;
        } else {
            std::fprintf(stderr, "usage: %s --out FOLDER [--seed N] [--sheet PREFIX] [--check]\n", argv[0]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "texgen: --out is required\n");
        return 2;
    }
    const texgen::Output generated = texgen::generate(seed);
    if (check) {
        const std::vector<std::string> differing = texgen::differingFiles(generated.files, out);
        for (const std::string& name : differing) {
            std::fprintf(stderr, "texgen: %s/%s differs from the generated picture\n", out.c_str(),
                         name.c_str());
        }
        return differing.empty() ? 0 : 1;
    }
    if (texgen::writeFiles(generated.files, out) < 0) {
        return 1;
    }
    if (!sheet.empty()) {
        std::map<std::string, std::vector<uint8_t>> sheets;
        texgen::Image atlases = texgen::atlasSheet(generated.terrain, "terrain-atlas.tga", 1400);
        const texgen::Image items = texgen::atlasSheet(generated.items, "items-opaque.png", 1400);
        texgen::Image both(1400, atlases.height() + items.height());
        both.draw(atlases, 0, 0, true);
        both.draw(items, 0, atlases.height(), true);
        sheets[sheet + "-atlases.png"] = texgen::encodePng(both);
        sheets[sheet + "-images.png"] =
            texgen::encodePng(texgen::pictureSheet(generated.pictures, "images", 1400));
        if (texgen::writeFiles(sheets, ".") < 0) {
            return 1;
        }
    }
    return 0;
}
