#pragma once

#include "core/object/VekObject.h"

#include <cstdint>

// Which matrices a VekMatrixStack keeps.
namespace VekMatrixStackFlags {
constexpr uint32_t Projection = 1;
constexpr uint32_t ModelView = 2;
} // namespace VekMatrixStackFlags

// Saves and restores GL's projection and model-view matrices around drawing that sets up a
// temporary projection. Each entry is a full copy read back from GL, not GL's own stacks, so the
// depth is not limited by the driver. One stack is current at a time; the application creates it
// at start and destroys it at stop.
class VekMatrixStack : public VekObject {
public:
    // Keeps both matrices.
    VekMatrixStack();
    // Keeps what the flags name; 0 stores nothing but still counts pushes.
    explicit VekMatrixStack(uint32_t flags);
    ~VekMatrixStack() override;

    // The constructors' work: room for 4 entries of each kept matrix, depth 0.
    void init(uint32_t flags);
    // Saves the current matrices without touching the matrix mode: 0, or -1 (nothing saved, the
    // depth unchanged) when the stack is full and cannot grow.
    int32_t push();
    // Reloads the last saved matrices: 0, or -1 on an empty stack. GL is left in model-view mode
    // when the stack keeps it, else in projection mode.
    int32_t pop();
    // Reloads the last saved matrices as pop does but keeps them saved (a pop and a push in
    // one): 0, or -1 on an empty stack.
    int32_t reload();
    // Room for n more entries, the saved ones kept. An array that cannot be grown is kept as
    // it is, and so is the capacity.
    void grow(uint32_t n);
    void reserve(uint32_t n);

    uint32_t depth() const { return depth_; }
    bool keepsModelView() const { return modelViewEntries_ != nullptr; }
    uint32_t capacity() const { return capacity_; }

    // Null when there is none.
    static VekMatrixStack* current();
    // A new stack with these flags becomes current, or none for flags 0. A stack that was
    // current is not released: destroy it first.
    static void createCurrent(uint32_t flags);
    // Retains stack and releases the one that was current; null is ignored.
    static void setCurrent(VekMatrixStack* stack);
    static void destroyCurrent();
    // push and pop on the current stack; nothing without one.
    static void pushCurrent();
    static void popCurrent();
    static void reloadCurrent();

private:
    double* projectionEntries_ = nullptr;
    double* modelViewEntries_ = nullptr;
    uint32_t depth_ = 0;
    uint32_t capacity_ = 4;

    static VekMatrixStack* currentStack;
};
