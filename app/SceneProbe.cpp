/*
 * Answers questions about the running scene for checks: which screens show, where an object is,
 * and whether anything was really drawn. Object lookups go through the engine's live objects by
 * name. Picture checks start from LastFrame, which reads the current surface back and gives no
 * pixels when that fails. The functions that explain a failure return an empty string when all is
 * well, so their text serves as both verdict and message.
 */
#include "app/SceneProbe.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/presentation/View.h"

namespace player::SceneProbe {

namespace {

// The messages in BlankReason spell out 16 and 95 % by hand, so change them together with these
// limits.
constexpr size_t kMinDistinctColours = 16;
constexpr double kMaxShareOfOneColour = 0.95;

// One byte per channel, red highest: (1, 2, 3, 4) becomes 0x01020304. Different colours never
// share a key, and alpha counts as part of the colour.
std::uint32_t Packed(engine::Color32 c) {
    return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

// A copy made from a template carries "(Clone)" after the template's name;
// scripts name it as the template does.
bool NameMatches(std::string_view name, std::string_view wanted) {
    // Only one suffix is taken off, and only from the object's name: "Note(Clone)" matches "Note",
    // but "Note(Clone)(Clone)" does not.
    constexpr std::string_view kClone = "(Clone)";
    if (name.size() >= kClone.size() && name.substr(name.size() - kClone.size()) == kClone)
        name.remove_suffix(kClone.size());
    return name == wanted;
}

// The active descendant named by names[next...], depth-first.
engine::Transform* Walk(engine::Transform* from, const std::vector<std::string_view>& names, size_t next) {
    // All names are used up, so `from` is the object sought. A path of a single name ends here at
    // once with its starting object.
    if (next == names.size()) return from;
    for (int i = 0; i < from->childCount(); ++i) {
        engine::Transform* child = from->GetChild(i);
        if (!child->gameObject()->activeInHierarchy() || !NameMatches(child->gameObject()->name(), names[next]))
            continue;
        // A matching child that leads nowhere doesn't end the search: the next sibling of the same
        // name is tried. Levels can't be skipped, as each name must be a direct child of the one
        // before.
        if (engine::Transform* found = Walk(child, names, next + 1)) return found;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> ShowingScreens() {
    std::vector<std::string> names;
    // Names come from the view's type, not its object, and two showing views of one type are
    // listed twice.
    for (const Kivo::View* view : engine::Object::FindObjectsOfType<Kivo::View>())
        if (view->IsShowing()) names.push_back(view->GetType().shortName);
    return names;
}

bool IsShowing(const std::string& screen) {
    const std::vector<std::string> names = ShowingScreens();
    return std::find(names.begin(), names.end(), screen) != names.end();
}

std::string ShowingText() {
    std::string text;
    for (const std::string& name : ShowingScreens()) text += (text.empty() ? "" : ", ") + name;
    return "showing: " + (text.empty() ? std::string("none") : text);
}

engine::GameObject* FindActive(const std::string& path) {
    std::vector<std::string_view> names;
    // "A/B/C" gives A, B and C. The views point into `path`, which outlives them here. A slash at
    // the end adds no name, but a doubled one adds an empty name.
    for (std::string_view rest = path; !rest.empty();) {
        const size_t slash = rest.find('/');
        names.push_back(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (names.empty()) return nullptr;
    // The path may begin at any object; the first that leads all the way wins.
    for (engine::Transform* start : engine::Object::FindObjectsOfType<engine::Transform>())
        if (NameMatches(start->gameObject()->name(), names[0]))
            if (engine::Transform* found = Walk(start, names, 1)) return found->gameObject();
    return nullptr;
}

std::optional<engine::Rect> ScreenRect(engine::GameObject* object) {
    // UI objects have a real extent; others give only the zero-sized point of their position, and
    // nothing at all without a main camera.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object->transform()))
        return engine::RectTransformUtility::ScreenRect(rect);
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 p = camera->WorldToScreenPoint(object->transform()->position());
        return engine::Rect(p.x, p.y, 0, 0);
    }
    return std::nullopt;
}

std::vector<engine::Color32> LastFrame(int& width, int& height) {
    std::vector<engine::Color32> pixels;
    engine::RenderSurface* surface = engine::RenderSurface::Current();
    width = surface ? surface->width() : 0;
    height = surface ? surface->height() : 0;
    // After a failed read the size may still be the surface's, so callers test the pixels for
    // emptiness, not the width and height.
    if (!surface || !engine::ScreenCapture::ReadScreen(0, 0, width, height, pixels)) pixels.clear();
    return pixels;
}

std::string BlankReason(const std::vector<engine::Color32>& pixels) {
    if (pixels.empty()) return "no frame is drawn";
    std::unordered_map<std::uint32_t, size_t> counts;
    for (const engine::Color32& p : pixels) ++counts[Packed(p)];
    size_t most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    // With 1000 pixels, 960 of them alike, the share is 0.96 and the frame counts as blank even
    // with 20 colours. Exactly 0.95 still passes. The empty case has returned above, so this never
    // divides by zero.
    const double share = static_cast<double>(most) / static_cast<double>(pixels.size());
    if (counts.size() < kMinDistinctColours)
        return std::to_string(counts.size()) + " distinct colours (16 or more wanted)";
    if (share > kMaxShareOfOneColour)
        return "one colour on " + std::to_string(std::lround(share * 100)) + " % of the pixels (95 % at most)";
    return {};
}

std::string UndrawnReason(engine::Rect rect) {
    int width = 0, height = 0;
    const std::vector<engine::Color32> frame = LastFrame(width, height);
    if (frame.empty()) return "no frame is drawn";
    const engine::Camera* camera = engine::Camera::main();
    const engine::Color32 clear = camera ? engine::Color32(camera->backgroundColor()) : engine::Color32(0, 0, 0, 255);
    // Rounds outwards so partly covered pixels count: x from 10.4 to 12.2 gives 10 up to but not
    // including 13. Clamping keeps the indices below inside the frame.
    const int x0 = std::clamp(static_cast<int>(std::floor(rect.x)), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(rect.y)), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(rect.xMax())), 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(rect.yMax())), 0, height);
    if (x0 >= x1 || y0 >= y1) return "its rect is off the screen";
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 p = frame[static_cast<size_t>(y * width + x)];
            // One differing pixel is enough to count as drawn. Alpha is left out of the
            // comparison.
            if (p.r != clear.r || p.g != clear.g || p.b != clear.b) return {};
        }
    return "its rect holds only the camera's clear colour";
}

bool SaveLastFrame(const std::string& path, std::string& reason) {
    engine::PixelImage image;
    const std::vector<engine::Color32> frame = LastFrame(image.width, image.height);
    if (frame.empty()) {
        reason = "no frame is drawn";
        return false;
    }
    // PNG rows run top first; the frame's bottom up.
    image.rgba.reserve(frame.size() * 4);
    // A frame of height 3 is copied in row order 2, 1, 0.
    for (int row = image.height - 1; row >= 0; --row)
        for (int x = 0; x < image.width; ++x) {
            const engine::Color32 p = frame[static_cast<size_t>(row * image.width + x)];
            image.rgba.insert(image.rgba.end(), {p.r, p.g, p.b, p.a});
        }
    const engine::FileStatus written = engine::Files::WriteBytes(path, engine::ImageCodec::EncodePng(image));
    // `reason` is written only on failure; after a success it keeps what the caller had in it.
    if (!written) reason = written.error;
    return written.ok;
}

} // namespace player::SceneProbe
