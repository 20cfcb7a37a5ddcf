/*
 * Mixes voices into blocks of 16-bit stereo samples and appends them to a part file behind a
 * 44-byte header. The constructor writes that header with a data size of zero, Render adds the
 * samples, and Finish rewrites the header once the length is known, then renames the file. A
 * failure before Finish clears _ok, after which Render does nothing and Finish deletes the part
 * file.
 */
#include "engine/audio/WavFileAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/base/Console.h"

namespace engine {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr size_t kHeaderBytes = 44;

// Shifts the bytes out lowest first, so the file is little-endian whatever the host's byte order.
void PutU32(char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutU16(char* at, uint16_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}

std::array<char, kHeaderBytes> Header(int rate, uint64_t dataBytes) {
    std::array<char, kHeaderBytes> h{};
    // Capped so that 36 + data still fits the 32-bit RIFF size; 36 is the 44 header bytes less the
    // 8 that the RIFF size does not count.
    const auto data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xFFFFFFFFu - 36));
    std::copy_n("RIFF", 4, h.data());
    PutU32(h.data() + 4, 36 + data);
    std::copy_n("WAVEfmt ", 8, h.data() + 8);
    PutU32(h.data() + 16, 16);
    PutU16(h.data() + 20, 1);
    PutU16(h.data() + 22, kChannels);
    PutU32(h.data() + 24, static_cast<uint32_t>(rate));
    // Bytes per second, for example 44100 * 2 * 2 = 176400.
    PutU32(h.data() + 28, static_cast<uint32_t>(rate * kChannels * kBytesPerSample));
    PutU16(h.data() + 32, kChannels * kBytesPerSample);
    PutU16(h.data() + 34, 8 * kBytesPerSample);
    std::copy_n("data", 4, h.data() + 36);
    PutU32(h.data() + 40, data);
    return h;
}

} // namespace

// The keeper counts in frames written, so a hold of sampleRate ticks is one second of output at
// that rate.
WavFileAudioOutput::WavFileAudioOutput(std::string path, int sampleRate)
    : _path(std::move(path)), _partPath(_path + ".part"), _mixer(sampleRate), _keeper(sampleRate) {
    _file.open(_partPath, std::ios::binary | std::ios::trunc);
    if (!_file) {
        Fail("can't create the file");
        return;
    }
    const auto header = Header(_mixer.outputRate(), 0);
    _file.write(header.data(), header.size());
}

WavFileAudioOutput::~WavFileAudioOutput() { Finish(); }

void WavFileAudioOutput::Fail(const std::string& what) {
    // Only the first failure is logged, since _ok is already false for later ones.
    if (_ok) Console::LogError("WavFileAudioOutput: " + what + " '" + _path + "'.");
    _ok = false;
}

void WavFileAudioOutput::Render(const std::vector<AudioVoice>& voices, double seconds) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!_ok || _finished || !(seconds > 0.0) || !std::isfinite(seconds)) return;
    _seconds += seconds;
    const int rate = _mixer.outputRate();
    // Rounding the running total keeps errors from adding up: sixteen steps of 1/64 s at 44100
    // give 11025 frames, while rounding each step alone would give 16 * 689 = 11024.
    const auto frames = static_cast<int64_t>(std::llround(_seconds * rate)) - _framesWritten;
    if (frames <= 0) return;

    bool dropped = false;
    const size_t count = SnapshotVoices(voices, _voices, _keeper, _framesWritten, dropped);
    if (dropped && !_warnedDropped) {
        _warnedDropped = true;
        Console::LogWarning("WavFileAudioOutput: more than 64 voices at once; the quietest are not heard.");
    }
    // The positions are those at the end of the time just passed: this block
    // begins that much earlier.
    for (size_t i = 0; i < count; ++i) _voices[i].start -= seconds * _voices[i].pitch;

    _mix.resize(static_cast<size_t>(frames) * kChannels);
    _mixer.Mix(std::span<const MixVoice>(_voices.data(), count), _mix);
    _pcm.resize(_mix.size());
    for (size_t i = 0; i < _mix.size(); ++i) _pcm[i] = static_cast<int16_t>(std::lround(_mix[i] * 32767.0f));
    _file.write(reinterpret_cast<const char*>(_pcm.data()), static_cast<std::streamsize>(_pcm.size() * 2));
    if (!_file) Fail("can't write to");
    _framesWritten += frames;
    _keeper.Release(_framesWritten);
}

bool WavFileAudioOutput::Finish() {
    if (_finished) return _ok;
    // Set before any work, so the destructor does not repeat a Finish that was already tried.
    _finished = true;
    if (!_ok) {
        if (_file.is_open()) _file.close();
        std::remove(_partPath.c_str());
        return false;
    }
    const auto header = Header(_mixer.outputRate(), uint64_t(_framesWritten) * kChannels * kBytesPerSample);
    _file.seekp(0);
    _file.write(header.data(), header.size());
    _file.close();
    // Checked after close, because buffered bytes may only reach the disk there and a failed flush
    // shows up in the stream state.
    if (!_file) {
        Fail("can't finish");
        std::remove(_partPath.c_str());
        return false;
    }
    if (std::rename(_partPath.c_str(), _path.c_str()) != 0) {
        Fail("can't move the finished file into place as");
        std::remove(_partPath.c_str());
        return false;
    }
    return true;
}

} // namespace engine
