/*
 * Drives one channel's output stream. The constructor makes a file stream or a memory stream
 * through the mixer's open backend. Play, pause and stop forward to that stream and return 1 for
 * no change, 0 when done and -1 without an output. Loop and volume are kept on the channel and
 * pushed to the stream only while it plays. Each start hands the stream the volume, the loop flag
 * and the group priority. The sound is held weakly, so sound(), isMusic and groupPriority fall
 * back once it is gone.
 */
#include "app/VekAudioChannel.h"

#include "app/VekAudio.h"
#include "app/VekSound.h"
#include "platform/VekAudioBackend.h"

#include <cmath>

// A null sound leaves the channel with neither output nor sound: play then returns -1 and the
// channel reads as stopped.
VekAudioChannel::VekAudioChannel(VekSound* sound) {
    if (!sound)
        return;
    music_ = sound->isMusic();
    VekAudio* mixer = VekAudio::shared();
    VekAudioBackend* backend = mixer ? mixer->backend() : nullptr;
    // Without a mixer, or with a backend that is not open, no output is made, but the sound is
    // still recorded below.
    if (backend && backend->isOpen()) {
        if (sound->isStream())
            output_ = backend->createFileStream(sound->path() ? sound->path()->c_str() : nullptr);
        else
            output_ =
                backend->createMemoryStream(sound->sharedData(), size_t(sound->size()), music_);
    }
    // Held weakly, so sound() turns null once the sound is gone while the output keeps playing.
    sound_.set(sound);
}

VekAudioChannel::~VekAudioChannel() {
    // Silence the output before anything it reads goes away.
    if (output_)
        output_->stop();
    output_.reset();
}

int32_t VekAudioChannel::play() {
    if (isPlaying())
        return 1;
    return applySettingsAndStart();
}

int32_t VekAudioChannel::applySettingsAndStart() {
    if (!output_)
        return -1;
    return output_->start(volumeToFixed(volume_), isLooping(), groupPriority()) ? 0 : -1;
}

int32_t VekAudioChannel::pause() {
    if (!isPlaying())
        return 1;
    if (!output_)
        return -1;
    output_->pause();
    return 0;
}

int32_t VekAudioChannel::stop() {
    if (isStopped())
        return 1;
    if (!output_)
        return -1;
    output_->stop();
    return 0;
}

// When not playing this only stops (returning 1 if already stopped). When playing it stops and
// starts again with the current volume, loop and group priority; if the stream still reports
// playing after stop, stop's result is returned.
int32_t VekAudioChannel::restart() {
    if (!isPlaying())
        return stop();
    int32_t result = stop();
    if (!isPlaying())
        result = applySettingsAndStart();
    return result;
}

// For example setState(2) on a playing channel pauses it and returns 0; setState(7) changes
// nothing.
int32_t VekAudioChannel::setState(int32_t state) {
    switch (state) {
    case 1:
        return play();
    case 2:
        return pause();
    case 0:
        return stop();
    default:
        return 0;
    }
}

int32_t VekAudioChannel::state() const {
    if (!output_)
        return 0;
    // Maps the stream's states onto the values setState takes: Playing 1, Paused 2, Stopped 0.
    switch (output_->state()) {
    case VekAudioStream::Playing:
        return 1;
    case VekAudioStream::Paused:
        return 2;
    case VekAudioStream::Stopped:
        return 0;
    }
    return -1;
}

bool VekAudioChannel::isPlaying() const {
    return output_ && output_->state() == VekAudioStream::Playing;
}

bool VekAudioChannel::isPaused() const {
    return output_ && output_->state() == VekAudioStream::Paused;
}

bool VekAudioChannel::isStopped() const {
    return !output_ || output_->state() == VekAudioStream::Stopped;
}

// Returns 1 when the flag already has that value, else 0; a stopped or paused stream gets the new
// loop flag at its next start.
int32_t VekAudioChannel::setLoop(bool on) {
    if (on == isLooping())
        return 1;
    if (on)
        flags_ |= VekAudioChannelFlags::Loop;
    else
        flags_ &= uint8_t(~VekAudioChannelFlags::Loop);
    if (isPlaying())
        output_->setLoop(on);
    return 0;
}

int32_t VekAudioChannel::setNotify(bool on) {
    if (on == notifies())
        return 1;
    if (on)
        flags_ |= VekAudioChannelFlags::Notify;
    else
        flags_ &= uint8_t(~VekAudioChannelFlags::Notify);
    return 0;
}

void VekAudioChannel::setVolume(float volume) {
    if (volume == volume_)
        return;
    volume_ = volume;
    if (isPlaying())
        output_->setVolume(volumeToFixed(volume));
}

// The priority is not kept: it only reaches a playing stream, and the next start uses
// groupPriority again.
void VekAudioChannel::setPriority(int32_t priority) {
    if (isPlaying())
        output_->setPriority(priority);
}

VekSound* VekAudioChannel::sound() const {
    return static_cast<VekSound*>(sound_.peek());
}

// A zero token never matches, so an end message without a token cannot select any channel.
bool VekAudioChannel::ownsToken(uint64_t token) const {
    return output_ && token != 0 && output_->token() == token;
}

bool VekAudioChannel::isMusic() const {
    VekSound* live = sound();
    return live && live->isMusic();
}

// Falls back to the mixer's sound priority once the sound is gone, and to 0 without a mixer.
int32_t VekAudioChannel::groupPriority() const {
    if (VekSound* live = sound())
        return live->groupPriority();
    VekAudio* mixer = VekAudio::shared();
    return mixer ? mixer->soundPriority() : 0;
}

// Scales to 16.16 fixed point, for example 0.5 becomes 32768 (0x8000) and 0.25 becomes 16384.
uint32_t VekAudioChannel::volumeToFixed(float volume) {
    if (std::isnan(volume) || volume >= 1.0f)
        return 0x10000;
    if (volume <= 0.0f)
        return 0;
    return uint32_t(volume * 65536.0f);
}
