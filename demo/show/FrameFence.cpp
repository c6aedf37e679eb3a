/*
 * Paces GL with one fence per frame: each frame's fence is set and flushed, then the previous
 * frame's fence is waited on and deleted.
 */
#include "demo/show/FrameFence.h"

void FrameFence::endFrame() {
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The flush submits the new fence, so a later wait on it can complete.
    glFlush();
    if (pending_) {
        glClientWaitSync(pending_, 0, WaitNanoseconds);
        glDeleteSync(pending_);
    }
    pending_ = drawn;
}

void FrameFence::release() {
    if (pending_)
        glDeleteSync(pending_);
    pending_ = nullptr;
}
