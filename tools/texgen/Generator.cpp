/*
 * Builds the complete texture set in memory and compares or updates a folder with it. generate()
 * fills one Output: the two atlases, then the pictures of the various add functions, and finally
 * the lists that name them. Its files map, from relative path to encoded bytes, is the form
 * writeFiles() and differingFiles() take. Both compare byte by byte with what is on disk; the
 * first replaces what differs, the second only reports it.
 */
#include "texgen/Generator.h"

#include "texgen/Codec.h"
#include "texgen/Pictures.h"
#include "texgen/TerrainTextures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace texgen {

namespace {

std::vector<uint8_t> _text(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Returns false when the file can't be opened and then leaves out untouched, so callers must test
// the result before they use the bytes.
bool _readFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The texture lists the client loads at start-up: the menu's sheets, the
// panorama (filtered) and everything drawn in a game. The glint scrolls its
// texture coordinates, so it wraps.
void addImageLists(Output& out) {
    std::vector<std::string> startup, background, ingame;
    for (const auto& [name, bytes] : out.files) {
        const bool image = name.size() > 4 && (name.ends_with(".png") || name.ends_with(".tga"));
        if (!image || name == "terrain-atlas.tga") {
            continue; // the texture manager loads the atlas itself
        }
        // The longer prefix has to be tested first, since these names start with "gui/" as well.
        if (name.starts_with("gui/background/")) {
            background.push_back(name);
        } else if (name.starts_with("gui/")) {
            startup.push_back(name);
        } else {
            ingame.push_back(name == "misc/enchanted_item_glint.png" ? name + "|wrap" : name);
        }
    }
    auto list = [](bool bilinear, const std::vector<std::string>& names) {
        std::string text =
            std::string("{\"bilinear\": ") + (bilinear ? "true" : "false") + ", \"textures\": [\n";
        for (size_t i = 0; i < names.size(); ++i) {
            // The last name gets no comma, because JSON doesn't allow one there. Names go in
            // unescaped, so they must not contain quotes or backslashes.
            text += "    \"" + names[i] + (i + 1 < names.size() ? "\",\n" : "\"\n");
        }
        return _text(text + "]}\n");
    };
    out.files["startup.images"] = list(false, startup);
    out.files["background.images"] = list(true, background);
    out.files["ingame.images"] = list(false, ingame);
}

} // namespace

// The ending of the path picks the encoder: ".tga" gives TGA, anything else PNG. Adding a path
// twice replaces its bytes but leaves two entries in pictures.
void addImage(Output& out, const std::string& path, const Image& image) {
    const bool tga = path.size() > 4 && path.compare(path.size() - 4, 4, ".tga") == 0;
    out.files[path] = tga ? encodeTga(image) : encodePng(image);
    out.pictures.push_back({path, image});
}

Output generate(uint64_t seed) {
    Output out;
    AtlasBuilder terrain(512, 16);
    for (AtlasEntry& e : terrainEntries(seed)) {
        terrain.add(std::move(e));
    }
    out.terrain = terrain.build();
    // Stored directly and not through addImage(), so the atlas gets no entry in pictures.
    out.files["terrain-atlas.tga"] = encodeTga(out.terrain.image);
    out.files["terrain.meta"] = _text(out.terrain.meta);

    AtlasBuilder items(256, 16);
    for (AtlasEntry& e : itemEntries(seed)) {
        items.add(std::move(e));
    }
    out.items = items.build();
    out.files["items-opaque.png"] = encodePng(out.items.image);
    out.files["items.meta"] = _text(out.items.meta);

    addEffectImages(seed, out);
    addEnvironmentImages(seed, out);
    addGuiImages(seed, out);
    addModelImages(seed, out);
    addEntityImages(seed, out);
    // Has to come after all the other steps, as it lists only the names already in out.files.
    addImageLists(out);
    return out;
}

// Returns how many files were replaced, 0 if all were up to date, or -1 at the first failure.
// Files written before a failure stay in place.
int writeFiles(const std::map<std::string, std::vector<uint8_t>>& files, const std::string& folder) {
    int written = 0;
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path target = std::filesystem::path(folder) / name;
        std::vector<uint8_t> existing;
        // Skipping equal files keeps their modification time, so tools that go by it don't see a
        // change.
        if (_readFile(target, existing) && existing == bytes) {
            continue;
        }
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "texgen: cannot create %s: %s\n", target.parent_path().c_str(),
                         ec.message().c_str());
            return -1;
        }
        // A reader (another build, a running game) sees the old or the new
        // file, never a part of one.
        const std::filesystem::path temporary = target.string() + ".tmp" + std::to_string(::getpid());
        {
            // The block closes the stream before the rename. The temporary file sits beside its
            // target because a rename can't cross file systems, and the process id keeps two
            // running builds from sharing one.
            std::ofstream o(temporary, std::ios::binary | std::ios::trunc);
            o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Also catches a failed open or write, since the stream keeps its error state.
            // Flushing brings out errors such as a full disk before the old file is replaced.
            if (!o.flush()) {
                std::fprintf(stderr, "texgen: cannot write %s\n", temporary.c_str());
                return -1;
            }
        }
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            std::fprintf(stderr, "texgen: cannot replace %s: %s\n", target.c_str(), ec.message().c_str());
            // Comes after the message because remove() overwrites ec.
            std::filesystem::remove(temporary, ec);
            return -1;
        }
        ++written;
    }
    return written;
}

// Names are reported when the file is missing, unreadable or different. Extra files in the folder
// go unnoticed, and nothing is written.
std::vector<std::string> differingFiles(const std::map<std::string, std::vector<uint8_t>>& files,
                                        const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : files) {
        std::vector<uint8_t> existing;
        if (!_readFile(std::filesystem::path(folder) / name, existing) || existing != bytes) {
            out.push_back(name);
        }
    }
    return out;
}

} // namespace texgen
