#pragma once

class MaterialPtr;
class TextureManager;

// The menu panorama: the six faces of "gui/background/panorama_N.png" on a
// cube seen from inside, turned and swayed by `angle` (frames at 30 a second).
// Leaves the matrix stacks as it found them.
void drawPanoramaCube(TextureManager& textures, const MaterialPtr& material, float angle);
