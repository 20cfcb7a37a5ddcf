/*
 * Checks the meshes that UI graphics build and the raycasts they answer. The fixture puts an image
 * of known size under a canvas, and a test changes a setting, rebuilds and then measures vertices,
 * extents or covered area. A rebuild happens either in the next World step, for graphics marked
 * dirty, or at once through ForceRebuild. Two tests run tables of changes in which each row starts
 * from the state the previous one left, so their rows cannot be reordered. Small geometry helpers
 * make most checks independent of how the triangles are laid out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::UIMesh;
using engine::Vector2;
using engine::Vector3;

// Moves every vertex up by 10 and records how many stream vertices it saw.
class LiftEffect : public engine::BaseMeshEffect {
    ENGINE_OBJECT(LiftEffect, engine::BaseMeshEffect, "Test", 0)

public:
    // Stays 0 until the first rebuild calls ModifyMesh, which tells a test whether the effect ran
    // at all.
    int seenStream = 0;
    void ModifyMesh(engine::VertexHelper& vh) override {
        std::vector<engine::UIVertex> stream;
        // The stream holds three vertices per triangle with none shared, so a quad of 4 vertices
        // and 6 indices arrives as 6 vertices.
        vh.GetUIVertexStream(stream);
        seenStream = static_cast<int>(stream.size());
        for (auto& v : stream) v.position.y += 10.0f;
        // The helper still holds the original mesh. Without the clear, the lifted triangles would
        // be added to it and the old ones drawn as well.
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
};

// The bounding box of a mesh in the graphic's local units.
struct Extent {
    float xMin, xMax, yMin, yMax;
};

Extent ExtentOf(const UIMesh& mesh) {
    // The limits start inverted so that the first vertex replaces all four. A mesh without
    // vertices keeps them, giving xMin above xMax, so check the vertex count first where a mesh
    // may be empty.
    Extent e{1e9f, -1e9f, 1e9f, -1e9f};
    for (const Vector3& v : mesh.vertices) {
        e.xMin = std::fmin(e.xMin, v.x);
        e.xMax = std::fmax(e.xMax, v.x);
        e.yMin = std::fmin(e.yMin, v.y);
        e.yMax = std::fmax(e.yMax, v.y);
    }
    return e;
}

// Area covered by the triangles (all drawn ones count, whatever their winding).
float AreaOf(const UIMesh& mesh) {
    float area = 0.0f;
    // Written as t + 2 < size because size is unsigned: size - 2 would wrap round on an empty
    // list. Incomplete trailing indices are skipped.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vector3 a = mesh.vertices[static_cast<size_t>(mesh.triangles[t])];
        const Vector3 b = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 1])];
        const Vector3 c = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 2])];
        // Half the absolute cross product of two edges. Overlapping triangles are counted twice,
        // so a sum equal to the rect's area also speaks against overlaps when the mesh stays
        // inside the rect.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class GraphicTest : public ::testing::Test {
protected:
    engine::testing::World world;
    // Filled by SetUp for each test and used as the parent of what the tests create.
    GameObject* canvasObject = nullptr;

    void SetUp() override {
        canvasObject = GameObject::CreateUI("Canvas");
        // The canvas has no scaler, so a local unit of the image is a screen pixel, on which the
        // raycast coordinates below depend.
        canvasObject->AddComponent<engine::Canvas>();
    }

    // A 200 x 100 image centred in the canvas.
    Image* MakeImage(const char* name = "Image") {
        GameObject* go = GameObject::CreateUI(name, canvasObject->transform());
        auto* rect = static_cast<RectTransform*>(go->transform());
        // The size is set before the Image is added, so the first mesh is already built for 200 x
        // 100.
        rect->SetSizeDelta(Vector2(200.0f, 100.0f));
        return go->AddComponent<Image>();
    }

    static std::shared_ptr<engine::Sprite> MakeSprite(engine::Vector4 border = engine::Vector4::zero) {
        auto texture = engine::Texture2D::Create(64, 64);
        // The sprite covers the whole 64 x 64 texture with its pivot in the middle, so u and v run
        // from 0 to 1 across it. The border defaults to none; the slicing test passes one.
        return engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 64), Vector2(0.5f, 0.5f), 100.0f, border);
    }
};

TEST_F(GraphicTest, MeshIsBuiltInTheFrameAfterAChange) {
    Image* image = MakeImage();
    // A new graphic starts out dirty; the step below both builds the mesh and clears the flag.
    EXPECT_TRUE(image->verticesDirty());
    world.Step();
    EXPECT_FALSE(image->verticesDirty());
    // A plain image is one quad: 4 shared corners and two triangles. Centred on the origin, it
    // reaches from -100 to 100 and from -50 to 50.
    ASSERT_EQ(image->mesh().vertexCount(), 4);
    EXPECT_EQ(image->mesh().triangles.size(), 6u);
    const Extent e = ExtentOf(image->mesh());
    EXPECT_FLOAT_EQ(e.xMin, -100.0f);
    EXPECT_FLOAT_EQ(e.yMax, 50.0f);

    // The version is compared instead of the mesh, since a needless rebuild would produce
    // identical vertices and go unnoticed.
    const int version = image->meshVersion();
    world.Step();
    EXPECT_EQ(image->meshVersion(), version) << "an unchanged graphic is not rebuilt";
    image->SetColor(engine::Color::red);
    world.Step();
    EXPECT_EQ(image->mesh().colors[0], engine::Color32(255, 0, 0, 255));
    // Resizing the rect rebuilds too.
    image->rectTransform()->SetSizeDelta(Vector2(50.0f, 50.0f));
    world.Step();
    // Half of the new width of 50, as the rect stays centred.
    EXPECT_FLOAT_EQ(ExtentOf(image->mesh()).xMax, 25.0f);
}

// A text's mesh is rebuilt in buffers it keeps: what an earlier, longer text
// left there (a second face, more lines, more quads) must not show through.
TEST_F(GraphicTest, TextRebuiltAfterALongerTextMatchesAFreshOne) {
    // Both texts get the same rect, because wrapping and placement depend on it and the vertices
    // are compared exactly.
    auto makeText = [&](const char* name, const char* words) {
        GameObject* go = GameObject::CreateUI(name, canvasObject->transform());
        static_cast<RectTransform*>(go->transform())->SetSizeDelta(Vector2(300.0f, 200.0f));
        auto* text = go->AddComponent<engine::Text>();
        text->SetText(words);
        return text;
    };
    // Bold, a line break and a colour tag make this text fill more than the short one needs.
    engine::Text* reused = makeText("Reused", "<b>Bold words</b> and plain ones\nthat wrap over lines <color=red>red</color>");
    world.Step();
    // Makes sure the long text really produced a mesh. If it had not, the buffers would hold
    // nothing to leave behind and the comparison would prove nothing.
    ASSERT_GT(reused->mesh().vertexCount(), 0);
    reused->SetText("x12");
    reused->SetColor(engine::Color::green);
    // The fresh text is built in the same step as the reused one, from the same words and colour,
    // so a difference can come only from what the reused one went through.
    engine::Text* fresh = makeText("Fresh", "x12");
    fresh->SetColor(engine::Color::green);
    world.Step();

    const UIMesh& a = reused->mesh();
    const UIMesh& b = fresh->mesh();
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.colors, b.colors);
    EXPECT_EQ(a.uvs, b.uvs);
    EXPECT_EQ(a.uvs1, b.uvs1);
    EXPECT_EQ(a.triangles, b.triangles);
    EXPECT_EQ(reused->textInfo().characterCount, 3);
    EXPECT_EQ(reused->textInfo().lineCount, fresh->textInfo().lineCount);
    // A leftover entry for the second face would show here even if it held no visible quads.
    EXPECT_EQ(reused->textInfo().meshInfo.size(), fresh->textInfo().meshInfo.size());
}

TEST_F(GraphicTest, HorizontalFillCoversItsShareOfTheRect) {
    Image* image = MakeImage();
    image->SetSprite(MakeSprite());
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.3f);
    // Builds the mesh on the spot, so these checks need no frame.
    image->ForceRebuild();
    Extent e = ExtentOf(image->mesh());
    // 0.3 * 200 = 60, measured from the left edge: the image runs from -100 to -40 and keeps its
    // full height.
    EXPECT_NEAR(e.xMax - e.xMin, 60.0f, 1e-3f);
    EXPECT_NEAR(e.xMin, -100.0f, 1e-3f);
    EXPECT_NEAR(e.yMax - e.yMin, 100.0f, 1e-3f);
    // The texture is cropped, not squeezed.
    EXPECT_NEAR(image->mesh().uvs[2].x, 0.3f, 1e-4f);

    image->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Right));
    image->ForceRebuild();
    e = ExtentOf(image->mesh());
    // From the right the same 60 units end at the other edge, so the left side lies at 100 - 60 =
    // 40.
    EXPECT_NEAR(e.xMin, 40.0f, 1e-3f);
    EXPECT_NEAR(e.xMax, 100.0f, 1e-3f);

    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(0.0f);
    image->ForceRebuild();
    // Nothing is filled, and the mesh is truly empty, without any quads of zero width.
    EXPECT_EQ(image->mesh().vertexCount(), 0);
}

struct RadialCase {
    const char* name;
    Image::FillMethod method;
    // A plain int, because its meaning depends on the fill method: each method has its own set of
    // origins.
    int origin;
    bool clockwise;
    float amount;
    float expectedShare;  // of the rect's area
    // The area alone cannot tell the right part from its mirror image. The point settles on which
    // side of the rect the fill lies.
    Vector2 insidePoint;  // a point that must be covered
};

// WithParamInterface is used because GraphicTest is already a Test; TestWithParam would bring in
// that base a second time.
class RadialFill : public GraphicTest, public ::testing::WithParamInterface<RadialCase> {};

bool Covers(const UIMesh& mesh, Vector2 p) {
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vector3 a = mesh.vertices[static_cast<size_t>(mesh.triangles[t])];
        const Vector3 b = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 1])];
        const Vector3 c = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 2])];
        // Twice the signed area of u, v and p: positive if p is to the left of the line from u to
        // v, negative to the right, zero on it.
        auto side = [&](Vector3 u, Vector3 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
        // Only mixed signs put the point outside. This accepts either winding, and a point on an
        // edge counts as covered.
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

// The rect is 200 x 100 around the origin.
TEST_P(RadialFill, CoversTheSweptShare) {
    const RadialCase& c = GetParam();
    Image* image = MakeImage();
    image->SetSprite(MakeSprite());
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    image->ForceRebuild();
    // The whole rect is 200 * 100 = 20000, so a share of 0.25 must cover 5000, give or take 1 for
    // rounding in the cut corners.
    EXPECT_NEAR(AreaOf(image->mesh()), 20000.0f * c.expectedShare, 1.0f);
    EXPECT_TRUE(Covers(image->mesh(), c.insidePoint));
}

// The second row turns the other way, so its half is the right one, and (50, 10) has to be in it.
// In the last row (-90, 40) lies close to the upper-left corner, which tells the expected half
// from the other one of equal area.
INSTANTIATE_TEST_SUITE_P(
    Methods, RadialFill,
    ::testing::Values(
        // From the bottom, clockwise: a quarter turn covers the lower-left quarter.
        RadialCase{"Radial360Quarter", Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-50, -25}},
        RadialCase{"Radial360HalfCounter", Image::FillMethod::Radial360, 0, false, 0.5f, 0.5f, {50, 10}},
        RadialCase{"Radial180Half", Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-60, 0}},
        RadialCase{"Radial90Half", Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {-90, 40}}),
    [](const ::testing::TestParamInfo<RadialCase>& info) { return std::string(info.param.name); });

TEST_F(GraphicTest, SlicedImageMakesNineQuadsWithFixedBorders) {
    Image* image = MakeImage();
    image->SetSprite(MakeSprite(engine::Vector4(16, 16, 16, 16)));
    image->SetType(Image::Type::Sliced);
    image->ForceRebuild();
    // Nine quads of 4 vertices each: neighbouring slices do not share corners. The indices come to
    // 9 * 6 = 54.
    ASSERT_EQ(image->mesh().vertexCount(), 36);
    EXPECT_EQ(image->mesh().triangles.size(), 54u);
    // Borders keep their size (16 sprite pixels = 16 units at 100 ppu on a 100 ppu canvas).
    std::vector<float> xs;
    for (const Vector3& v : image->mesh().vertices) xs.push_back(v.x);
    // The inner column edges lie 16 units in from the sides, at -100 + 16 and 100 - 16. The search
    // is for exact floats, which these whole numbers allow.
    EXPECT_NE(std::find(xs.begin(), xs.end(), -84.0f), xs.end());
    EXPECT_NE(std::find(xs.begin(), xs.end(), 84.0f), xs.end());

    image->SetFillCenter(false);
    image->ForceRebuild();
    // Leaving out the centre drops one quad, 36 - 4 = 32.
    EXPECT_EQ(image->mesh().vertexCount(), 32);

    // A rect narrower than both borders shrinks them alike instead of overlapping.
    image->rectTransform()->SetSizeDelta(Vector2(16.0f, 100.0f));
    image->ForceRebuild();
    // The two borders would need 32 units but get 16, so each shrinks to 8. The mesh still ends at
    // the rect's own edges.
    const Extent e = ExtentOf(image->mesh());
    EXPECT_FLOAT_EQ(e.xMin, -8.0f);
    EXPECT_FLOAT_EQ(e.xMax, 8.0f);
}

TEST_F(GraphicTest, TiledImageRepeatsTheSprite) {
    Image* image = MakeImage();
    image->SetSprite(MakeSprite());
    image->SetType(Image::Type::Tiled);
    // 200 / 64 = 3.125 and 100 / 64 = 1.5625, both rounded up to whole tiles, with 4 vertices for
    // each tile.
    image->ForceRebuild();
    // 64-unit tiles over 200 x 100: 4 columns (last one partial) and 2 rows.
    EXPECT_EQ(image->mesh().vertexCount(), 4 * 4 * 2);
    // The partial tiles are clipped to the rect, the last column to 8 units and the second row to
    // 36. Full tiles would cover 256 x 128 and fail here.
    EXPECT_NEAR(AreaOf(image->mesh()), 20000.0f, 0.5f);
}

TEST_F(GraphicTest, NativeSizeAndPreferredSizeFollowTheSprite) {
    Image* image = MakeImage();
    image->SetSprite(MakeSprite());
    // The sprite's 64 pixels become 64 units because its 100 pixels per unit match the canvas's
    // 100.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64.0f);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(64.0f, 64.0f));
    // Preserving the aspect fits the square sprite into a wide rect.
    image->rectTransform()->SetSizeDelta(Vector2(200.0f, 100.0f));
    // The smaller side limits the square, so a 200 x 100 rect shows 100 x 100. The rect itself
    // keeps its size.
    image->SetPreserveAspect(true);
    image->ForceRebuild();
    const Extent e = ExtentOf(image->mesh());
    EXPECT_FLOAT_EQ(e.xMax - e.xMin, 100.0f);
    EXPECT_FLOAT_EQ(e.yMax - e.yMin, 100.0f);
}

TEST_F(GraphicTest, MeshEffectSeesTheStreamAndChangesTheMesh) {
    Image* image = MakeImage();
    auto* lift = image->gameObject()->AddComponent<LiftEffect>();
    world.Step();
    EXPECT_EQ(lift->seenStream, 6);
    // The effect hands back unshared triangles, so the mesh grows from 4 vertices to 6 although
    // its shape is the same.
    EXPECT_EQ(image->mesh().vertexCount(), 6);
    EXPECT_FLOAT_EQ(ExtentOf(image->mesh()).yMax, 60.0f);

    // Disabling the effect rebuilds the graphic without it.
    lift->SetEnabled(false);
    world.Step();
    // Back at 50, so the lift was applied to a newly built mesh and not left over from the last
    // one.
    EXPECT_FLOAT_EQ(ExtentOf(image->mesh()).yMax, 50.0f);
}

// The graphic remembers which of its components modify the mesh; whatever
// joins or leaves the object between two rebuilds is seen by the second.
TEST_F(GraphicTest, MeshEffectsThatComeAndGoBetweenRebuildsAreSeen) {
    Image* image = MakeImage();
    Image* other = MakeImage("Other");
    world.Step();
    // Each expected top is 50, the image's own, plus 10 for every effect that should be on the
    // image. The lambdas capture by reference and act on the object as the earlier rows left it.
    const struct {
        const char* what;
        std::function<void()> change;
        float top;
    } steps[] = {
        {"an effect joins", [&] { image->gameObject()->AddComponent<LiftEffect>(); }, 60.0f},
        {"an effect joins another object", [&] { other->gameObject()->AddComponent<LiftEffect>(); }, 60.0f},
        {"the effect is destroyed at once",
         [&] { engine::Object::DestroyImmediate(image->GetComponent<LiftEffect>()); }, 50.0f},
        {"a second one joins", [&] { image->gameObject()->AddComponent<LiftEffect>(); }, 60.0f},
        {"another joins beside it", [&] { image->gameObject()->AddComponent<LiftEffect>(); }, 70.0f},
        {"one is destroyed at the end of the frame",
         [&] { engine::Object::Destroy(image->GetComponent<LiftEffect>()); }, 70.0f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Asks for a rebuild whatever the change itself did, so the row tests which effects are
        // found and not whether the change marked the graphic dirty.
        image->SetVerticesDirty();
        world.Step();
        EXPECT_FLOAT_EQ(ExtentOf(image->mesh()).yMax, step.top);
    }
    // Destroy takes effect only at the end of a frame, so the last row still saw both effects.
    // This second rebuild finds the one that remains: 50 + 10.
    image->SetVerticesDirty();
    world.Step();
    EXPECT_FLOAT_EQ(ExtentOf(image->mesh()).yMax, 60.0f) << "the destroyed one is gone the frame after";
}

TEST_F(GraphicTest, OutlineAndShadowCopyTheMesh) {
    Image* image = MakeImage();
    // Half alpha makes it visible whether the copies take the graphic's alpha into account.
    image->SetColor(engine::Color(1, 1, 1, 0.5f));
    auto* outline = image->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectDistance(Vector2(2.0f, 3.0f));
    world.Step();
    // An outline draws four shifted copies under the original: 5 * 4 = 20 vertices and 5 * 6 = 30
    // indices.
    ASSERT_EQ(image->mesh().vertexCount(), 20);
    EXPECT_EQ(image->mesh().triangles.size(), 30u);
    const Extent e = ExtentOf(image->mesh());
    // The copies move by 2 sideways and 3 up or down, so the outer edges are 100 + 2 and -50 - 3.
    EXPECT_FLOAT_EQ(e.xMax, 102.0f);
    EXPECT_FLOAT_EQ(e.yMin, -53.0f);
    // Copies first, tinted with the effect colour times the graphic's alpha; the original last.
    EXPECT_EQ(image->mesh().colors[0], engine::Color32(0, 0, 0, 64));
    EXPECT_EQ(image->mesh().colors[19], engine::Color32(255, 255, 255, 128));

    // The outline is switched off first, since two active effects would multiply: the shadow would
    // copy the outlined mesh too.
    outline->SetEnabled(false);
    image->gameObject()->AddComponent<engine::Shadow>();
    world.Step();
    // A shadow adds a single copy, so there are two quads.
    EXPECT_EQ(image->mesh().vertexCount(), 8);
}

TEST_F(GraphicTest, RawImageShowsItsUvRect) {
    GameObject* go = GameObject::CreateUI("Raw", canvasObject->transform());
    auto* raw = go->AddComponent<engine::RawImage>();
    raw->SetTexture(engine::Texture2D::Create(128, 64));
    raw->SetUvRect(engine::Rect(0.5f, 0.0f, 0.5f, 1.0f));
    raw->SetNativeSize();
    // The native size counts only the part shown: half of 128 wide and all of 64 high.
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), Vector2(64.0f, 64.0f));
    raw->ForceRebuild();
    // The uv rect starts at 0.5 and is 0.5 wide, so u runs from 0.5 at the first corner to 1 at
    // the opposite one.
    EXPECT_FLOAT_EQ(raw->mesh().uvs[0].x, 0.5f);
    EXPECT_FLOAT_EQ(raw->mesh().uvs[2].x, 1.0f);
    EXPECT_EQ(raw->mainTexture()->width(), 128);
}

TEST_F(GraphicTest, RaycastHonoursRectPaddingAndAlpha) {
    Image* image = MakeImage();
    // Overlay canvas at the screen centre (540, 960): the image spans 440..640 x 910..1010.
    world.Step();
    EXPECT_TRUE(image->Raycast(Vector2(450.0f, 920.0f), nullptr));
    EXPECT_FALSE(image->Raycast(Vector2(430.0f, 920.0f), nullptr));
    // The first component pads the left edge: the hit area now starts at 440 + 20 = 460, and the
    // point at 450, hit a moment ago, misses.
    image->SetRaycastPadding(engine::Vector4(20.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(image->Raycast(Vector2(450.0f, 920.0f), nullptr));

    // Alpha test against a readable texture: left half transparent.
    image->SetRaycastPadding(engine::Vector4::zero);
    auto texture = engine::Texture2D::Create(2, 1);
    texture->SetPixel(0, 0, engine::Color(1, 1, 1, 0));
    texture->SetPixel(1, 0, engine::Color(1, 1, 1, 1));
    texture->SetPixel(0, 0, engine::Color(1, 1, 1, 0));
    // With point filtering and clamping no sample is a mix of the two pixels, so alpha is 0 or 1
    // right up to the edges.
    texture->filterMode = engine::FilterMode::Point;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    image->SetSprite(engine::Sprite::Create(texture));
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    // The two pixels are stretched over 200 units, 100 each: 445 lies in the left one, with alpha
    // 0 below the threshold of 0.5, and 635 in the right one.
    EXPECT_FALSE(image->Raycast(Vector2(445.0f, 960.0f), nullptr));
    EXPECT_TRUE(image->Raycast(Vector2(635.0f, 960.0f), nullptr));
}

// The groups and canvases above a graphic are kept between raycasts: every
// change of them shows in the very next raycast, with no frame in between.
TEST_F(GraphicTest, RaycastFollowsEveryChangeOfTheFiltersAbove) {
    GameObject* panel = GameObject::CreateUI("Panel", canvasObject->transform());
    static_cast<RectTransform*>(panel->transform())->SetSizeDelta(Vector2(400.0f, 400.0f));
    Image* image = MakeImage();
    // Passing false keeps the local placement, so the image is centred in the panel as it was in
    // the canvas and stays under the test point.
    image->transform()->SetParent(panel->transform(), false);
    world.Step();
    const Vector2 point(540.0f, 960.0f);
    // Null until a row of the table creates the component. The lambdas capture both pointers by
    // reference, so later rows see what earlier rows stored.
    engine::CanvasGroup* group = nullptr;
    engine::CanvasGroup* inner = nullptr;

    struct Step {
        const char* name;
        std::function<void()> apply;
        bool hit;
    };
    // While the panel's group lets rays through, the image is hit only if something stops the walk
    // upwards before that group: an inner group that ignores its parents, or a canvas that
    // overrides sorting. Taking either away must bring the miss back.
    const std::vector<Step> steps = {
        {"no group", [] {}, true},
        {"blocking group added", [&] { group = panel->AddComponent<engine::CanvasGroup>(); }, true},
        {"group lets rays through", [&] { group->SetBlocksRaycasts(false); }, false},
        {"group disabled", [&] { group->SetEnabled(false); }, true},
        {"group enabled", [&] { group->SetEnabled(true); }, false},
        {"inner group ignoring parents",
         [&] {
             inner = image->gameObject()->AddComponent<engine::CanvasGroup>();
             inner->SetIgnoreParentGroups(true);
         },
         true},
        {"inner group destroyed", [&] { engine::Object::DestroyImmediate(inner); }, false},
        {"overriding canvas between",
         [&] { image->gameObject()->AddComponent<engine::Canvas>()->SetOverrideSorting(true); }, true},
        {"canvas stops overriding", [&] { image->GetComponent<engine::Canvas>()->SetOverrideSorting(false); }, false},
        {"group destroyed", [&] { engine::Object::DestroyImmediate(group); }, true},
    };
    // No step is taken inside the loop, and every row raycasts, so each change meets answers kept
    // from the raycast just before it.
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(image->Raycast(point, nullptr), step.hit) << step.name;
    }
}

} // namespace
