#include "linux/DesktopImagePicker.h"

#include "Core/Platform/ImagePickingCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingCallback : ImagePickingCallback {
    void onImagePicked(const std::string& path) override { picked.push_back(path); }
    void onImagePickCanceled() override { ++cancelled; }

    std::vector<std::string> picked;
    int cancelled = 0;
};

} // namespace

// The chooser's answer reaches the callback only through deliver, on the
// caller's thread: a path printed with exit status 0 is a pick; anything
// else (a failure, no output, a program that is not there) is a cancel.
TEST(DesktopImagePickerTest, ChooserOutcomesReachTheCallbackOnDeliver) {
    struct Case {
        std::vector<std::string> command;
        std::string picked; // empty: cancelled
    };
    const Case cases[] = {
        {{"/bin/echo", "/tmp/my skin.png"}, "/tmp/my skin.png"},
        {{"/bin/sh", "-c", "echo /tmp/a.png; exit 1"}, ""},
        {{"/bin/true"}, ""},
        {{"/bin/sh", "-c", "printf 'a\\nb\\n'"}, ""},
        {{"kubrin-no-such-chooser"}, ""},
    };
    for (const Case& c : cases) {
        DesktopImagePicker picker;
        picker.setChooser(c.command);
        RecordingCallback callback;
        picker.pick(callback);
        EXPECT_TRUE(picker.isPicking());
        picker.waitForChooser();
        EXPECT_TRUE(callback.picked.empty() && callback.cancelled == 0) << "answered before deliver";
        picker.deliver();
        EXPECT_FALSE(picker.isPicking());
        if (c.picked.empty()) {
            EXPECT_EQ(callback.cancelled, 1) << c.command.back();
            EXPECT_TRUE(callback.picked.empty());
        } else {
            ASSERT_EQ(callback.picked.size(), 1u);
            EXPECT_EQ(callback.picked[0], c.picked);
        }
    }
}

TEST(DesktopImagePickerTest, SecondPickWhileOneRunsIsIgnored) {
    DesktopImagePicker picker;
    picker.setChooser({"/bin/echo", "/tmp/first.png"});
    RecordingCallback first;
    RecordingCallback second;
    picker.pick(first);
    picker.pick(second);
    picker.waitForChooser();
    picker.deliver();
    EXPECT_EQ(first.picked.size(), 1u);
    EXPECT_TRUE(second.picked.empty());
    EXPECT_EQ(second.cancelled, 0);
}

TEST(DesktopImagePickerTest, WithoutChooserThePromptTakesTheRequestOrItIsCancelled) {
    DesktopImagePicker picker;
    picker.setChooser({});
    RecordingCallback callback;
    picker.pick(callback);
    EXPECT_EQ(callback.cancelled, 1);

    ImagePickingCallback* prompted = nullptr;
    picker.setPrompt([&](ImagePickingCallback& target) { prompted = &target; });
    picker.pick(callback);
    EXPECT_EQ(prompted, &callback);
    EXPECT_EQ(callback.cancelled, 1);
}
