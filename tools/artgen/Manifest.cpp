/*
 * Turns the JSON text of an atlas manifest into a Manifest and collects readable problems along
 * the way. ParseManifest gives up early when the text is not JSON or lacks a usable atlas name or
 * sprite list; after that it notes a bad value and goes on, so one run can report several. It
 * passes each sprite object to ReadSprite, which fetches the fields through a SpriteReader that
 * puts the file and sprite in front of each message. Success means that the caller's error list
 * did not grow, so after a failure the manifest may be partly filled.
 */
#include "tools/artgen/Manifest.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/math/ColorUtility.h"

namespace artgen {

namespace {

using nlohmann::json;

// The keys are matched exactly, case included, so a new Shape can be used in a manifest only once
// it is listed here.
const std::map<std::string, Shape> kShapes{
    {"rectangle", Shape::Rectangle}, {"rounded_rectangle", Shape::RoundedRectangle},
    {"circle", Shape::Circle},       {"ring", Shape::Ring},
    {"star", Shape::Star},           {"heart", Shape::Heart},
    {"capsule", Shape::Capsule},     {"triangle", Shape::Triangle},
};

const std::map<std::string, Direction> kDirections{
    {"up", Direction::Up}, {"down", Direction::Down}, {"left", Direction::Left}, {"right", Direction::Right}};

// Collects the problems of one sprite under its name.
class SpriteReader {
public:
    SpriteReader(const json& node, std::string where, std::vector<std::string>& errors)
        : _node(node), _where(std::move(where)), _errors(errors) {}

    void Fail(const std::string& problem) { _errors.push_back(_where + ": " + problem); }

    // A field set to null counts as missing, so "radius": null keeps the default. The pointer
    // leads into the sprite's JSON node and is valid only as long as that is.
    const json* Field(const char* name) {
        const auto it = _node.find(name);
        return it == _node.end() || it->is_null() ? nullptr : &*it;
    }

    // A missing or mistyped field leaves `value` as it was, so the default from SpriteSpec stays.
    void Number(const char* name, double& value) {
        if (const json* field = Field(name)) {
            if (field->is_number()) value = field->get<double>();
            else Fail(std::string("'") + name + "' should be a number");
        }
    }

    // `out` is written only on success; the return value lets the caller copy the colour on only
    // when it was read.
    bool Colour(const json& field, const std::string& what, Rgba& out) {
        engine::Color color;
        if (!field.is_string() || !engine::ColorUtility::TryParseHtmlString(field.get<std::string>(), color)) {
            Fail(what + " should be a colour text like \"#RRGGBB\"");
            return false;
        }
        out = Rgba{color.r, color.g, color.b, color.a};
        return true;
    }

    template <class E>
    void Named(const char* name, const std::map<std::string, E>& names, E& value) {
        if (const json* field = Field(name)) {
            // A field that is not a string is treated like an unknown name, so both end in the
            // same message.
            const auto it = field->is_string() ? names.find(field->get<std::string>()) : names.end();
            if (it != names.end()) value = it->second;
            else Fail(std::string("'") + name + "' names no known value");
        }
    }

    // A list of the wrong length changes nothing, but elements are stored as they are checked:
    // [64, "x"] for a size stores 64, then fails and leaves the second element alone. With T = int
    // a fraction is cut off, so 3.7 becomes 3.
    template <class T, size_t N>
    void Array(const char* name, std::array<T, N>& values) {
        if (const json* field = Field(name)) {
            if (!field->is_array() || field->size() != N) {
                Fail(std::string("'") + name + "' should be a list of " + std::to_string(N) + " numbers");
                return;
            }
            for (size_t i = 0; i < N; ++i) {
                if (!(*field)[i].is_number()) {
                    Fail(std::string("'") + name + "' should hold numbers");
                    return;
                }
                values[i] = (*field)[i].get<T>();
            }
        }
    }

private:
    // Both this and `_errors` are references, so the JSON node and the error list must outlive the
    // reader.
    const json& _node;
    std::string _where;
    std::vector<std::string>& _errors;
};

SpriteSpec ReadSprite(const json& node, const std::string& where, std::vector<std::string>& errors) {
    SpriteSpec sprite;
    SpriteReader read(node, where, errors);
    // A missing name or one that is not text leaves the string empty, which the next check
    // reports.
    if (const json* name = read.Field("name"); name && name->is_string()) sprite.name = name->get<std::string>();
    if (sprite.name.empty() || sprite.name.find('/') != std::string::npos) read.Fail("needs a plain 'name'");

    // Starts at zero so that a missing size fails the range check below. A malformed one, such as
    // [64], is reported twice: once for its form and once for its range.
    std::array<int, 2> size{};
    read.Array("size", size);
    sprite.width = size[0];
    sprite.height = size[1];
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.width > 2048 || sprite.height > 2048)
        read.Fail("needs a 'size' of 1 to 2048 pixels per side");

