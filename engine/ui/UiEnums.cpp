// The UI's enumerations, registered by name so that configuration files and
// logs can name their members.

#include "engine/core/EnumRegistry.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

using engine::CanvasScaler;
using engine::ContentSizeFitter;
using engine::GridLayoutGroup;
using engine::Image;
using engine::RectTransform;

// Each entry pairs a text name with the enumerator itself, so reordering the enum's declaration
// does not break the pairing. Renaming a text name here would break files that already use it.
ENGINE_ENUM(engine::RenderMode, "RenderMode", "engine",
            {{"ScreenSpaceOverlay", engine::RenderMode::ScreenSpaceOverlay},
             {"ScreenSpaceCamera", engine::RenderMode::ScreenSpaceCamera},
             {"WorldSpace", engine::RenderMode::WorldSpace}});

// A nested enum is registered with its class name and a dot, not the C++ double colon.
// Configuration text must use that form to name the type.
ENGINE_ENUM(CanvasScaler::ScaleMode, "CanvasScaler.ScaleMode", "engine",
            {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
             {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
             {"ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize}});
// ui::Canvas selects MatchWidthOrHeight, the mode that uses the scaler's match value. Expand and
// Shrink do not take a blend between width and height.
ENGINE_ENUM(CanvasScaler::ScreenMatchMode, "CanvasScaler.ScreenMatchMode", "engine",
            {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
             {"Expand", CanvasScaler::ScreenMatchMode::Expand},
             {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
// These are physical units, which matter to the ConstantPhysicalSize scale mode and not to the
// other two.
ENGINE_ENUM(CanvasScaler::Unit, "CanvasScaler.Unit", "engine",
            {{"Centimeters", CanvasScaler::Unit::Centimeters},
             {"Millimeters", CanvasScaler::Unit::Millimeters},
             {"Inches", CanvasScaler::Unit::Inches},
             {"Points", CanvasScaler::Unit::Points},
             {"Picas", CanvasScaler::Unit::Picas}});

// GridLayoutGroup below has an Axis with the same two member names. The class prefix in the
// registered name keeps the two types apart.
ENGINE_ENUM(RectTransform::Axis, "RectTransform.Axis", "engine",
            {{"Horizontal", RectTransform::Axis::Horizontal}, {"Vertical", RectTransform::Axis::Vertical}});
// The member names are plain words that other enums may share, so a name has to be read together
// with its enum type.
ENGINE_ENUM(RectTransform::Edge, "RectTransform.Edge", "engine",
            {{"Left", RectTransform::Edge::Left},
             {"Right", RectTransform::Edge::Right},
             {"Top", RectTransform::Edge::Top},
             {"Bottom", RectTransform::Edge::Bottom}});

// The class prefix is needed most here, since Type alone would say nothing about what it belongs
// to.
ENGINE_ENUM(Image::Type, "Image.Type", "engine",
            {{"Simple", Image::Type::Simple},
             {"Sliced", Image::Type::Sliced},
             {"Tiled", Image::Type::Tiled},
             {"Filled", Image::Type::Filled}});
// Applies to images of type Filled. Horizontal and Vertical also name axis members elsewhere, but
// here they are different values of a different type.
ENGINE_ENUM(Image::FillMethod, "Image.FillMethod", "engine",
            {{"Horizontal", Image::FillMethod::Horizontal},
             {"Vertical", Image::FillMethod::Vertical},
             {"Radial90", Image::FillMethod::Radial90},
             {"Radial180", Image::FillMethod::Radial180},
             {"Radial360", Image::FillMethod::Radial360}});

// A fitter holds one such mode for the width and one for the height, so the same names serve both
// directions.
ENGINE_ENUM(ContentSizeFitter::FitMode, "ContentSizeFitter.FitMode", "engine",
            {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
             {"MinSize", ContentSizeFitter::FitMode::MinSize},
             {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});

// Corner names put the vertical part first, as TextAnchor does, so UpperLeft is valid and
// LeftUpper is not.
ENGINE_ENUM(GridLayoutGroup::Corner, "GridLayoutGroup.Corner", "engine",
            {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
             {"UpperRight", GridLayoutGroup::Corner::UpperRight},
             {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
             {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
// Registered apart from RectTransform.Axis although the names match: the two are distinct C++
// types, and a value of one cannot stand for the other.
ENGINE_ENUM(GridLayoutGroup::Axis, "GridLayoutGroup.Axis", "engine",
            {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
// The two fixed modes work with the grid's constraint count, while Flexible leaves that count
// unused.
ENGINE_ENUM(GridLayoutGroup::Constraint, "GridLayoutGroup.Constraint", "engine",
            {{"Flexible", GridLayoutGroup::Constraint::Flexible},
             {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
             {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});

// Nine names, listed by row from upper to lower and from left to right within a row. The legacy
// text helper ui::Text uses MiddleCenter; ui::Label takes its alignment from another enum,
// TextAlignment.
ENGINE_ENUM(engine::TextAnchor, "TextAnchor", "engine",
            {{"UpperLeft", engine::TextAnchor::UpperLeft},
             {"UpperCenter", engine::TextAnchor::UpperCenter},
             {"UpperRight", engine::TextAnchor::UpperRight},
             {"MiddleLeft", engine::TextAnchor::MiddleLeft},
             {"MiddleCenter", engine::TextAnchor::MiddleCenter},
             {"MiddleRight", engine::TextAnchor::MiddleRight},
             {"LowerLeft", engine::TextAnchor::LowerLeft},
             {"LowerCenter", engine::TextAnchor::LowerCenter},
             {"LowerRight", engine::TextAnchor::LowerRight}});
// Bold and italic together have a name of their own, BoldAndItalic, so one name is enough for any
// of the four styles.
ENGINE_ENUM(engine::FontStyle, "FontStyle", "engine",
            {{"Normal", engine::FontStyle::Normal},
             {"Bold", engine::FontStyle::Bold},
             {"Italic", engine::FontStyle::Italic},
             {"BoldAndItalic", engine::FontStyle::BoldAndItalic}});
// Overflow is a member here and in VerticalWrapMode, so the name alone does not tell which
// direction is meant.
ENGINE_ENUM(engine::HorizontalWrapMode, "HorizontalWrapMode", "engine",
            {{"Wrap", engine::HorizontalWrapMode::Wrap}, {"Overflow", engine::HorizontalWrapMode::Overflow}});
// The counterpart of Wrap is Truncate here: lines that do not fit the height are cut, not moved
// elsewhere.
ENGINE_ENUM(engine::VerticalWrapMode, "VerticalWrapMode", "engine",
            {{"Truncate", engine::VerticalWrapMode::Truncate}, {"Overflow", engine::VerticalWrapMode::Overflow}});
