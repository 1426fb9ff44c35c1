/*
 * Checks the depth, the dirty flag and the scoped references of the matrix stack, and what it logs
 * on misuse. A reference pops its entry when it leaves scope, so the size is read inside and after
 * each block.
 */
#include "Renderer/MatrixStack.h"

#include "Core/Debug/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zge::Matrix;
using zge::MatrixStack;

// The sink writes to a local vector, so the previous sink has to be back before the return.
std::vector<std::string> logOf(const std::function<void()>& action) {
    std::vector<std::string> lines;
    Log::Sink previous = Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    action();
    Log::setSink(std::move(previous));
    return lines;
}

TEST(MatrixStackTest, StartsWithTheIdentityAndDirty) {
    const MatrixStack stack;
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.getTop(), zge::identityMatrix);
    EXPECT_TRUE(stack.isDirty());
}

TEST(MatrixStackTest, RefsPushAndPopOnce) {
    MatrixStack stack;
    stack.getTop() = Matrix(5.0f);
    stack.makeClean();
    {
        auto ref = stack.push();
        EXPECT_EQ(stack.size(), 2u);
        EXPECT_EQ(*ref, Matrix(5.0f));
    }
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.getTop(), Matrix(5.0f));
    EXPECT_TRUE(stack.isDirty());

    {
        auto ref = stack.pushIdentity();
        // Cleaned after the push, so the flag checked below can come only from the write through
        // the reference.
        stack.makeClean();
        *ref = Matrix(7.0f);
        EXPECT_TRUE(stack.isDirty());
        EXPECT_EQ(stack.getTop(), Matrix(7.0f));
        // The move hands over the duty to pop: two references leave the scope, yet the size drops
        // by one, from 2 to 1.
        auto moved = std::move(ref);
        EXPECT_EQ(stack.size(), 2u);
    }
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.getTop(), Matrix(5.0f));
}

TEST(MatrixStackTest, MisuseIsAsserted) {
    MatrixStack stack;
    // The last entry may be popped without a message; only a pop of the empty stack asserts, and
    // the size then stays 0 and does not wrap.
    EXPECT_TRUE(logOf([&] { stack.pop(); }).empty());
    EXPECT_EQ(stack.size(), 0u);
    const auto lines = logOf([&] { stack.pop(); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Assertion failed: Bad stack usage", 0), 0u);
    EXPECT_EQ(stack.size(), 0u);

    MatrixStack::Ref empty;
    const auto deref = logOf([&] { *empty = Matrix(1.0f); });
    ASSERT_FALSE(deref.empty());
    EXPECT_EQ(deref[0].rfind("Assertion failed: Dereferencing a null reference", 0), 0u);
}

} // namespace