    read.Named("shape", kShapes, sprite.shape);
    read.Named("direction", kDirections, sprite.direction);
    read.Number("radius", sprite.radius);
    read.Number("thickness", sprite.thickness);
    read.Number("inner", sprite.innerRatio);

    if (const json* fill = read.Field("fill")) {
        // Two forms are accepted: an object with both ends of a gradient, or one colour used for
        // both. An object with only one end falls through to Colour, which fails with a message
        // naming both forms.
        if (fill->is_object() && fill->contains("top") && fill->contains("bottom")) {
            read.Colour(fill->at("top"), "'fill.top'", sprite.fillTop);
            read.Colour(fill->at("bottom"), "'fill.bottom'", sprite.fillBottom);
        } else if (read.Colour(*fill, "'fill' (or {top, bottom})", sprite.fillTop)) {
            sprite.fillBottom = sprite.fillTop;
        }
    }
    if (const json* outline = read.Field("outline")) {
        // A width of 0 or none is an error, not a way to switch the outline off; for that the
        // whole field is left out.
        if (outline->is_object() && outline->contains("color") && outline->value("width", 0.0) > 0.0) {
            read.Colour(outline->at("color"), "'outline.color'", sprite.outlineColor);
            sprite.outlineWidth = outline->value("width", 0.0);
        } else {
            read.Fail("'outline' should be {color, width}");
        }
    }
    if (const json* label = read.Field("label")) {
        if (label->is_object() && label->contains("text") && label->at("text").is_string() &&
            label->value("size", 0.0) > 0.0) {
            sprite.label.text = label->at("text").get<std::string>();
            sprite.label.size = label->value("size", 0.0);
            // The colour is optional; without it the label keeps its default.
            if (label->contains("color")) read.Colour(label->at("color"), "'label.color'", sprite.label.color);
        } else {
            read.Fail("'label' should be {text, size[, color]}");
        }
    }
    read.Array("border", sprite.border);
    read.Array("pivot", sprite.pivot);
    // Elements 0 and 2 share the width, 1 and 3 the height. On a sprite 64 wide, 32 + 32 just fits
    // and 33 + 32 = 65 is refused.
    const auto& b = sprite.border;
    if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > sprite.width || b[1] + b[3] > sprite.height)
        read.Fail("its 'border' does not fit its size");
    return sprite;
}

} // namespace

bool ParseManifest(const std::string& text, const std::string& file, Manifest& manifest,
                   std::vector<std::string>& errors) {
    // The list may already hold problems from earlier calls, so success is judged by growth: 3
    // entries before and 3 after is a success.
    const size_t before = errors.size();
    manifest = Manifest{};
    manifest.file = file;
    json document;
    try {
        // The null stands for no parser callback, and the first true makes bad text throw, which
        // the catch below turns into an error entry.
        document = json::parse(text, nullptr, true, /*ignore_comments*/ true);
    } catch (const json::parse_error& error) {
        errors.push_back(file + ": not valid JSON (" + error.what() + ")");
        return false;
    }
    // Each contains() must come before its [], because [] on a non-const JSON object would insert
    // the missing key.
    if (!document.is_object() || !document.contains("atlas") || !document["atlas"].is_string() ||
        !document.contains("sprites") || !document["sprites"].is_array()) {
        errors.push_back(file + ": needs an 'atlas' name and a 'sprites' list");
        return false;
    }
    manifest.atlas = document["atlas"].get<std::string>();
    if (manifest.atlas.empty() || manifest.atlas.find('/') != std::string::npos) {
        errors.push_back(file + ": 'atlas' should be a plain name");
        return false;
    }
    // A missing value keeps the default that the fresh Manifest already holds. One out of range is
    // noted below without returning, so the sprites' own problems are listed as well.
    manifest.padding = document.value("padding", manifest.padding);
    manifest.pixelsPerUnit = document.value("pixelsPerUnit", manifest.pixelsPerUnit);
    if (manifest.padding < 0 || manifest.padding > 64 || !(manifest.pixelsPerUnit > 0.0))
        errors.push_back(file + ": 'padding' should be 0 to 64 and 'pixelsPerUnit' above 0");

    std::set<std::string> names;
    const json& sprites = document["sprites"];
    for (size_t i = 0; i < sprites.size(); ++i) {
        const json& node = sprites[i];
        // A sprite without a usable name is called by its place counted from 0, so the second in
        // the list is "sprite 1".
        const std::string where = file + ": sprite " +
                                  (node.is_object() && node.contains("name") && node["name"].is_string()
                                       ? "'" + node["name"].get<std::string>() + "'"
                                       : std::to_string(i));
        if (!node.is_object()) {
            errors.push_back(where + ": should be an object");
            continue;
        }
        SpriteSpec sprite = ReadSprite(node, where, errors);
        // The repeated sprite is still added below; only the recorded error makes the call fail.
        // Two sprites without a name clash here too, as both have the empty one.
        if (!names.insert(sprite.name).second) errors.push_back(where + ": the name is used twice");
        manifest.sprites.push_back(std::move(sprite));
    }
    return errors.size() == before;
}

} // namespace artgen
