#pragma once

#include "Renderer/Matrix.h"

#include <deque>

namespace zge {

// A stack of transforms whose top is current. Every change marks the stack
// dirty; the world constants are recomputed before a draw only when one of
// the three global stacks is dirty. Frame thread only.
class MatrixStack {
public:
    // A scoped hold on a pushed matrix: dereferencing marks the stack dirty
    // and gives the matrix; destruction pops the stack once. Movable, not
    // copyable; a moved-from Ref pops nothing.
    class Ref {
    public:
        Ref() = default;
        Ref(MatrixStack& stack, Matrix& matrix) : stack(&stack), matrix(&matrix) {}
        Ref(Ref&& other) noexcept;
        Ref& operator=(Ref&& other) noexcept;
        Ref(const Ref&) = delete;
        Ref& operator=(const Ref&) = delete;
        ~Ref();

        // A Ref without a matrix raises "Dereferencing a null reference"
        // and gives a scratch matrix.
        Matrix& operator*();
        Matrix* operator->() { return &**this; }

    private:
        void _release();

        MatrixStack* stack = nullptr;
        Matrix* matrix = nullptr;
    };

    // Holds one identity matrix, dirty.
    MatrixStack();

    // Pushes a copy of the top.
    Ref push();
    Ref pushIdentity();
    // An empty stack raises "Bad stack usage" and stays empty.
    void pop();

    // The current matrix; the stack must not be empty. Reading does not
    // mark the stack dirty; a caller that writes through it sets the flag.
    Matrix& getTop() { return matrices.back(); }
    const Matrix& getTop() const { return matrices.back(); }
    size_t size() const { return matrices.size(); }
    bool isDirty() const { return dirty; }
    void makeDirty() { dirty = true; }
    void makeClean() { dirty = false; }

private:
    std::deque<Matrix> matrices;
    bool dirty = true;
};

extern MatrixStack projectionMatrixStack;
extern MatrixStack worldMatrixStack;
extern MatrixStack viewMatrixStack;

} // namespace zge
