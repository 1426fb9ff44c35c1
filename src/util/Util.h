#pragma once

#include "util/ArgumentToken.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Free text, path and number helpers shared by the whole system. Strings are
// byte strings (UTF-8 where text is shown); wide strings hold one character
// per element. Every function returns a new value and leaves its arguments
// alone unless it says otherwise. Any thread may call them.
namespace Util {

constexpr int32_t kGameVersionMajor = 0;
constexpr int32_t kGameVersionMinor = 12;
constexpr int32_t kGameVersionPatch = 0;

// Paths. Both "/" and "\\" separate folders.

// The text after the last "." anywhere in path ("a.b/c" gives "b/c"); empty
// when there is none.
std::string getExtension(std::string_view path);
// The last path element without its extension; a leading "." is part of the
// name (".cfg" stays ".cfg", "a.b.c" gives "a.b").
std::string getFileName(std::string_view path);
// Everything before the last separator; a path without one comes back whole.
std::string getDirectory(std::string_view path);

// Text.

// Strips the bytes of `chars` from both ends.
std::string stringTrim(std::string_view text, std::string_view chars);
// Strips " \t\n\r" from both ends.
std::string stringTrim(std::string_view text);
// ASCII letters to lower case; other bytes unchanged.
std::string toLower(std::string_view text);
// True when a sorts before b ignoring ASCII case; a prefix sorts first; equal
// texts give false.
bool compareNoCase(std::string_view a, std::string_view b);
// Replaces every occurrence of pattern, left to right; inserted replacements
// are never searched again. pattern must not be empty.
std::wstring replaceAll(std::wstring_view text, std::wstring_view pattern, std::wstring_view replacement);
// Empties text and gives its storage back.
void releaseString(std::string& text);

// Numbers to text.

std::string toString(int32_t value);
// Truncated toward zero; values outside int32 (and NaN) give INT32_MIN.
std::string toStringTruncated(float value);
// Up to 9999 in full, then whole thousands ("12k") and, above 9999999,
// whole millions ("23M").
std::string toCompactString(int32_t value);
// Ticks at 20 per second as "m:ss".
std::string formatTickTime(int32_t ticks);
// "0.12.0".
std::string getGameVersionString();
// "v0.12.0 alpha".
std::string getGameVersionStringAlpha();

// Text to numbers: 0 with value set when every byte is a decimal digit (an
// empty text sets 0) and the number fits an int32; 1 at the first other byte
// or a number past 2147483647, value untouched. No sign.
int32_t parseDecimal(std::string_view text, int32_t& value);

// printf-style formatting; results longer than 1023 bytes are cut there.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Replaces each "%" with the next parameter (the byte after it is kept),
// "%%" with "%"; the byte 0x7F shields the byte after it (both kept). A "%"
// at the very end takes the next parameter too.
std::string substituteParams(std::string_view text, const std::vector<std::string>& params);

// UTF-8. Decoding stops at the end of the text or at the first invalid
// sequence.

// Code points, not counting colour codes: "§" and the single byte after it.
uint32_t utf8Length(std::string_view text);
// The bytes of the first count code points; all of them when count < 0.
std::string utf8Substring(std::string_view text, int32_t count);

// Splitting.

// Appends the pieces between delimiters, as a line reader would: empty pieces
// are kept, a delimiter at the very end adds no empty piece, an empty text
// adds nothing. out is not cleared.
void splitString(std::string_view text, char delimiter, std::vector<std::string>& out);
// The pieces between single spaces, with splitString's rules.
std::vector<std::string> splitBySpace(std::string_view text);
// Splits a size expression line by line at the tokens "%", "px", "x", "y",
// "+", "-", "*" and "/" ("50%+2px" gives "50", "%", "+", "2", "px").
std::vector<std::string> splitByTokens(std::string_view text);
// Tokenises a command line. The first byte is never looked at (a chat
// command's "/" or the first byte of the joined program arguments). Tokens
// are separated by spaces and tabs; double quotes group a token, which may be
// empty. See ArgumentToken for the conversion of each token.
std::vector<ArgumentToken> tokenizeArguments(std::string_view text);

// Narrow and wide text, one byte per character (the bytes 0 to 255 map to
// the characters 0 to 255). Characters above 255 narrow to "?".
std::wstring toWide(std::string_view text);
std::string toNarrow(std::wstring_view text);

// Base64 of RFC 4648 with "-" for value 63, so that the text is safe in file
// names; "=" padding, no line breaks.
std::string base64Encode(const void* bytes, size_t length);

} // namespace Util
