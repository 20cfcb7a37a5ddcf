#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/VoiceSnapshot.h"

namespace engine {

// Writes what the engine plays to a WAV file (16-bit stereo PCM), mixed by
// the same mixer as the speakers. Time comes from Render's `seconds` alone,
// so a fixed-step run writes the same file every time. Each Render mixes the
// time that has just passed, ending at the voices' positions. The file is
// written under a temporary name and renamed into place by Finish (or the
// destructor).
class WavFileAudioOutput : public AudioOutput {
public:
    explicit WavFileAudioOutput(std::string path, int sampleRate = 44100);
    ~WavFileAudioOutput() override;
    WavFileAudioOutput(const WavFileAudioOutput&) = delete;
    WavFileAudioOutput& operator=(const WavFileAudioOutput&) = delete;

    // False (with an error line) when the file could not be created.
    bool ok() const { return _ok; }
    int sampleRate() const { return _mixer.outputRate(); }
    int64_t framesWritten() const { return _framesWritten; }

    void Render(const std::vector<AudioVoice>& voices, double seconds) override;
    // Completes the header and moves the file into place; later calls do nothing.
    bool Finish();

private:
    void Fail(const std::string& what);

    std::string _path;
    std::string _partPath;
    std::ofstream _file;
    bool _ok = true;
    bool _finished = false;
    AudioMixer _mixer;
    SampleKeeper _keeper;  // on the clock of frames written
    std::array<MixVoice, AudioMixer::kMaxVoices> _voices{};
    std::vector<float> _mix;
    std::vector<int16_t> _pcm;
    double _seconds = 0.0;
    int64_t _framesWritten = 0;
    bool _warnedDropped = false;
};

} // namespace engine
