#pragma once

#include <cstdint>

class VekObject;

// The block an object shares with its weak holders. The object's own hold counts one; each
// holder adds one. The object clears `object` when it dies; the last one to let go frees it.
struct VekWeakReference {
    int32_t count = 1;
    VekObject* object = nullptr;

    // Drops one count and frees the block when none is left.
    static void drop(VekWeakReference* block);
};

// One weak hold on an object: takes a count on the object's block and gives it back when
// dropped, reassigned or destroyed. Copies take a hold of their own.
class VekWeakHolder {
public:
    VekWeakHolder() = default;
    explicit VekWeakHolder(VekObject* object) { set(object); }
    VekWeakHolder(const VekWeakHolder& other);
    VekWeakHolder& operator=(const VekWeakHolder& other);
    VekWeakHolder(VekWeakHolder&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    VekWeakHolder& operator=(VekWeakHolder&& other) noexcept;
    ~VekWeakHolder() { clear(); }

    // Holds the object (null holds nothing). Returns false when no block could be had.
    bool set(VekObject* object);
    void clear();
    // The object while it lives, else null. A dead object's block is let go on the way.
    VekObject* get();
    // Without letting go of a dead block: for const readers.
    VekObject* peek() const { return block_ ? block_->object : nullptr; }
    VekWeakReference* block() const { return block_; }
    bool isEmpty() const { return block_ == nullptr; }

private:
    VekWeakReference* block_ = nullptr;
};
