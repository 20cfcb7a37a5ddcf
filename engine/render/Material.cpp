/*
 * Stores a material's values in maps keyed by property name and holds the one default UI material.
 * Getters return a fallback for an unknown name without adding an entry, so reading never changes
 * what HasProperty reports. A texture, its offset and its scale share one slot per name, and
 * setting any one of them creates the slot with defaults for the other two.
 */
#include "engine/render/Material.h"

#include "engine/base/RuntimeReset.h"

namespace engine {

namespace {

// Returned by reference, so DefaultUI and the reset callback below work on the same pointer.
std::shared_ptr<Material>& DefaultSlot() {
    static std::shared_ptr<Material> material;
    return material;
}

// The callback drops only this reference: whoever still holds the old default keeps it alive, and
// the next DefaultUI call makes a new one.
const RuntimeResetRegistrar kReset{[] { DefaultSlot().reset(); }};

} // namespace

Material::Material(std::string shaderName) : shaderName(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Create(std::string shaderName) {
    return std::make_shared<Material>(std::move(shaderName));
}

// Callers share one object, so a change made through it shows everywhere it is used; Clone it
// first for a private variant.
std::shared_ptr<Material> Material::DefaultUI() {
    std::shared_ptr<Material>& slot = DefaultSlot();
    if (!slot) {
        slot = std::make_shared<Material>("UI/Default");
        slot->name = "Default UI Material";
    }
    return slot;
}

// Also true for a texture name that has only an offset or scale, or a null texture. Keywords are
// not looked at.
bool Material::HasProperty(std::string_view property) const {
    return _colors.count(property) || _floats.count(property) || _vectors.count(property) ||
           _textures.count(property);
}

Color Material::GetColor(std::string_view property) const {
    auto it = _colors.find(property);
    return it == _colors.end() ? Color::white : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
    auto it = _colors.find(property);
    if (it == _colors.end()) _colors.emplace(std::string(property), value);
    else it->second = value;
}

float Material::GetFloat(std::string_view property) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? 0.0f : it->second;
}

// Integers live here too: SetInt(7) stores 7.0f and GetInt casts it back. A float holds every
// integer exactly only up to 16777216.
void Material::SetFloat(std::string_view property, float value) {
    auto it = _floats.find(property);
    if (it == _floats.end()) _floats.emplace(std::string(property), value);
    else it->second = value;
}

Vector4 Material::GetVector(std::string_view property) const {
    auto it = _vectors.find(property);
    return it == _vectors.end() ? Vector4::zero : it->second;
}

void Material::SetVector(std::string_view property, Vector4 value) {
    auto it = _vectors.find(property);
    if (it == _vectors.end()) _vectors.emplace(std::string(property), value);
    else it->second = value;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
    auto it = _textures.find(property);
    return it == _textures.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    auto it = _textures.find(property);
    // After this, `it` points at the slot whether it was found or just made, so one assignment
    // serves both cases.
    if (it == _textures.end()) it = _textures.emplace(std::string(property), TextureSlot{}).first;
    it->second.texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto it = _textures.find(property);
    return it == _textures.end() ? Vector2::zero : it->second.offset;
}

// May come before SetTexture: the slot keeps the offset, and a texture set later leaves it as it
// is.
void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    auto it = _textures.find(property);
    if (it == _textures.end()) it = _textures.emplace(std::string(property), TextureSlot{}).first;
    it->second.offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    auto it = _textures.find(property);
    return it == _textures.end() ? Vector2::one : it->second.scale;
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    auto it = _textures.find(property);
    if (it == _textures.end()) it = _textures.emplace(std::string(property), TextureSlot{}).first;
    it->second.scale = scale;
}

// The stored value is always true; a keyword's presence in the map is what counts, which is why
// disabling erases the entry.
void Material::EnableKeyword(std::string_view keyword) { _keywords[std::string(keyword)] = true; }

void Material::DisableKeyword(std::string_view keyword) {
    auto it = _keywords.find(keyword);
    if (it != _keywords.end()) _keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return _keywords.count(keyword) > 0; }

// Each map is replaced, not merged, so a property only this material had is gone afterwards. The
// name stays as well, and the textures are shared with `other`, not duplicated.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    _colors = other._colors;
    _floats = other._floats;
    _vectors = other._vectors;
    _textures = other._textures;
    _keywords = other._keywords;
    renderQueue = other.renderQueue;
}

} // namespace engine
