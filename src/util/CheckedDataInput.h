#pragma once

#include "util/IDataInput.h"

#include <cstdint>

// Passes every read to another input and remembers whether one asked for
// more bytes than were left: a record read through it can tell a value that
// ended with the record from one cut short and filled with zeros. Borrows
// the input, which must outlive it. One thread at a time.
class CheckedDataInput : public BytesDataInput {
public:
    explicit CheckedDataInput(IDataInput& in) : in(in) {}

    bool readBytes(void* destination, int32_t count) override {
        if (count > in.numBytesLeft()) {
            ranOut = true;
        }
        return in.readBytes(destination, count);
    }
    int32_t numBytesLeft() const override { return in.numBytesLeft(); }

    // A read so far wanted more than was there.
    bool hasRunOut() const { return ranOut; }

private:
    IDataInput& in;
    bool ranOut = false;
};
