#pragma once

#include "core/object/VekObject.h"
#include "core/object/VekWeakReference.h"

#include <cstdint>

class VekMessageFactory;
class VekSize2F;
class VekStringU16;
class VekUIView;

// An on-screen message: a text shown for a while, a duration in seconds (its meaning is the
// kind's) and a type the caller chooses, by which the manager can remove messages. The message
// manager queues it, asks it once to build its view (show) when it may appear, then updates it
// every frame until update answers 2. Its factory, held weakly, gives the look; without it show
// builds nothing. A message whose show built no view has finished at its next update, so it never
// holds a place on screen. Owns its text and its view; destroying the message takes the view off
// the screen.
class VekMessage : public VekObject {
public:
    VekMessage();
    // The text is decoded with the escapes (VekTextEscapes); null or empty gives no text.
    VekMessage(const char* text, uint32_t escapes, uint32_t type, VekMessageFactory* factory,
               float duration);
    ~VekMessage() override;

    // 1 to keep the message, 2 when it has finished. The base keeps it until it was shown.
    int32_t update(VekObject* sender, double dt) override;
    // The view, built on the first call (later calls return it unchanged), for a container of
    // that content size. Borrowed (the message owns it); null when nothing could be built. The
    // base builds nothing.
    virtual VekUIView* show(const VekSize2F* containerSize);

    // Borrowed; null when the factory has gone or there was none.
    VekMessageFactory* factory();
    // Borrowed (the message owns it); null before show or when it built nothing.
    VekUIView* view() const { return view_; }
    // Borrowed; null without text.
    const VekStringU16* text() const { return text_; }
    uint32_t type() const { return type_; }
    float duration() const { return duration_; }
    // true once show was called.
    bool wasShown() const { return shown_; }

protected:
    // Notes that show ran and takes over one reference to its view (null for none).
    VekUIView* keepShownView(VekUIView* view);

    VekStringU16* text_ = nullptr;
    float duration_ = 0.0f;
    VekUIView* view_ = nullptr;

private:
    uint32_t type_ = 0;
    VekWeakHolder factory_;
    bool shown_ = false;
};
