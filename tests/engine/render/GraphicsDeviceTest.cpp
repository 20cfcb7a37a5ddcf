/*
 * Draws plain and textured quads through the graphics device into a small headless target and
 * checks the pixels read back. Each test calls Start, leaves if there is no device, draws with
 * Quad and then calls Finish, which ends the frame before anything is read. The target is cleared
 * once, in Start, so a later draw in the same test has to cover the pixels it checks. Expected
 * values are worked out by hand for coverage, blending, filtering, batching and texture uploads.
 */
#include "engine/render/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GpuTestSupport.h"

namespace {

using engine::BlendMode;
using engine::Color32;
using engine::DrawState;
using engine::GpuVertex;
using engine::GraphicsDevice;
using engine::PixelRect;
using gputest::ExpectColor;

// Draws straight through the device onto a target of the headless context,
// corners given in target pixels.
class GraphicsDeviceTest : public gputest::HeadlessTarget {
protected:
    // Stays null when the test is skipped or creation fails, so each test checks it before
    // drawing. As a member of the derived class it is destroyed before the surface member of the
    // base.
    std::unique_ptr<GraphicsDevice> device;

    // The skip in Open and the asserts here return only from their own function, not from the
    // test. That is why the surface is checked after Open, and why each test checks the device
    // after Start.
    void Start(int width, int height, Color32 clear) {
        Open(width, height);
        if (!surface) return;
        ASSERT_TRUE(surface->MakeCurrent());
        std::string error;
        device = GraphicsDevice::Create(&error);
        ASSERT_TRUE(device) << error;
        device->BeginTarget(surface->framebuffer(), width, height);
        device->Clear(PixelRect{0, 0, width, height}, &clear, true);
    }

    void Quad(float x0, float y0, float x1, float y1, Color32 color, DrawState state = {}, float u0 = 0.0f,
              float u1 = 1.0f) {
        const float w = static_cast<float>(surface->width()), h = static_cast<float>(surface->height());
        // Maps target pixels to clip space, where each axis runs from -1 to 1. On a target 16
        // wide, x = 2 becomes 2 / 16 * 2 - 1 = -0.75 and x = 16 becomes 1. Y = 0 becomes -1, the
        // bottom edge, which matches the bottom-up rows that Frame returns.
        auto at = [&](float x, float y, float u, float v) {
            GpuVertex g;
            g.x = x / w * 2.0f - 1.0f;
            g.y = y / h * 2.0f - 1.0f;
            g.u = u;
            g.v = v;
            g.color = color;
            return g;
        };
        // The corners run bottom left, top left, top right, bottom right. The two triangles share
        // the diagonal between corners 0 and 2, so a rule that filled shared edges twice would
        // show inside a single translucent quad too.
        const GpuVertex vertices[4] = {at(x0, y0, u0, 0), at(x0, y1, u0, 1), at(x1, y1, u1, 1), at(x1, y0, u1, 0)};
        const std::uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
        device->Draw(state, vertices, indices);
    }

    // The frame has to end before the read, since draws may still be queued until then.
    std::vector<Color32> Finish() {
        device->EndFrame();
        return Frame();
    }
};

TEST_F(GraphicsDeviceTest, QuadCoversExactlyThePixelsWhoseCentresItContains) {
    Start(16, 16, Color32(0, 0, 0, 255));
    if (!device) return;
    Quad(2, 3, 12, 13, Color32(255, 255, 255, 255));
    const std::vector<Color32> frame = Finish();
    int covered = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The centre of pixel x lies at x + 0.5. The span from 2 to 12 therefore holds the
            // centres 2.5 to 11.5, columns 2 to 11, and the span from 3 to 13 holds rows 3 to 12:
            // 10 x 10 = 100 pixels.
            const bool inside = x >= 2 && x <= 11 && y >= 3 && y <= 12;
            const Color32 p = frame[static_cast<std::size_t>(y * 16 + x)];
            EXPECT_EQ(p.r, inside ? 255 : 0) << x << "," << y;
            covered += p.r ? 1 : 0;
        }
    EXPECT_EQ(covered, 100);
}

