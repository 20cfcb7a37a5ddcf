/*
 * Turns the command line into an Options value, and holds the usage text and the dpi rule for runs
 * without a window. The parser walks the arguments once, and the small helpers check each value
 * strictly before it is stored. Rules that involve several options wait until the walk is over, so
 * the order of the arguments doesn't matter to them. The first problem ends the parse with a
 * message in `error`, and options read before it stay set.
 */
#include "app/PlayerOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace player {

namespace {

// The road --autoplay plays, beside the player's sources.
constexpr const char* kTypicalRoad = PLAYER_ROADS_DIR "/typical.json";

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    // The whole text must be the number: "12" passes, while "12x" stops at the x with ptr short of
    // end and fails. Empty text, a leading space or plus sign, and a value too large for T fail
    // too.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// "1,3,10" into numbers, each accepted by `valid`.
template <class T, class Valid>
bool ParseList(std::string_view text, std::vector<T>& out, Valid valid) {
    // A list option given twice keeps only its last list.
    out.clear();
    while (true) {
        const size_t comma = text.find(',');
        T value{};
        // Without a comma, substr(0, npos) takes all the rest, so the last item needs no case of
        // its own. An empty item, as in "1,,3" or "1,", is no number and fails the list; the items
        // before it stay in `out`.
        if (!ParseNumber(text.substr(0, comma), value) || !valid(value)) return false;
        out.push_back(value);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // Splits at the first x, so "1080x1920" gives 1080 and 1920, while "10x20x30" fails because
    // "20x30" is not a whole number. Either output may already be written when this returns false,
    // which is why the caller passes locals.
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0;
}

} // namespace

void PrintUsage(std::ostream& out) {
    out << "Usage: player [options]\n"
           "  --headless            run without a window (silent unless --audio-out)\n"
           "  --frames N            run N frames at a fixed 1/60 s step, then quit\n"
           "  --seconds S           run S seconds of simulated time at a fixed 1/60 s step, then quit\n"
           "  --size WxH            window size, or frame-buffer size when headless (default 1080x1920)\n"
           "  --dpi N               the screen's dots per inch (default: the display's; headless 420 x width / 1080)\n"
           "  --shots DIR           save screenshots of chosen frames in DIR as frame_<N>.png\n"
           "  --shot-frames LIST    the frames to save, as 60,120\n"
           "  --shot-seconds LIST   the moments to save, in seconds of the run, as 1,3\n"
           "  --mute                no sound\n"
           "  --realtime            pace a fixed-step run to the wall clock, to watch it\n"
           "  --report-start        print how long the start took, up to the first frame\n"
           "  --audio-out FILE.wav  write the sound to a WAV file instead of the speakers\n"
           "  --data-dir DIR        keep stored data (preferences, saves) in DIR\n"
           "  --script FILE         play the steps of a JSON script at the fixed step (exit 1 when one fails)\n"
           "  --autoplay            play the typical road (app/roads/typical.json) by itself\n"
           "  --help                show this help\n"
           "Without --frames or --seconds the player runs against the wall clock until it is closed.\n";
}

// A given dpi wins outright. Otherwise a width of 720 gives 420 * 720 / 1080 = 280, and no width
// gives 420. The height plays no part.
float HeadlessDpi(const Options& options) {
    constexpr float kPhoneDpi = 420.0f;
    constexpr float kPhoneWidth = 1080.0f;
    if (options.dpi) return *options.dpi;
    if (!options.width) return kPhoneDpi;
    return kPhoneDpi * static_cast<float>(*options.width) / kPhoneWidth;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view text;
        // Moves i on to the next argument, so the loop doesn't read the value as an option. It
        // takes that argument whatever it looks like: "--frames --mute" fails as a bad number.
        auto value = [&] {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            text = argv[++i];
            return true;
        };
        // Call it only after value() has filled `text`, which the message quotes. It returns false
        // so that a branch can report and leave in one statement.
        auto bad = [&](const char* what) {
            error = std::string(arg) + " needs " + what + ", not '" + std::string(text) + "'";
            return false;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still makes the whole
            // parse fail.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--report-start") {
            options.reportStart = true;
        } else if (arg == "--frames") {
            long long frames = 0;
            if (!value()) return false;
            // Zero is accepted, and as the field is optional it still counts as a given limit.
            if (!ParseNumber(text, frames) || frames < 0) return bad("a whole number of 0 or more");
            options.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!value()) return false;
            // from_chars also reads "inf" and "nan" as numbers, so the finite check is needed
            // besides the range.
            if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0.0)
                return bad("a number of 0 or more");
            options.seconds = seconds;
        } else if (arg == "--size") {
            int width = 0, height = 0;
            if (!value()) return false;
            if (!ParseSize(text, width, height)) return bad("a size WxH of two whole numbers above 0");
            options.width = width;
            options.height = height;
        } else if (arg == "--dpi") {
            float dpi = 0.0f;
            if (!value()) return false;
            if (!ParseNumber(text, dpi) || !std::isfinite(dpi) || dpi <= 0.0f) return bad("a number above 0");
            options.dpi = dpi;
        } else if (arg == "--shots") {
            if (!value()) return false;
            if (text.empty()) return bad("a folder");
            options.shotsDir = std::string(text);
        } else if (arg == "--shot-frames") {
            if (!value()) return false;
            if (!ParseList(text, options.shotFrames, [](long long f) { return f > 0; }))
                return bad("a list of frame numbers above 0, as 60,120");
        } else if (arg == "--shot-seconds") {
            if (!value()) return false;
            if (!ParseList(text, options.shotSeconds, [](double s) { return std::isfinite(s) && s >= 0.0; }))
                return bad("a list of seconds of 0 or more, as 1,3");
        } else if (arg == "--audio-out") {
            if (!value()) return false;
            if (text.empty()) return bad("a file name");
            options.audioOut = std::string(text);
        } else if (arg == "--script") {
            if (!value()) return false;
            if (text.empty()) return bad("a file name");
            options.script = std::string(text);
        } else if (arg == "--autoplay") {
            // Shares its field with --script, so whichever of the two comes last decides what is
            // played.
            options.script = kTypicalRoad;
        } else if (arg == "--data-dir") {
            if (!value()) return false;
            if (text.empty()) return bad("a folder");
            options.dataDir = std::string(text);
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    // An empty list can't come from the command line, since ParseList needs at least one item;
    // empty here means the option was not given.
    if ((!options.shotFrames.empty() || !options.shotSeconds.empty()) && options.shotsDir.empty()) {
        error = "--shot-frames and --shot-seconds need --shots DIR";
        return false;
    }
    // Tests whether the limits are present, not their values, so "--frames 0" with a script is
    // refused as well.
    if (!options.script.empty() && (options.frames || options.seconds)) {
        error = "--script and --autoplay run until the script ends: leave out --frames and --seconds";
        return false;
    }
    return true;
}

} // namespace player
