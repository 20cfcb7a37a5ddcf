/*
 * Turns WAV files into cached clips and makes silent clips from a length. At static initialisation
 * LoadClip is registered with Resources, which passes it a path and the requested type. It looks
 * in the cache, then finds and reads the file, parses the header, decodes the samples and hands
 * the clip to the object lifetime. The cache holds only references, so clearing it frees no clip.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/audio/WavFormat.h"
#include "engine/base/Console.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/core/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/base/RuntimeReset.h"

namespace engine {

namespace {

// Loaded clips by resource path. The clips themselves are owned by the
// object lifetime (kept objects); the reset only forgets the cache.
std::map<std::string, Ref<AudioClip>, std::less<>>& Cache() {
    // Built on first use, so code running during static initialisation can't reach it too early.
    // The transparent comparator lets a string_view be looked up without making a string.
    static std::map<std::string, Ref<AudioClip>, std::less<>> cache;
    return cache;
}

const RuntimeResetRegistrar kReset{[] { Cache().clear(); }};

std::string LastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The clip's samples, or null (with one error) when they exceed the cap.
std::shared_ptr<const AudioSamples> DecodeSamples(const std::string& file, std::string_view bytes,
                                                  const WavInfo& info) {
    // Widened to 64 bits before multiplying, and checked before decoding so that an oversized clip
    // allocates nothing. The 64 MiB cap is about 380 seconds of stereo at 44100 frames per second.
    const auto decodedBytes = uint64_t(info.frames) * uint64_t(info.channels) * sizeof(int16_t);
    if (decodedBytes > AudioClip::kMaxSampleBytes) {
        Console::LogError("AudioClip: '" + file + "' holds more than " +
                          std::to_string(AudioClip::kMaxSampleBytes >> 20) +
                          " MiB of samples; it plays silent.");
        return nullptr;
    }
    auto samples = std::make_shared<AudioSamples>();
    samples->data = DecodeWavSamples(bytes, info);
    samples->channels = info.channels;
    samples->frequency = info.frequency;
    samples->frames = info.frames;
    return samples;
}

// Serves requests for exactly AudioClip; another type gets null. Failures are not cached, so the
// next call for that path tries the file again.
Object* LoadClip(std::string_view path, const TypeInfo& requested) {
    if (&requested != &AudioClip::StaticType()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) {
        AudioClip* clip = it->second.Get();
        // A clip marked for destruction counts as gone: its entry is erased and the file is read
        // into a new clip.
        if (clip && !clip->IsMarkedForDestroy()) return clip;
        cache.erase(it);
    }
    static const std::vector<std::string> extensions{".wav"};
    const std::string file = Resources::FindAssetFile(path, extensions);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    if (!in || in.bad()) {
        Console::LogError("AudioClip: can't read the file '" + file + "'.");
        return nullptr;
    }
    const std::string bytes = std::move(content).str();
    std::string error;
    const std::optional<WavInfo> info = ReadWavHeader(bytes, error);
    if (!info) {
        Console::LogError("AudioClip: '" + file + "' is not a usable WAV file: " + error + ".");
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(LastPart(path), info->frames, info->frequency, info->channels);
    clip->SetPath(std::string(path));
    // The samples may be null here. The clip keeps the length from its header and is cached all
    // the same, so loading it again does not repeat the error.
    clip->SetSampleData(DecodeSamples(file, bytes, *info));
    auto* raw = static_cast<AudioClip*>(ObjectLifetime::Keep(std::move(clip)));
    cache[std::string(path)] = Ref<AudioClip>(raw);
    return raw;
}

// The bool exists only so that its initialiser runs the registration.
const bool kLoader = [] {
    Resources::AddLoader(AudioClip::StaticType(), &LoadClip);
    return true;
}();

} // namespace

AudioClip::AudioClip(std::string name, int64_t samples, int frequency, int channels)
    : Object(std::move(name)), _samples(samples), _frequency(frequency), _channels(channels) {}

AudioClip* AudioClip::Create(std::string name, float lengthSeconds, int frequency, int channels) {
    // The negated comparison also catches NaN, which fails every ordering test; isfinite then
    // rejects infinity.
    if (!(lengthSeconds >= 0.0f) || !std::isfinite(lengthSeconds) || frequency <= 0 ||
        (channels != 1 && channels != 2)) {
        Console::LogError("AudioClip: can't create '" + name +
                          "': the length must be 0 or more, the rate above 0 and the channels 1 or 2.");
        return nullptr;
    }
    // Multiplied in double and rounded to the nearest frame: 0.5 seconds at 44100 gives 22050.
    const auto samples = static_cast<int64_t>(std::llround(double(lengthSeconds) * frequency));
    auto clip = std::make_unique<AudioClip>(std::move(name), samples, frequency, channels);
    return static_cast<AudioClip*>(ObjectLifetime::Keep(std::move(clip)));
}

float AudioClip::length() const { return static_cast<float>(lengthAsDouble()); }

double AudioClip::lengthAsDouble() const {
    // The public constructor takes any rate unchecked, so a rate of 0 or less gives length 0
    // instead of a division by zero.
    return _frequency > 0 ? static_cast<double>(_samples) / _frequency : 0.0;
}

} // namespace engine
