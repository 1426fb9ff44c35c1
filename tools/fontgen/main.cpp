// Renders the bitmap fonts' data files from Debian's fonts:
//   kubrin_fontgen --console-font Uni2-VGA8.psf.gz --unifont unifont.hex --out DIR
// writes DIR/default8.png (from the 8-pixel console font), DIR/ascii_runes.png
// (drawn here), DIR/glyph_00.png ... DIR/glyph_FF.png and DIR/glyph_sizes.bin
// (from GNU Unifont). The same inputs give the same bytes on every run.
#include "ConsoleFont.h"
#include "FontPages.h"
#include "Unifont.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The whole file, inflated when it is gzip-compressed; empty on failure.
std::string readMaybeGzipped(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        return {};
    }
    std::string bytes;
    char buffer[65536];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof(buffer))) > 0) {
        bytes.append(buffer, static_cast<size_t>(got));
    }
    const bool failed = got < 0;
    gzclose(file);
    return failed ? std::string() : bytes;
}

// Written beside the target, then renamed over it: a reader never sees half
// a file.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "kubrin_fontgen: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string consoleFontPath, unifontPath, outPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--console-font") {
            consoleFontPath = argv[i + 1];
        } else if (flag == "--unifont") {
            unifontPath = argv[i + 1];
        } else if (flag == "--out") {
            outPath = argv[i + 1];
        } else {
            return fail("unknown option " + flag);
        }
    }
    if (consoleFontPath.empty() || unifontPath.empty() || outPath.empty()) {
        return fail("usage: kubrin_fontgen --console-font FILE --unifont FILE --out DIR");
    }

    ConsoleFont console;
    if (!ConsoleFont::parse(readMaybeGzipped(consoleFontPath), console) || console.width < 8 ||
        console.height < 8) {
        return fail("no 8 by 8 console font in " + consoleFontPath + " (Debian's console-setup-linux)");
    }
    const auto glyphs = parseUnifontHex(readMaybeGzipped(unifontPath));
    if (glyphs.size() < 1000) {
        return fail("no Unifont glyphs in " + unifontPath + " (Debian's unifont)");
    }

    const std::filesystem::path out(outPath);
    std::error_code error;
    std::filesystem::create_directories(out, error);
    bool ok = writeFile(out / "default8.png", FontPages::drawDefaultPage(console).encodePng()) &&
              writeFile(out / "ascii_runes.png", FontPages::drawRunePage().encodePng()) &&
              writeFile(out / "glyph_sizes.bin", FontPages::glyphSizes(glyphs));
    for (int page = 0; ok && page < 256; ++page) {
        char name[32];
        std::snprintf(name, sizeof(name), "glyph_%02X.png", page);
        ok = writeFile(out / name, FontPages::drawUnicodePage(glyphs, page).encodePng());
    }
    return ok ? 0 : fail("cannot write into " + outPath);
}
