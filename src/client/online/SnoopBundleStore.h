#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

// The usage reports waiting on disk: numbered bundle files ("bundle<N>.txt",
// one report a line) in the report folder and "meta.txt" holding the oldest
// unsent index and the index being written. A bundle is closed once it grows
// past maxBundleBytes; at most maxBundles wait, older ones are deleted unsent.
//
// Used by one thread at a time (the usage-report worker).
class SnoopBundleStore {
public:
    static constexpr int32_t kMaxBundleBytes = 100000;
    static constexpr int32_t kMaxBundles = 30;

    // The oldest bundle, opened for reading; `stream` is null when there is
    // none to send.
    struct Bundle {
        std::string path;
        std::unique_ptr<std::ifstream> stream;
    };

    // Reads "meta.txt"; both indexes are 0 when it is missing or unreadable.
    explicit SnoopBundleStore(std::string folder);

    // Appends one line (with its "\n") to the open bundle, opening the bundle
    // of index `current` first; a bundle grown past the limit is closed.
    void appendLine(const std::string& line);
    // Closes the open bundle and moves on to the next index, deleting the
    // oldest bundles beyond the limit.
    void rotate();
    // The bundle of index `first`; when only the open bundle waits it is
    // closed first, so that it can be sent. A missing file is skipped.
    Bundle takeOldest();
    // The bundle was sent: its file goes and `first` moves on.
    void sent(Bundle& bundle);
    void close();

    std::string bundlePath(int32_t index) const;
    bool isOpen() const { return output.is_open(); }

    std::string folder;
    int32_t maxBundleBytes = kMaxBundleBytes;
    int32_t maxBundles = kMaxBundles;
    int32_t first = 0;
    int32_t current = 0;

private:
    void _writeMeta() const;

    std::ofstream output;
};