TEST_F(GraphicsDeviceTest, QuadsSharingAnEdgeNeitherOverlapNorLeaveAGap) {
    Start(16, 16, Color32(0, 0, 0, 255));
    if (!device) return;
    // Half-transparent white makes both faults visible. One layer over black gives 128, a column
    // drawn twice would give about 192, and a gap would stay 0.
    Quad(2, 2, 8, 10, Color32(255, 255, 255, 128));
    Quad(8, 2, 14, 10, Color32(255, 255, 255, 128));
    const std::vector<Color32> frame = Finish();
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 14; ++x) EXPECT_EQ(frame[static_cast<std::size_t>(y * 16 + x)].r, 128) << x << "," << y;
}

TEST_F(GraphicsDeviceTest, AnEdgeOnAPixelCentreCoversItOnTheLeftOnly) {
    Start(16, 4, Color32(0, 0, 0, 255));
    if (!device) return;
    Quad(2.5f, 0, 6.5f, 4, Color32(255, 255, 255, 255));
    Finish();
    EXPECT_EQ(Pixel(2, 1).r, 255);  // left edge through its centre
    EXPECT_EQ(Pixel(6, 1).r, 0);    // right edge through its centre
    EXPECT_EQ(Pixel(5, 1).r, 255);
}

TEST_F(GraphicsDeviceTest, BlendModesCombineEightBitValues) {
    struct Case {
        BlendMode blend;
        Color32 under, source;
        int r, g, b;
    };
    // Alpha: red 255 * 128 / 255 = 128, with 127 of the blue left. Additive: 200 + 100 is held at
    // 255. Multiply: 200 * 128 / 255 is about 100. Premultiplied: the source's 128 is added as it
    // is, and only the colour underneath is scaled by the remaining 127 / 255.
    const Case cases[] = {
        {BlendMode::Alpha, Color32(0, 0, 255, 255), Color32(255, 0, 0, 128), 128, 0, 127},
        {BlendMode::Additive, Color32(200, 100, 0, 255), Color32(100, 100, 100, 255), 255, 200, 100},
        {BlendMode::Multiply, Color32(200, 100, 50, 255), Color32(128, 255, 0, 255), 100, 100, 0},
        {BlendMode::Premultiplied, Color32(0, 0, 255, 255), Color32(128, 0, 0, 128), 128, 0, 127},
    };
    Start(4, 4, Color32(0, 0, 0, 255));
    if (!device) return;
    for (const Case& c : cases) {
        // Repaints the whole target with the colour underneath, so no result of the case before
        // reaches this one.
        DrawState opaque;
        opaque.opaque = true;
        Quad(0, 0, 4, 4, c.under, opaque);
        DrawState state;
        state.blend = c.blend;
        Quad(0, 0, 4, 4, c.source, state);
        Finish();
        SCOPED_TRACE(static_cast<int>(c.blend));
        ExpectColor(Pixel(1, 1), c.r, c.g, c.b);
    }
}

