/*
 * Sets a root canvas's scale factor and reference pixels per unit from the screen's size or dpi,
 * according to the chosen scale mode. Setters store an accepted value and run Handle, which gets
 * the factor from ComputeScaleFactor and pushes both numbers to the canvas. Enabled scalers sit in
 * a shared list so that UpdateAll can rerun Handle on them; disabling one takes it off the list
 * and puts a root canvas back to fixed values.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

std::vector<Ref<CanvasScaler>>& Scalers() {
    static std::vector<Ref<CanvasScaler>> scalers;
    return scalers;
}

const RuntimeResetRegistrar kReset{[] { Scalers().clear(); }};

// NaN fails the first comparison, so the second test is there for infinity.
bool PositiveFinite(float v) { return v > 0.0f && std::isfinite(v); }

// Dots per physical unit.
float UnitDpi(CanvasScaler::Unit unit) {
    switch (unit) {
    case CanvasScaler::Unit::Centimeters: return 2.54f;
    case CanvasScaler::Unit::Millimeters: return 25.4f;
    case CanvasScaler::Unit::Inches: return 1.0f;
    case CanvasScaler::Unit::Points: return 72.0f;
    case CanvasScaler::Unit::Picas: return 6.0f;
    }
    return 72.0f;
}

} // namespace

Canvas* CanvasScaler::canvas() const { return GetComponent<Canvas>(); }

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    _uiScaleMode = mode;
    Handle();
}

void CanvasScaler::SetReferencePixelsPerUnit(float value) {
    _referencePixelsPerUnit = value;
    Handle();
}

void CanvasScaler::SetScaleFactor(float value) {
    if (!PositiveFinite(value)) {
        Console::LogError("Canvas scaler scale factor must be a positive number.", this);
        return;
    }
    _scaleFactor = value;
    Handle();
}

void CanvasScaler::SetReferenceResolution(Vector2 value) {
    if (!PositiveFinite(value.x) || !PositiveFinite(value.y)) {
        Console::LogError("Canvas scaler reference resolution must have positive sides.", this);
        return;
    }
    _referenceResolution = value;
    Handle();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _screenMatchMode = mode;
    Handle();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    _matchWidthOrHeight = Mathf::Clamp01(value);
    Handle();
}

void CanvasScaler::SetPhysicalUnit(Unit unit) {
    _physicalUnit = unit;
    Handle();
}

void CanvasScaler::SetFallbackScreenDPI(float dpi) {
    _fallbackScreenDPI = dpi;
    Handle();
}

void CanvasScaler::SetDefaultSpriteDPI(float dpi) {
    _defaultSpriteDPI = dpi;
    Handle();
}

void CanvasScaler::SetDynamicPixelsPerUnit(float value) {
    _dynamicPixelsPerUnit = value;
    Handle();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize, float screenDpi) const {
    switch (_uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        return _scaleFactor;
    case ScaleMode::ScaleWithScreenSize: {
        // With a reference of 800x600 on a 1600x600 screen the ratios are 2 and 1: Expand gives 1,
        // so the whole reference area still fits, Shrink gives 2, and a match of 0.5 gives about
        // 1.41.
        const float ratioX = screenSize.x / _referenceResolution.x;
        const float ratioY = screenSize.y / _referenceResolution.y;
        switch (_screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space: equal steps of the slider change the
            // factor by equal ratios, so 0.5 between 2x and 0.5x gives 1x.
            const float logWidth = std::log2(ratioX);
            const float logHeight = std::log2(ratioY);
            return std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, _matchWidthOrHeight));
        }
        case ScreenMatchMode::Expand:
            return Mathf::Min(ratioX, ratioY);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(ratioX, ratioY);
        }
        return 1.0f;
    }
    case ScaleMode::ConstantPhysicalSize: {
        const float dpi = screenDpi > 0.0f ? screenDpi : _fallbackScreenDPI;
        // UnitDpi counts units per inch, so the quotient is pixels per unit: 96 dpi with Points
        // gives 96 / 72, about 1.33.
        return dpi / UnitDpi(_physicalUnit);
    }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    // A value set while the scaler is inactive is only stored; OnEnable calls Handle again and
    // applies it then.
    if (!isActiveAndEnabled()) return;
    Canvas* c = canvas();
    if (!c || !c->isRootCanvas()) return;
    // In world space the screen has no say in the size, so the canvas's scale factor is left
    // untouched.
    if (c->renderMode() == RenderMode::WorldSpace) {
        c->SetReferencePixelsPerUnit(_referencePixelsPerUnit);
        return;
    }
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float factor = ComputeScaleFactor(screen, Screen::dpi());
    // A screen side of zero or a fallback dpi of zero can make the factor 0 or NaN; the canvas
    // then keeps the factor it had.
    if (PositiveFinite(factor)) c->SetScaleFactor(factor);
    // Physical sizing measures sprites in the unit too.
    float pixelsPerUnit = _referencePixelsPerUnit;
    // With 100 reference pixels per unit, Points and a sprite dpi of 96, this gives 100 * 72 / 96
    // = 75. The test on the sprite dpi also rules out dividing by zero.
    if (_uiScaleMode == ScaleMode::ConstantPhysicalSize && _defaultSpriteDPI > 0.0f)
        pixelsPerUnit = _referencePixelsPerUnit * UnitDpi(_physicalUnit) / _defaultSpriteDPI;
    c->SetReferencePixelsPerUnit(pixelsPerUnit);
}

void CanvasScaler::UpdateAll() {
    auto& scalers = Scalers();
    const size_t count = scalers.size();
    for (size_t i = 0; i < count && i < scalers.size(); ++i)
        if (CanvasScaler* s = scalers[i].Get()) s->Handle();
}

void CanvasScaler::OnEnable() {
    UIBehaviour::OnEnable();
    auto& scalers = Scalers();
    bool known = false;
    for (const Ref<CanvasScaler>& r : scalers) known = known || r.Get() == this;
    if (!known) scalers.emplace_back(this);
    Handle();
}

void CanvasScaler::OnDisable() {
    // Refs that no longer resolve are swept out along with this scaler.
    std::erase_if(Scalers(), [&](const Ref<CanvasScaler>& r) { return !r || r.Get() == this; });
    if (Canvas* c = canvas(); c && c->isRootCanvas()) {
        c->SetScaleFactor(1.0f);
        c->SetReferencePixelsPerUnit(100.0f);
    }
    UIBehaviour::OnDisable();
}

} // namespace engine
