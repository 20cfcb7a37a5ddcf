#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// Sets the scale factor of the root canvas on its object from the screen:
// a constant factor, a factor that fits a reference resolution to the
// screen, or one that keeps physical sizes from the screen's dpi. It
// re-applies whenever a setting changes and once per UI update (the screen
// may have changed). A world-space canvas gets dynamicPixelsPerUnit.
class CanvasScaler : public UIBehaviour {
    ENGINE_OBJECT(CanvasScaler, UIBehaviour, "engine", 0)

public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);
    // The factor of ConstantPixelSize.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float value);
    // ScaleWithScreenSize settings. A reference side of 0 or less is refused.
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height, values between blend logarithmically.
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    // ConstantPhysicalSize settings.
    Unit physicalUnit() const { return _physicalUnit; }
    void SetPhysicalUnit(Unit unit);
    float fallbackScreenDPI() const { return _fallbackScreenDPI; }
    void SetFallbackScreenDPI(float dpi);
    float defaultSpriteDPI() const { return _defaultSpriteDPI; }
    void SetDefaultSpriteDPI(float dpi);
    // World-space canvases.
    float dynamicPixelsPerUnit() const { return _dynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float value);

    // The factor the current settings give for a screen size.
    float ComputeScaleFactor(Vector2 screenSize, float screenDpi) const;
    // Applies the settings to the canvas now.
    void Handle();
    // Every enabled scaler applies its settings (part of the UI update).
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Canvas* canvas() const;

    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    float _referencePixelsPerUnit = 100.0f;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    Unit _physicalUnit = Unit::Points;
    float _fallbackScreenDPI = 96.0f;
    float _defaultSpriteDPI = 96.0f;
    float _dynamicPixelsPerUnit = 1.0f;
};

} // namespace engine
