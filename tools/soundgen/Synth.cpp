/*
 * Builds sounds by adding waveforms into one buffer of doubles, then turns the buffer into 16-bit
 * samples and WAV bytes. The generators add to what the track already holds, so sounds may
 * overlap, and whatever runs past the track's end is dropped. Sums may exceed 1.0 while mixing,
 * because Render scales the whole track at the end. Noise also advances a state kept in the track,
 * so the order of Noise calls changes the samples.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rounds to the nearest sample, so 0.12 s gives 1323; negative times count as 0.
size_t SampleAt(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate + 0.5); }

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFFu));
}

} // namespace

Track::Track(double seconds) : _samples(SampleAt(seconds), 0.0) {}

void Track::Tone(double start, double length, double hertz, double volume, double brightness) {
    const size_t first = SampleAt(start);
    const size_t count = SampleAt(length);
    const double attack = 0.008;
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Three factors: an 8 ms rise, a decay to about 5% (e^-3) at the end, and a linear fade
        // over the last 10 ms so that the tone doesn't stop with a click. The 0.05 floor keeps
        // very short tones from decaying too steeply.
        const double envelope = std::min(1.0, t / attack) * std::exp(-3.0 * t / std::max(length, 0.05)) *
                                std::min(1.0, (length - t) / 0.01);
        const double phase = 2.0 * kPi * hertz * t;
        const double wave = std::sin(phase) + brightness * (0.5 * std::sin(2.0 * phase) + 0.25 * std::sin(3.0 * phase));
        _samples[first + i] += volume * envelope * wave;
    }
}

void Track::Kick(double start, double volume) {
    const size_t first = SampleAt(start);
    const double length = 0.12;
    double phase = 0.0;
    for (size_t i = 0; i < SampleAt(length) && first + i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch falls from 160 Hz toward 50 Hz, so phase is summed sample by sample;
        // multiplying the current pitch by t would bend it wrongly.
        phase += 2.0 * kPi * (50.0 + 110.0 * std::exp(-t * 30.0)) / kSampleRate;
        _samples[first + i] += volume * std::exp(-t * 25.0) * std::sin(phase);
    }
}

void Track::Noise(double start, double length, double volume, double darkness) {
    const size_t first = SampleAt(start);
    double filtered = 0.0;
    for (size_t i = 0; i < SampleAt(length) && first + i < _samples.size(); ++i) {
        // A fixed xorshift keeps every run's noise the same.
        _noiseState ^= _noiseState << 13;
        _noiseState ^= _noiseState >> 17;
        _noiseState ^= _noiseState << 5;
        // Maps the 32-bit state to -1..1.
        const double white = static_cast<double>(_noiseState) / 2147483648.0 - 1.0;
        // One-pole low-pass: darkness 0 passes the noise unchanged, while 1 would leave silence.
        filtered += (1.0 - darkness) * (white - filtered);
        const double t = static_cast<double>(i) / kSampleRate;
        _samples[first + i] += volume * std::exp(-4.0 * t / length) * filtered;
    }
}

void Track::Glide(double start, double length, double fromHertz, double toHertz, double volume) {
    const size_t first = SampleAt(start);
    const size_t count = SampleAt(length);
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(count);
        phase += 2.0 * kPi * (fromHertz + (toHertz - fromHertz) * progress) / kSampleRate;
        // Rises over the first 5% of the glide and falls over the last 10%.
        const double envelope = std::min(1.0, progress * 20.0) * std::min(1.0, (1.0 - progress) * 10.0);
        _samples[first + i] += volume * envelope * std::sin(phase);
    }
}

std::vector<int16_t> Track::Render(double peak) const {
    double loudest = 0.0;
    for (double s : _samples) loudest = std::max(loudest, std::fabs(s));
    // A silent track gets gain 0 instead of a division by zero. `peak` must not exceed 1, or
    // samples would no longer fit 16 bits.
    const double gain = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<int16_t> out;
    out.reserve(_samples.size());
    for (double s : _samples) out.push_back(static_cast<int16_t>(std::lround(s * gain)));
    return out;
}

// Twelve semitones double the pitch: 12 gives 880 Hz, -12 gives 220 Hz.
double Hertz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus the data.
    PutLittleEndian(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together with the format.
    PutLittleEndian(out, kSampleRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(out, dataBytes, 4);
    for (int16_t s : samples) PutLittleEndian(out, static_cast<uint16_t>(s), 2);
    return out;
}

} // namespace soundgen
