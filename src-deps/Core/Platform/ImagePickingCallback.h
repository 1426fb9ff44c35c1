#pragma once

#include <string>

// Receives the outcome of AppPlatform::pickImage on the user-interface
// thread: the path of the picked file, or that the user gave up.
class ImagePickingCallback {
public:
    virtual ~ImagePickingCallback() = default;
    virtual void onImagePicked(const std::string& path) = 0;
    virtual void onImagePickCanceled() = 0;
};
