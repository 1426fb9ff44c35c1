/*
 * Checks how button names turn into ids: registration hands out numbers from 0 upward, and one
 * reserved id stands for both the name no_binding and a name that is not registered.
 */
#include "Input/ButtonIdRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(ButtonIdRegistryTest, NoBindingAndUnknownNamesShareTheNoButtonId) {
    ButtonIdRegistry registry;
    EXPECT_EQ(registry.getButtonId("no_binding"), static_cast<int16_t>(0xFFFF));
    EXPECT_EQ(registry.getButtonId("button.never_registered"), ButtonIdRegistry::kNoButton);
}

TEST(ButtonIdRegistryTest, IdsFollowRegistrationAndARepeatedNameSpendsANumber) {
    ButtonIdRegistry registry;
    registry.registerButton("button.a");
    registry.registerButton("button.b");
    registry.registerButton("button.a");
    registry.registerButton("button.c");
    EXPECT_EQ(registry.getButtonId("button.a"), 0);
    EXPECT_EQ(registry.getButtonId("button.b"), 1);
    // The second button.a used up number 2 without changing its id 0, so c gets 3.
    EXPECT_EQ(registry.getButtonId("button.c"), 3);
}

TEST(ButtonIdRegistryTest, NoBindingKeepsItsIdWhenRegistered) {
    ButtonIdRegistry registry;
    registry.registerButton("no_binding");
    registry.registerButton("button.a");
    EXPECT_EQ(registry.getButtonId("no_binding"), ButtonIdRegistry::kNoButton);
    // no_binding took number 0 here, although its own id stays kNoButton.
    EXPECT_EQ(registry.getButtonId("button.a"), 1);
}

} // namespace
