#pragma once

// How the process's heap (glibc malloc) is tuned for a frame loop over a software GL driver.
// Call once at the start of main, before anything is allocated in quantity; the program and the
// benchmarks that stand in for it call the same.
namespace VekHeapSettings {

// - A fixed mmap threshold: whole files read for a part (textures above all) are freed once
//   uploaded. With glibc's moving threshold the first such free sends every later large block
//   into the heap, which then keeps its high-water mark for the rest of the show; a fixed
//   threshold keeps them mapped apart and given back when freed.
// - A large trim threshold: the driver builds each frame's scene in the heap and frees it when
//   the frame is drawn. With the default threshold the heap's top went back to the system at
//   every frame's end and was faulted in afresh by the next, hundreds of faults a frame.
void applyForFrames();

} // namespace VekHeapSettings
