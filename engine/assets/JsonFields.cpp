/*
 * Turns JSON values into C++ values, refusing what does not fit with a logged error. ReadDocument
 * parses the text and lends the top-level object to a reader, whose Read calls go through Find and
 * the header's templates to the Convert overload for the target type. The converters write their
 * output only on success, which lets a field keep its earlier value after an error. A JsonFields
 * holds a pointer into the parsed document, so it is usable only while that document lives.
 */
#include "engine/assets/JsonFields.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/math/ColorUtility.h"

namespace engine {

namespace {

bool IsNumber(const nlohmann::json& node) { return node.is_number(); }

// An integral value held by a JSON number: integers as they are, reals only
// when they have no fraction (2.0 is an integer written loosely, 2.5 is not).
bool IntegralValue(const nlohmann::json& node, int64_t& out, bool& outOfRange) {
    // The flag lets callers tell a number that is too large from one that is not an integer at
    // all, as both return false.
    outOfRange = false;
    // Unsigned has to be tested first: the library's is_number_integer is also true for unsigned
    // values, and reading one above the int64 maximum as signed would change its value.
    if (node.is_number_unsigned()) {
        const uint64_t u = node.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            outOfRange = true;
            return false;
        }
        out = static_cast<int64_t>(u);
        return true;
    }
    if (node.is_number_integer()) {
        out = node.get<int64_t>();
        return true;
    }
    if (node.is_number_float()) {
        const double d = node.get<double>();
        // Infinity and NaN are refused before the floor test, since infinity equals its own floor
        // and would otherwise pass as integral.
        if (!std::isfinite(d) || d != std::floor(d)) return false;
        // 2^63 is the first double past the int64 range.
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
            outOfRange = true;
            return false;
        }
        // The cast is exact here, because the value has no fraction and lies within the int64
        // range; a cast outside that range would be undefined behaviour.
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

} // namespace

// Only the address of the object is stored, while the label and prefix are owned copies.
JsonFields::JsonFields(const nlohmann::json& object, std::string label, std::string prefix)
    : _object(&object), _label(std::move(label)), _prefix(std::move(prefix)) {}

bool JsonFields::ReadDocument(std::string_view text, const std::string& label,
                              const std::function<void(const JsonFields&)>& reader) {
    // The document is local to this call, so a reader that keeps the JsonFields or a node pointer
    // after returning would be left with a dangling pointer.
    nlohmann::json document;
    try {
        // The null argument means no parser callback, and the true after it makes syntax errors
        // throw, which the catch below relies on for its message.
        document = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments*/ true);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors and numbers beyond the double range alike: nothing is read.
        Console::LogError(label + ": not valid JSON (" + error.what() + ")");
        return false;
    }
    if (!document.is_object()) {
        Console::LogError(label + ": the document should be a JSON object");
        return false;
    }
    // An empty reader is allowed, which makes the call a mere check of the text. The result tells
    // only that the document was an object; fields that failed inside the reader do not turn it
    // false.
    if (reader) reader(JsonFields(document, label));
    return true;
}

bool JsonFields::Has(std::string_view name) const { return Find(name) != nullptr; }

// Lists keys whose value is null too, although Has answers false for those.
std::vector<std::string> JsonFields::Names() const {
    std::vector<std::string> names;
    if (_object->is_object())
        for (auto it = _object->begin(); it != _object->end(); ++it) names.push_back(it.key());
    return names;
}

// With the prefix "settings." the name "speed" becomes "settings.speed", so an error in a nested
// record shows the whole way to the field.
std::string JsonFields::FieldName(std::string_view name) const { return _prefix + std::string(name); }

// The field is printed as given, without adding the prefix, so callers pass a name already built
// by FieldName.
void JsonFields::Error(std::string_view field, std::string_view problem) const {
    std::string line = _label;
    line += ": field '";
    line += field;
    line += "' ";
    line += problem;
    Console::LogError(line);
}

// A null value is reported as missing, which is why it leaves the target untouched and logs
// nothing. The returned pointer refers into the borrowed document.
const nlohmann::json* JsonFields::Find(std::string_view name) const {
    if (!_object->is_object()) return nullptr;
    auto it = _object->find(name);
    if (it == _object->end() || it->is_null()) return nullptr;
    return &*it;
}

// These small wrappers let the templates in the header inspect a node while that header includes
// only the library's forward declarations.
bool JsonFields::IsArray(const nlohmann::json& node) { return node.is_array(); }
bool JsonFields::IsObject(const nlohmann::json& node) { return node.is_object(); }
size_t JsonFields::Size(const nlohmann::json& node) { return node.size(); }
// The index is not checked, and indexing a const array past its end is undefined; the list reader
// stays below Size.
const nlohmann::json& JsonFields::At(const nlohmann::json& node, size_t index) { return node[index]; }

