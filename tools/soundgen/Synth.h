#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The rate, depth and channel count of every sound the game ships.
constexpr int kSampleRate = 11025;

// A mono sound being written, in seconds and hertz.
class Track {
public:
    explicit Track(double seconds);

    // A pitched tone with a short attack and a decay to its end; `brightness`
    // 0..1 adds the upper harmonics.
    void Tone(double start, double length, double hertz, double volume, double brightness = 0.3);
    // A falling pitch with a fast decay: the beat's kick.
    void Kick(double start, double volume);
    // A burst of noise, filtered lower as `darkness` rises toward 1.
    void Noise(double start, double length, double volume, double darkness = 0.5);
    // A tone gliding from one pitch to another.
    void Glide(double start, double length, double fromHertz, double toHertz, double volume);

    double seconds() const { return static_cast<double>(_samples.size()) / kSampleRate; }
    // The samples scaled so the loudest sits at `peak` of full scale, as 16-bit values.
    std::vector<int16_t> Render(double peak = 0.8) const;

private:
    std::vector<double> _samples;
    uint32_t _noiseState = 0x1234567u;
};

// The hertz of a note counted in semitones from A4 (440 Hz).
double Hertz(int semitonesFromA4);

// A RIFF/WAVE file of 16-bit mono PCM at kSampleRate.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples);

} // namespace soundgen
