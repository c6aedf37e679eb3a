#pragma once

class VekAudioChannel;

// Told when a channel with the notify flag ends on its own.
class VekAudioDelegate {
public:
    virtual ~VekAudioDelegate() = default;
    virtual void channelFinished(VekAudioChannel* channel) = 0;
};
