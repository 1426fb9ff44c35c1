#pragma once

// The process-wide GUI scale: screen pixels per GUI unit, and its inverse.
// The client sets both on every change of the window size or of the scale;
// until the first one the inverse is 1/3 and the scale 3. User-interface code
// turns pixels into GUI units by multiplying with the inverse. Frame thread
// only.
extern float guiScale;
extern float invGuiScale;
