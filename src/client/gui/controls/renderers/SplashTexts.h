#pragma once

// The start screen's splash texts, 4 to 42 bytes each; the list ends with a
// null entry.
extern const char* const kSplashTexts[];
