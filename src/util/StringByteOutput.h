#pragma once

#include "util/IDataOutput.h"

#include <string>

// Appends to a byte string that the caller owns; the string must outlive the
// writer. One thread at a time.
class StringByteOutput : public BytesDataOutput {
public:
    explicit StringByteOutput(std::string& target) : target(target) {}

    void writeBytes(const void* bytes, int32_t count) override;
    int32_t size() const override { return static_cast<int32_t>(target.size()); }

private:
    std::string& target;
};
