/*
 * Cuts a name to the byte limit and sets it on the calling thread.
 */
#include "Core/Debug/ThreadName.h"

#include <pthread.h>

#include <string>

void setThreadName(std::string_view name) {
    constexpr size_t kMaxBytes = 15;
    size_t length = name.size();
    if (length > kMaxBytes) {
        length = kMaxBytes;
        // name[length] is the first byte dropped; if it is a UTF-8 continuation byte (10xxxxxx),
        // cutting here would split a character.
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    const std::string cut(name.substr(0, length));
    pthread_setname_np(pthread_self(), cut.c_str());
}