TEST_F(GraphicsDeviceTest, TexturesSampleByTheirFilterMode) {
    Start(4, 1, Color32(0, 0, 0, 255));
    if (!device) return;
    auto texture = engine::Texture2D::Create(2, 1, engine::TextureFormat::RGBA32, false);
    texture->SetPixels32({Color32(0, 0, 0, 255), Color32(255, 255, 255, 255)});
    // Repeating instead would mix the opposite texel into the two outer pixels, and they would no
    // longer be pure black and white.
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->Apply();

    struct Case {
        engine::FilterMode filter;
        int expected[4];
    };
    // The pixel centres sample at u = 1/8, 3/8, 5/8 and 7/8, and the texel centres lie at 1/4 and
    // 3/4. Bilinear at 3/8 is a quarter of the way from black to white, 64, and at 5/8 three
    // quarters, 191. Point takes the nearer texel.
    const Case cases[] = {{engine::FilterMode::Bilinear, {0, 64, 191, 255}}, {engine::FilterMode::Point, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        // Set after Apply and on the same texture, so the second case also shows that a new filter
        // mode takes effect without applying the pixels again.
        texture->filterMode = c.filter;
        DrawState state;
        state.texture = device->TextureFor(texture);
        Quad(0, 0, 4, 1, Color32(255, 255, 255, 255), state);
        const std::vector<Color32> frame = Finish();
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(frame[static_cast<std::size_t>(x)].r, c.expected[x], 1) << x;
    }
}

TEST_F(GraphicsDeviceTest, MipmapsTakeOverBelowHalfSize) {
    Start(8, 8, Color32(0, 0, 0, 255));
    if (!device) return;
    auto checker = engine::Texture2D::Create(8, 8, engine::TextureFormat::RGBA32, true);
    std::vector<Color32> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels.push_back((x + y) % 2 ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 255));
    checker->SetPixels32(pixels);
    checker->Apply();
    DrawState state;
    state.texture = device->TextureFor(checker);

    Quad(0, 0, 8, 8, Color32(255, 255, 255, 255), state);  // full size: the texels themselves
    std::vector<Color32> frame = Finish();
    EXPECT_EQ(frame[0].r, 0);
    EXPECT_EQ(frame[1].r, 255);

    // Eight texels over three pixels is about 2.7 texels a pixel. Each 2 x 2 block of the checker
    // holds two black and two white texels, so every smaller level is an even 128 and the result
    // does not depend on which of them is sampled.
    Quad(0, 0, 3, 3, Color32(255, 255, 255, 255), state);  // below half: the averaged level
    frame = Finish();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_NEAR(frame[static_cast<std::size_t>(y * 8 + x)].r, 128, 1) << x << "," << y;
}

TEST_F(GraphicsDeviceTest, ConsecutiveDrawsOfOneStateShareADrawCall) {
    Start(8, 8, Color32(0, 0, 0, 255));
    if (!device) return;
    for (int i = 0; i < 5; ++i) Quad(static_cast<float>(i), 0, static_cast<float>(i + 1), 1, Color32(255, 0, 0, 255));
    DrawState additive;
    additive.blend = BlendMode::Additive;
    Quad(0, 2, 1, 3, Color32(0, 255, 0, 255), additive);
    Finish();
    // The five red quads make one call and the change of blend mode starts the second. The pixel
    // checks below show that the last quad of the shared call and the additive one were both
    // drawn.
    EXPECT_EQ(device->drawCalls(), 2);
    EXPECT_EQ(Pixel(4, 0).r, 255);
    EXPECT_EQ(Pixel(0, 2).g, 255);
}

TEST_F(GraphicsDeviceTest, TextureIsUploadedAgainWhenItsPixelsChange) {
    Start(2, 2, Color32(0, 0, 0, 255));
    if (!device) return;
    auto texture = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, false);
    texture->SetPixels32({Color32(255, 0, 0, 255)});
    texture->Apply();
    DrawState state;
    state.texture = device->TextureFor(texture);
    Quad(0, 0, 2, 2, Color32(255, 255, 255, 255), state);
    Finish();
    EXPECT_EQ(Pixel(0, 0).r, 255);

    texture->SetPixels32({Color32(0, 0, 255, 255)});
    Quad(0, 0, 2, 2, Color32(255, 255, 255, 255), state);
    Finish();
    EXPECT_EQ(Pixel(0, 0).b, 0) << "not applied yet: the uploaded pixels stay";
    texture->Apply();
    state.texture = device->TextureFor(texture);
    Quad(0, 0, 2, 2, Color32(255, 255, 255, 255), state);
    Finish();
    EXPECT_EQ(Pixel(0, 0).b, 255);

    // Changed between two draws of one frame: the draw queued before keeps
    // the pixels it was given, the one after gets the new ones.
    Quad(0, 0, 1, 2, Color32(255, 255, 255, 255), state);
    texture->SetPixels32({Color32(255, 0, 0, 255)});
    texture->Apply();
    state.texture = device->TextureFor(texture);
    Quad(1, 0, 2, 2, Color32(255, 255, 255, 255), state);
    Finish();
    // Had the second upload replaced the pixels under the queued quad, the left half would be red
    // as well.
    ExpectColor(Pixel(0, 0), 0, 0, 255);
    ExpectColor(Pixel(1, 0), 255, 0, 0);
}

} // namespace
