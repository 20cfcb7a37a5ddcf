#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A shader name and its property values: colours, floats, vectors and
// textures by property name, each texture with its offset and scale. The
// main colour is "_Color" and the main texture "_MainTex". Materials are
// shared through std::shared_ptr; `Material(other)` (or Clone) makes an
// independent copy, as a graphic's own instance.
class Material {
public:
    static constexpr const char* MainTexture = "_MainTex";
    static constexpr const char* MainColor = "_Color";

    Material() = default;
    explicit Material(std::string shaderName);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(std::string shaderName = "UI/Default");
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    // The shared material of UI graphics that set none. Reset between runs.
    static std::shared_ptr<Material> DefaultUI();

    std::string name;
    std::string shaderName = "UI/Default";
    int renderQueue = 3000;

    // Main colour and texture.
    Color color() const { return GetColor(MainColor); }
    void SetColor(Color value) { SetColor(MainColor, value); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(MainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTexture, std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexture); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(MainTexture, offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(MainTexture); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale(MainTexture, scale); }

    // Properties by name. A colour never set reads white; a float or vector 0;
    // a texture null, its offset (0, 0) and scale (1, 1).
    bool HasProperty(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);

    // Keywords switch shader variants.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Copies every property of another material (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);

private:
    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, TextureSlot, std::less<>> _textures;
    std::map<std::string, bool, std::less<>> _keywords;
};

} // namespace engine
