#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/render/DrawBatch.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace gputest {

// A test world drawing into a small offscreen target of the headless GL
// context, the screen set to the target's size. Where no headless context
// can be made the test is skipped with the reason.
class HeadlessTarget : public ::testing::Test {
protected:
    engine::testing::World world;
    std::shared_ptr<engine::RenderSurface> surface;

    void Open(int width, int height) {
        std::string error;
        surface = engine::RenderSurface::CreateHeadless(width, height, &error);
        if (!surface) GTEST_SKIP() << "no headless OpenGL ES context on this machine: " << error;
        engine::Screen::SetResolution(width, height);
        engine::RenderSurface::Attach(surface);
    }

    // The last drawn frame, rows bottom up.
    std::vector<engine::Color32> Frame() const {
        std::vector<engine::Color32> pixels;
        engine::ScreenCapture::ReadScreen(0, 0, surface->width(), surface->height(), pixels);
        return pixels;
    }
    engine::Color32 Pixel(int x, int y) const {
        std::vector<engine::Color32> pixels;
        engine::ScreenCapture::ReadScreen(x, y, 1, 1, pixels);
        return pixels.at(0);
    }
    // Pixels of the last frame that are not black.
    int LitPixels() const {
        int lit = 0;
        for (const engine::Color32& p : Frame()) lit += (p.r | p.g | p.b) != 0 ? 1 : 0;
        return lit;
    }

    // An overlay canvas at scale 1: its world space is screen pixels.
    static engine::GameObject* OverlayCanvas(int sortingOrder = 0) {
        engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
        go->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
        return go;
    }
    // A UI object covering pixels [x, x + w) x [y, y + h) of its canvas.
    static engine::GameObject* Box(engine::GameObject* parent, float x, float y, float w, float h) {
        engine::GameObject* go = engine::GameObject::CreateUI("Box", parent->transform());
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        rect->SetAnchors(engine::Vector2(0, 0), engine::Vector2(0, 0));
        rect->SetPivot(engine::Vector2(0, 0));
        rect->SetAnchoredPosition(engine::Vector2(x, y));
        rect->SetSizeDelta(engine::Vector2(w, h));
        return go;
    }
};

inline void ExpectColor(engine::Color32 actual, int r, int g, int b, int tolerance = 1) {
    EXPECT_NEAR(actual.r, r, tolerance);
    EXPECT_NEAR(actual.g, g, tolerance);
    EXPECT_NEAR(actual.b, b, tolerance);
}

// Where a sprite covering a sprite mask and its surroundings shows, by its
// mask interaction.
struct MaskInteractionCase {
    engine::SpriteMaskInteraction interaction;
    bool insideLit, outsideLit;
};
inline constexpr MaskInteractionCase kMaskInteractionCases[] = {
    {engine::SpriteMaskInteraction::VisibleInsideMask, true, false},
    {engine::SpriteMaskInteraction::VisibleOutsideMask, false, true},
    {engine::SpriteMaskInteraction::None, true, true}};

} // namespace gputest