// The typed overloads share ReadAs, which converts into a fresh value and moves it over the
// caller's only when the whole conversion succeeded.
bool JsonFields::Read(std::string_view name, int& value) const { return ReadAs(name, value); }
bool JsonFields::Read(std::string_view name, int64_t& value) const { return ReadAs(name, value); }
bool JsonFields::Read(std::string_view name, float& value) const { return ReadAs(name, value); }
bool JsonFields::Read(std::string_view name, double& value) const { return ReadAs(name, value); }
bool JsonFields::Read(std::string_view name, bool& value) const { return ReadAs(name, value); }
bool JsonFields::Read(std::string_view name, std::string& value) const { return ReadAs(name, value); }
bool JsonFields::Read(std::string_view name, Color& value) const { return ReadAs(name, value); }
bool JsonFields::Read(std::string_view name, Vector2& value) const { return ReadAs(name, value); }
bool JsonFields::Read(std::string_view name, Vector3& value) const { return ReadAs(name, value); }

bool JsonFields::Convert(const nlohmann::json& node, const std::string& field, int64_t& out) const {
    bool outOfRange = false;
    int64_t value = 0;
    if (!IntegralValue(node, value, outOfRange)) {
        Error(field, outOfRange ? "is out of range for an integer" : "should be an integer");
        return false;
    }
    out = value;
    return true;
}

