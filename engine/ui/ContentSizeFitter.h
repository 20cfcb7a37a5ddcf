#pragma once

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sizes its own rect to its layout sizes (minimum or preferred) along each
// axis it is asked to fit; Unconstrained leaves that axis alone.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
    ENGINE_OBJECT(ContentSizeFitter, UIBehaviour, "engine", 0)

public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other) = default;

    FitMode horizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnRectTransformDimensionsChange() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace engine
