/*
 * Keeps the retained list of playing channels on one audio backend, with a single shared mixer
 * made by create. Channels are added with a reference. Every path that takes one out of the list
 * (removal, stopping by sound, state 0, an end message, stopAll) erases it before releasing it.
 * Group operations pick channels as music or sound, and end messages from the backend find their
 * channel by token and report it to the delegate.
 */
#include "app/VekAudio.h"

#include "app/VekAudioChannel.h"
#include "app/VekAudioDelegate.h"
#include "app/VekSound.h"
#include "platform/VekAudioBackend.h"
#include "platform/VekPlatform.h"

#include <algorithm>
#include <new>

VekAudio::VekAudio(VekAudioBackend* backend) : backend_(backend) {
    available_ = backend_ && backend_->open();
}

VekAudio::~VekAudio() {
    stopAll();
    delegate_ = nullptr;
    if (backend_)
        backend_->close();
}

// Returns 0 when a mixer exists and 1 when one is made. Returns -1 when there is no backend,
// memory ran out or the backend did not open.
int32_t VekAudio::create() {
    if (sharedInstance_)
        return 0;
    VekPlatform* platform = VekPlatform::shared();
    VekAudioBackend* backend = platform ? platform->audioBackend() : nullptr;
    if (!backend)
        return -1;
    auto* mixer = new (std::nothrow) VekAudio(backend);
    if (!mixer)
        return -1;
    if (!mixer->available_) {
        mixer->backend_ = nullptr; // nothing was opened
        delete mixer;
        return -1;
    }
    sharedInstance_ = mixer;
    return 1;
}

// The shared pointer is cleared before deletion, so code run while the mixer is torn down finds no
// mixer.
void VekAudio::destroy() {
    VekAudio* mixer = sharedInstance_;
    sharedInstance_ = nullptr;
    delete mixer;
}

int32_t VekAudio::addChannel(VekAudioChannel* channel) {
    if (!channel)
        return -1;
    channels_.push_back(channel->retain());
    return 0;
}

// The entry is erased before the release, so anything run by the release no longer finds the
// channel in the list.
void VekAudio::dropAt(size_t index) {
    VekAudioChannel* channel = channels_[index];
    channels_.erase(channels_.begin() + std::ptrdiff_t(index));
    vekRelease(channel);
}

int32_t VekAudio::removeChannel(VekAudioChannel* channel) {
    if (!channel)
        return 0;
    auto it = std::find(channels_.begin(), channels_.end(), channel);
    if (it == channels_.end())
        return 0;
    channel->stop();
    dropAt(size_t(it - channels_.begin()));
    return 1;
}

// max 0 means no limit. Example: three channels of the sound with max 2 stop the first two. The
// index stays put after a removal because the next channel moves into it.
int32_t VekAudio::stopChannelsOfSound(VekSound* sound, uint32_t max) {
    if (!sound)
        return 0;
    int32_t stopped = 0;
    for (size_t i = 0; i < channels_.size();) {
        if (channels_[i]->sound() == sound && (max == 0 || uint32_t(stopped) < max)) {
            channels_[i]->stop();
            dropAt(i);
            ++stopped;
        } else {
            ++i;
        }
    }
    return stopped;
}

void VekAudio::stopAll() {
    // Swapping the list out first leaves channels_ empty while the channels are stopped and
    // released.
    std::vector<VekAudioChannel*> all;
    all.swap(channels_);
    for (VekAudioChannel* channel : all) {
        channel->stop();
        vekRelease(channel);
    }
}

void VekAudio::setChannelState(VekAudioChannel* channel, int32_t state) {
    // State -1 changes nothing; state 0 also drops the channel from the list; other states only
    // set it.
    if (!channel || state == -1)
        return;
    channel->setState(state);
    if (state == 0) {
        auto it = std::find(channels_.begin(), channels_.end(), channel);
        if (it != channels_.end())
            dropAt(size_t(it - channels_.begin()));
    }
}

bool VekAudio::inGroup(const VekAudioChannel* channel, bool sounds, bool music) const {
    // A channel whose sound is gone belongs to every group.
    if (!channel->sound())
        return true;
    return channel->isMusic() ? music : sounds;
}

void VekAudio::setGroupState(int32_t state, bool sounds, bool music) {
    if (state == -1)
        return;
    for (size_t i = 0; i < channels_.size();) {
        VekAudioChannel* channel = channels_[i];
        if (!inGroup(channel, sounds, music)) {
            ++i;
            continue;
        }
        channel->setState(state);
        if (state == 0)
            dropAt(i);
        else
            ++i;
    }
}

void VekAudio::setGroupVolume(bool sounds, bool music, float volume) {
    for (VekAudioChannel* channel : channels_)
        if (inGroup(channel, sounds, music))
            channel->setVolume(volume);
}

void VekAudio::setGroupPriorities(int32_t soundPriority, int32_t musicPriority) {
    soundPriority_ = soundPriority;
    musicPriority_ = musicPriority;
    applyGroupPriorities();
}

void VekAudio::applyGroupPriorities() {
    for (VekAudioChannel* channel : channels_)
        channel->setPriority(channel->groupPriority());
}

int32_t VekAudio::handleEndMessage(uint64_t token) {
    // Token 0 is rejected with -1. Otherwise 0 means no channel owns the token, and 1 means one
    // was removed.
    if (token == 0)
        return -1;
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [token](const VekAudioChannel* c) { return c->ownsToken(token); });
    if (it == channels_.end())
        return 0;
    VekAudioChannel* channel = *it;
    // The channel is erased first and released only after the delegate call, so the delegate sees
    // it alive but no longer listed.
    channels_.erase(it);
    if (delegate_ && channel->notifies())
        delegate_->channelFinished(channel);
    vekRelease(channel);
    return 1;
}

// Reports the channel without removing it from the list.
int32_t VekAudio::notifyChannelFinished(VekAudioChannel* channel) {
    if (!delegate_ || !channel || !channel->notifies())
        return 0;
    delegate_->channelFinished(channel);
    return 1;
}