bool JsonFields::Convert(const nlohmann::json& node, const std::string& field, int& out) const {
    bool outOfRange = false;
    int64_t value = 0;
    if (!IntegralValue(node, value, outOfRange)) {
        Error(field, outOfRange ? "is out of range for an integer" : "should be an integer");
        return false;
    }
    // The value fits 64 bits by now but may still not fit an int: 3000000000 passes the first
    // check and is refused here, where int has 32 bits.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Error(field, "is out of range for an integer");
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool JsonFields::Convert(const nlohmann::json& node, const std::string& field, double& out) const {
    if (!IsNumber(node)) {
        Error(field, "should be a number");
        return false;
    }
    out = node.get<double>();
    return true;
}

bool JsonFields::Convert(const nlohmann::json& node, const std::string& field, float& out) const {
    if (!IsNumber(node)) {
        Error(field, "should be a number");
        return false;
    }
    const double d = node.get<double>();
    // A finite double such as 1e39 is beyond the largest float, about 3.4e38, and converting it
    // would be undefined. Smaller values pass and are rounded to the nearest precision a float
    // has.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        Error(field, "is out of range for a float");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::Convert(const nlohmann::json& node, const std::string& field, bool& out) const {
    if (!node.is_boolean()) {
        Error(field, "should be true or false");
        return false;
    }
    out = node.get<bool>();
    return true;
}

bool JsonFields::Convert(const nlohmann::json& node, const std::string& field, std::string& out) const {
    if (!node.is_string()) {
        Error(field, "should be a text");
        return false;
    }
    out = node.get<std::string>();
    return true;
}

bool JsonFields::Convert(const nlohmann::json& node, const std::string& field, Color& out) const {
    static constexpr std::string_view kProblem = "should be a colour (\"#RRGGBBAA\" or {r, g, b, a})";
    if (node.is_string()) {
        // The parser works on a copy, so a failed parse cannot leave a half-changed colour in the
        // output.
        Color parsed = out;
        if (!ColorUtility::TryParseHtmlString(node.get<std::string>(), parsed)) {
            Error(field, kProblem);
            return false;
        }
        out = parsed;
        return true;
    }
    if (node.is_object()) {
        // Alpha starts at 1, so {"r": 1, "g": 0, "b": 0} gives an opaque red.
        float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const char* keys[4] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) {
            auto it = node.find(keys[i]);
            if (it == node.end()) {
                // Only the fourth key, alpha, may be left out. A key that is present but null is
                // not treated as missing and fails the number test below.
                if (i < 3) {
                    Error(field, kProblem);
                    return false;
                }
                continue;
            }
            if (!it->is_number()) {
                Error(field, kProblem);
                return false;
            }
            // Components are taken as written, with no clamping to 0..1 at this point.
            c[i] = it->get<float>();
        }
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    Error(field, kProblem);
    return false;
}

namespace {
// {x, y[, z]}: x and y are required, z defaults to 0.
bool ReadComponents(const nlohmann::json& node, int count, float* out) {
    // Failure is returned without logging, because the caller knows which shape to name in the
    // error. Some components may already be written by then, so callers pass a local array and
    // build the vector only on success.
    if (!node.is_object()) return false;
    const char* keys[3] = {"x", "y", "z"};
    for (int i = 0; i < count; ++i) {
        auto it = node.find(keys[i]);
        if (it == node.end()) {
            if (i < 2) return false;
            out[i] = 0.0f;
            continue;
        }
        if (!it->is_number()) return false;
        out[i] = it->get<float>();
    }
    return true;
}
} // namespace

bool JsonFields::Convert(const nlohmann::json& node, const std::string& field, Vector2& out) const {
    float v[2] = {0.0f, 0.0f};
    if (!ReadComponents(node, 2, v)) {
        Error(field, "should be a vector {x, y}");
        return false;
    }
    out = Vector2(v[0], v[1]);
    return true;
}

bool JsonFields::Convert(const nlohmann::json& node, const std::string& field, Vector3& out) const {
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (!ReadComponents(node, 3, v)) {
        Error(field, "should be a vector {x, y, z}");
        return false;
    }
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

// Reduces a name, a number or, for flags, a list of names to the raw value, which ConvertAny then
// casts to the enum type. A null info means the type was never registered and is reported as an
// error of the field.
bool JsonFields::ConvertEnum(const nlohmann::json& node, const std::string& field, const EnumInfo* info,
                             int64_t& out) const {
    if (!info) {
        Error(field, "has an enumeration type that is not registered");
        return false;
    }
    const std::string& enumName = info->shortName;
    // The union of the members' bits is the mask that numeric flag values are checked against.
    int64_t allBits = 0;
    for (const auto& m : info->members) allBits |= m.second;

    // Logs the unknown name itself, so the callers below just return false and one error line
    // results.
    auto byName = [&](const std::string& name, int64_t& value) {
        if (auto v = info->ValueOf(name)) {
            value = *v;
            return true;
        }
        Error(field, "has no member '" + name + "' in " + enumName);
        return false;
    };

    if (node.is_string()) {
        const std::string text = node.get<std::string>();
        // A single name goes to the lookup as written; blanks are trimmed only when a flags text
        // is split at commas.
        if (!info->isFlags || text.find(',') == std::string::npos) return byName(text, out);
        // "A, B" for flags.
        int64_t combined = 0;
        size_t start = 0;
        // The test includes the end of the text so that a trailing comma yields one last empty
        // part, which is looked up like any other name. For "A, B" the parts start at 0 and 2, and
        // the next start, 5, is past the length of 4 and ends the loop.
        while (start <= text.size()) {
            size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            std::string part = text.substr(start, comma - start);
            const size_t first = part.find_first_not_of(" \t");
            const size_t last = part.find_last_not_of(" \t");
            // A part made only of blanks has no first character to cut from, so it becomes an
            // empty name.
            part = first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
            int64_t v = 0;
            if (!byName(part, v)) return false;
            // Parts are joined by bits: members of value 1 and 4 give 5, and naming one twice
            // changes nothing.
            combined |= v;
            start = comma + 1;
        }
        out = combined;
        return true;
    }
    if (node.is_number()) {
        bool outOfRange = false;
        int64_t value = 0;
        if (!IntegralValue(node, value, outOfRange)) {
            Error(field, "should be a member name of " + enumName);
            return false;
        }
        // Flags accept a number whose bits all belong to members: with members 1, 2 and 4 the mask
        // is 7, so 5 passes, 8 is refused, and 0 passes even without a member for it. Other
        // enumerations need a member of exactly that value.
        const bool valid = info->isFlags ? (value & ~allBits) == 0 : info->NameOf(value) != nullptr;
        if (!valid) {
            Error(field, "has no member of value " + std::to_string(value) + " in " + enumName);
            return false;
        }
        out = value;
        return true;
    }
    // Each element is one member name and is not split at commas. An empty list gives 0, meaning
    // no flags set.
    if (info->isFlags && node.is_array()) {
        int64_t combined = 0;
        for (const auto& element : node) {
            if (!element.is_string()) {
                Error(field, "should be a list of member names of " + enumName);
                return false;
            }
            int64_t v = 0;
            if (!byName(element.get<std::string>(), v)) return false;
            combined |= v;
        }
        out = combined;
        return true;
    }
    Error(field, info->isFlags ? "should be a member name, a list of member names or a number of " + enumName
                               : "should be a member name of " + enumName);
    return false;
}

} // namespace engine
