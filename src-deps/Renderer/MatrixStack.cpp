/*
 * Holds the three global transform stacks and the scoped Refs that pop them. A push hands out a
 * Ref to the new top, and releasing it pops whatever is on top at that moment, so Refs to one
 * stack must be released in reverse order of pushing.
 */
#include "Renderer/MatrixStack.h"

#include "Renderer/Assert.h"

#include <utility>

zge::MatrixStack zge::projectionMatrixStack;
zge::MatrixStack zge::worldMatrixStack;
zge::MatrixStack zge::viewMatrixStack;

zge::MatrixStack::MatrixStack() {
    matrices.push_back(identityMatrix);
}

zge::MatrixStack::Ref zge::MatrixStack::push() {
    dirty = true;
    // A copy first: the push may move the deque's storage of other blocks,
    // never of existing elements, but the top is read before it grows.
    const Matrix top = matrices.empty() ? identityMatrix : matrices.back();
    matrices.push_back(top);
    // The Ref stores a pointer to the element, which stays valid because a deque does not move
    // elements when it grows or shrinks at its end.
    return Ref(*this, matrices.back());
}

zge::MatrixStack::Ref zge::MatrixStack::pushIdentity() {
    dirty = true;
    matrices.push_back(identityMatrix);
    return Ref(*this, matrices.back());
}

void zge::MatrixStack::pop() {
    dirty = true;
    if (matrices.empty()) {
        ZGE_ASSERT(false, "Bad stack usage");
        return;
    }
    matrices.pop_back();
}

// Emptying the source leaves one owner, so the matrix is popped once.
zge::MatrixStack::Ref::Ref(Ref&& other) noexcept
    : stack(std::exchange(other.stack, nullptr)), matrix(std::exchange(other.matrix, nullptr)) {}

zge::MatrixStack::Ref& zge::MatrixStack::Ref::operator=(Ref&& other) noexcept {
    if (this != &other) {
        _release();
        stack = std::exchange(other.stack, nullptr);
        matrix = std::exchange(other.matrix, nullptr);
    }
    return *this;
}

zge::MatrixStack::Ref::~Ref() {
    _release();
}

void zge::MatrixStack::Ref::_release() {
    if (stack != nullptr) {
        stack->pop();
    }
    stack = nullptr;
    matrix = nullptr;
}

zge::Matrix& zge::MatrixStack::Ref::operator*() {
    if (matrix == nullptr) {
        ZGE_ASSERT(false, "Dereferencing a null reference");
        static Matrix scratch;
        // The scratch matrix is shared, so it is reset to discard what an earlier caller wrote.
        scratch = identityMatrix;
        return scratch;
    }
    if (stack != nullptr) {
        stack->dirty = true;
    }
    return *matrix;
}
