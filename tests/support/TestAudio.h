#pragma once

#include <string>

// Sound files the audio tests write for themselves.
namespace TestAudio {

// A 16-bit mono PCM WAV file of a sine tone; amplitude 0 to 1.
void writeWav(const std::string& path, double seconds, double frequency = 440.0,
              double amplitude = 0.8);

} // namespace TestAudio
