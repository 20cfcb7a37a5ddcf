/*
 * Checks effects that move the vertices or change the colour of a rich text label, mostly by
 * recomputing the expected result from the same formula and clock. MakeLabel lays the text out and
 * stores its vertices as the baseline; a test then adds an effect, steps the world and compares
 * each character's quad with that baseline. Reading the vertices through Current also confirms
 * that the drawn mesh received the same positions. The clock must be read after the last step,
 * because the effect used that frame's time. The link helpers are tested directly on hand-made
 * text records.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRichTextLabel.h"
#include "flumo/texteffects/LinkCharacters.h"
#include "flumo/texteffects/ScaleTextAnimation.h"
#include "flumo/texteffects/ShakeTextAnimation.h"
#include "flumo/texteffects/SineWaveTextAnimation.h"
#include "flumo/texteffects/TextFading.h"
#include "flumo/texteffects/WobblingText.h"

namespace {

using engine::GameObject;
using engine::UIRichTextLabel;
using engine::Vector3;

// Owns the world and one canvas. The label comes from MakeLabel and not from SetUp, because each
// test needs its own markup.
class TextEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
    }

    // Must run before an effect is added, as the baseline has to show the untouched layout. The
    // forced update lays the text out at once, without waiting for a step. Each call also
    // redirects labelObject and baseline to the new label.
    UIRichTextLabel* MakeLabel(const char* text) {
        labelObject = GameObject::CreateUI("Label", canvasObject->transform());
        static_cast<engine::RectTransform*>(labelObject->transform())->SetSizeDelta(engine::Vector2(400.0f, 100.0f));
        auto* label = labelObject->AddComponent<UIRichTextLabel>();
        label->SetText(text);
        label->ForceMeshUpdate();
        baseline = Current(*label);
        return label;
    }

    using Vertices = std::vector<std::vector<Vector3>>;

    // The four corners of character i in the given per-material vertices.
    static std::vector<Vector3> Quad(const UIRichTextLabel& label, const Vertices& vertices, int i) {
        // Using at() makes a wrong character or material index throw instead of reading past the
        // end.
        const engine::CharacterInfo& ch = label.textInfo().characterInfo.at(i);
        const std::vector<Vector3>& material = vertices.at(ch.materialReferenceIndex);
        // A character owns four consecutive vertices starting at vertexIndex, so all four have to
        // lie inside its material's list.
        EXPECT_LE(static_cast<size_t>(ch.vertexIndex) + 4, material.size());
        return {material.begin() + ch.vertexIndex, material.begin() + ch.vertexIndex + 4};
    }

    // The label's vertices per material, after checking they are what its
    // drawn mesh holds (so an effect's offsets were uploaded).
    static Vertices Current(const UIRichTextLabel& label) {
        Vertices result;
        std::vector<Vector3> all;
        for (const engine::MeshInfo& mesh : label.textInfo().meshInfo) {
            result.push_back(mesh.vertices);
            all.insert(all.end(), mesh.vertices.begin(), mesh.vertices.end());
        }
        // The drawn mesh holds the vertices of all materials in one list, in the order of
        // meshInfo, which is why they were joined in that order above.
        const std::vector<Vector3>& drawn = label.mesh().vertices;
        EXPECT_EQ(drawn.size(), all.size());
        // The loop stops at the shorter list, so a size mismatch is reported by the check above
        // without reading out of bounds.
        for (size_t v = 0; v < std::min(drawn.size(), all.size()); ++v) {
            EXPECT_NEAR(drawn[v].x, all[v].x, 1e-3f);
            EXPECT_NEAR(drawn[v].y, all[v].y, 1e-3f);
        }
        return result;
    }

    // Returns nothing because the ASSERT macros leave the function with a plain return. The size
    // checks come first and protect the indexing below them; z is not compared.
    static void ExpectSame(const Vertices& a, const Vertices& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t m = 0; m < a.size(); ++m) {
            ASSERT_EQ(a[m].size(), b[m].size());
            for (size_t v = 0; v < a[m].size(); ++v) {
                EXPECT_NEAR(a[m][v].x, b[m][v].x, 1e-3f);
                EXPECT_NEAR(a[m][v].y, b[m][v].y, 1e-3f);
            }
        }
    }

    engine::testing::World world;
    GameObject* canvasObject = nullptr;
    GameObject* labelObject = nullptr;
    // Vertices of the label as laid out by MakeLabel, before any effect. It goes stale when the
    // text changes and must then be taken again.
    Vertices baseline;
};

// Compares two points axis by axis, z included, so an effect that is meant to be flat is caught if
// it moves in depth.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(TextEffectsTest, WaveMovesOnlyItsLinkAndTheMeshComesBackWhenRemoved) {
    UIRichTextLabel* label = MakeLabel("a<link=\"wave\">bc</link>d");
    auto* wave = labelObject->AddComponent<Flumo::SineWaveTextAnimation>();
    world.Step(3);
    const float clock = engine::Time::time();
    const Vertices now = Current(*label);
    for (int i = 0; i < 4; ++i) {
        // Tags do not count as characters: the label holds a, b, c, d at 0 to 3, and the link
        // covers 1 and 2.
        const bool linked = i == 1 || i == 2;
        // The wave has height 5 and runs at 5 radians per second, with each character one radian
        // ahead of the one before it. The index counts from the start of the text, so b uses 1 and
        // not 0.
        const float dy = linked ? 5.0f * std::sin(clock * 5.0f + static_cast<float>(i)) : 0.0f;
        const auto before = Quad(*label, baseline, i);
        const auto after = Quad(*label, now, i);
        for (int c = 0; c < 4; ++c) ExpectNear(after[c], before[c] + Vector3(0.0f, dy, 0.0f));
    }
    // The offsets live only in this frame's mesh: without the effect the next
    // regeneration shows the label as laid out.
    GameObject::Destroy(wave);
    // A step is needed before the update, so that the removed effect is really gone when the mesh
    // is generated again.
    world.Step();
    label->ForceMeshUpdate();
    ExpectSame(Current(*label), baseline);
}

TEST_F(TextEffectsTest, ScaleGrowsLinkedCharactersAroundTheirCentres) {
    UIRichTextLabel* label = MakeLabel("<link=\"scale\">ab</link>c");
    labelObject->AddComponent<Flumo::ScaleTextAnimation>();
    world.Step(2);
    const float clock = engine::Time::time();
    const Vertices now = Current(*label);
    for (int i = 0; i < 3; ++i) {
        // The factor swings between 0.5 and 1.5 and is offset by one radian per character. The
        // unlinked c keeps a factor of exactly 1.
        const float s = i < 2 ? 1.0f + 0.5f * std::sin(5.0f * clock + static_cast<float>(i)) : 1.0f;
        EXPECT_GE(s, 0.5f);
        EXPECT_LE(s, 1.5f);
        const auto before = Quad(*label, baseline, i);
        const auto after = Quad(*label, now, i);
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre of the quad.
        // Scaling around it keeps the character in place while its size changes.
        const Vector3 centre = (before[0] + before[2]) * 0.5f;
        for (int c = 0; c < 4; ++c) ExpectNear(after[c], centre + (before[c] - centre) * s);
    }
}

TEST_F(TextEffectsTest, LabelWithoutLinksIsRegeneratedUnchanged) {
    // The link id matches neither effect, so both run without finding a character to move, and the
    // mesh must come out as it was laid out.
    UIRichTextLabel* label = MakeLabel("plain <link=\"other\">text</link>");
    labelObject->AddComponent<Flumo::ScaleTextAnimation>();
    labelObject->AddComponent<Flumo::SineWaveTextAnimation>();
    world.Step(2);
    const Vertices now = Current(*label);
    ExpectSame(now, baseline);
}

TEST_F(TextEffectsTest, TwoLinkEffectsDoNotCombineTheLastOneShows) {
    UIRichTextLabel* label = MakeLabel("<link=\"scale\"><link=\"wave\">ab</link></link>");
    // The new text replaces the nested links and leaves only the wave link, so the baseline from
    // MakeLabel no longer applies and is taken again after the update.
    label->SetText("<link=\"wave\">ab</link>");
    label->ForceMeshUpdate();
    baseline = Current(*label);
    // The scale runs first; its link does not exist, and the wave runs last.
    labelObject->AddComponent<Flumo::ScaleTextAnimation>();
    labelObject->AddComponent<Flumo::SineWaveTextAnimation>();
    world.Step(2);
    const float clock = engine::Time::time();
    const Vertices now = Current(*label);
    for (int i = 0; i < 2; ++i) {
        const float dy = 5.0f * std::sin(clock * 5.0f + static_cast<float>(i));
        const auto before = Quad(*label, baseline, i);
        const auto after = Quad(*label, now, i);
        for (int c = 0; c < 4; ++c) ExpectNear(after[c], before[c] + Vector3(0.0f, dy, 0.0f));
    }
}

TEST(LinkCharacters, LinkPastTheLastCharacterFlagsOnlyExistingOnes) {
    engine::TextInfo info;
    // Each record is an id, a first character and a length. The first runs from 2 to 11 and is cut
    // at the end of the flags, the second has a different id, and the third covers only -3 and -2,
    // so just 2 and 3 are flagged.
    info.linkInfo = {{"wave", 2, 10}, {"scale", 0, 1}, {"wave", -3, 2}};
    std::vector<bool> flags(4, false);
    Flumo::TextEffects::FlagLinkCharacters(info, "wave", flags);
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, true}));
}

TEST(LinkCharacters, QuadIsNullForInvisibleOrOutOfStepRecords) {
    engine::TextInfo info;
    info.characterCount = 5;  // more than the records hold
    info.characterInfo.resize(2);
    info.characterInfo[0].isVisible = true;
    info.characterInfo[0].vertexIndex = 0;
    info.characterInfo[1].isVisible = true;
    info.characterInfo[1].vertexIndex = 4;  // past the vertices
    info.meshInfo.resize(1);
    info.meshInfo[0].vertices.resize(4);
    // The smaller of the stated count and the real number of records wins, so a loop up to this
    // value stays inside characterInfo.
    EXPECT_EQ(Flumo::TextEffects::CharacterCount(info), 2);
    EXPECT_NE(Flumo::TextEffects::CharacterQuad(info, 0), nullptr);
    // Character 1 would need vertices 4 to 7 but only 0 to 3 exist, so no quad is returned. Index
    // 2 fails earlier, as it has no record at all.
    EXPECT_EQ(Flumo::TextEffects::CharacterQuad(info, 1), nullptr);
    EXPECT_EQ(Flumo::TextEffects::CharacterQuad(info, 2), nullptr);
}

TEST_F(TextEffectsTest, ShakeStartsFullDecaysToStillAndWriterRestoresIt) {
    UIRichTextLabel* label = MakeLabel("a<link=\"shake\">bc</link>");
    auto* shake = labelObject->AddComponent<Flumo::ShakeTextAnimation>();
    // The shake is at full strength as soon as the component is added, before any step.
    EXPECT_FLOAT_EQ(*shake->currentShakeAmount, 0.5f);
    world.Step();
    Vertices now = Current(*label);
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        const auto before = Quad(*label, baseline, i);
        const auto after = Quad(*label, now, i);
        // The offset of the first corner stands for the whole character; the loop below checks
        // that the other three moved equally, so the glyph shifts without being distorted.
        const Vector3 offset = after[0] - before[0];
        for (int c = 0; c < 4; ++c) ExpectNear(after[c] - before[c], offset);  // one offset per character
        // The limit applies to the length of the offset, so it lies within a circle of radius 0.5
        // and not merely within 0.5 on each axis.
        EXPECT_LE(std::hypot(offset.x, offset.y), 0.5f + 1e-4f);
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        // Character 0 is outside the link and must stay still. For the other two it is enough that
        // one moved, as the offsets are random.
        if (i == 0) ExpectNear(offset, Vector3(0.0f, 0.0f, 0.0f));
        else if (offset.x != 0.0f || offset.y != 0.0f) moved = true;
    }
    EXPECT_TRUE(moved);

    world.StepSeconds(0.6f);
    // The strength stops at exactly 0 and does not turn negative, which would start the shaking
    // again.
    EXPECT_FLOAT_EQ(*shake->currentShakeAmount, 0.0f);
    // One more step draws the label with the strength now at 0, which must give back the plain
    // layout.
    world.Step();
    now = Current(*label);
    ExpectSame(now, baseline);

    // A written space does not restart the shake, while a visible letter sets it back to 0.5.
    shake->TextWriterDelta(" ");
    EXPECT_FLOAT_EQ(*shake->currentShakeAmount, 0.0f);
    shake->TextWriterDelta("x");
    EXPECT_FLOAT_EQ(*shake->currentShakeAmount, 0.5f);
}

TEST_F(TextEffectsTest, WobbleEndIndexCountsDrawnCharactersPastTags) {
    struct Case {
        int endIndex;
        int movedCount;
    };
    // An end index of 0 moves nothing, 3 moves the first three letters, and -1 means no limit, so
    // all five move.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{-1, 5}}) {
        SCOPED_TRACE(c.endIndex);
        UIRichTextLabel* label = MakeLabel("<b>Hello</b>");
        auto* wobble = labelObject->AddComponent<Flumo::WobblingText>();
        EXPECT_EQ(wobble->textField.Get(), label);
        // The base offset is random within 0 to 0.2, so the expected wave below reads it from the
        // component.
        EXPECT_GE(wobble->baseOffset, 0.0f);
        EXPECT_LE(wobble->baseOffset, 0.2f);
        wobble->amount = 10.0f;
        wobble->topModifier = 2.0f;
        wobble->SetEndIndex(c.endIndex);
        world.Step();
        const float clock = engine::Time::time();
        const Vertices now = Current(*label);
        ASSERT_EQ(label->textInfo().characterCount, 5);
        for (int k = 0; k < 5; ++k) {
            // Neighbouring letters are half a radian apart, and the wave runs at 2 radians per
            // second. Corners 1 and 2 are the upper ones and move topModifier times as far, here
            // twice, so a letter stretches as well as rising.
            const float d = k < c.movedCount
                                ? 10.0f * std::sin(wobble->baseOffset + static_cast<float>(k) * 0.5f + clock * 2.0f)
                                : 0.0f;
            const auto before = Quad(*label, baseline, k);
            const auto after = Quad(*label, now, k);
            ExpectNear(after[0], before[0] + Vector3(0.0f, d, 0.0f));
            ExpectNear(after[1], before[1] + Vector3(0.0f, 2.0f * d, 0.0f));
            ExpectNear(after[2], before[2] + Vector3(0.0f, 2.0f * d, 0.0f));
            ExpectNear(after[3], before[3] + Vector3(0.0f, d, 0.0f));
        }
        // Removes the label before the next case builds its own; the step lets the removal take
        // effect.
        GameObject::Destroy(labelObject);
        world.Step();
    }
}

TEST(WobblingText, CloneCopiesAmountAndSpeedOnly) {
    Flumo::WobblingText source;
    source.amount = 3.0f;
    source.speed = 4.0f;
    source.topModifier = 7.0f;
    Flumo::WobblingText target;
    target.Clone(source);
    EXPECT_FLOAT_EQ(target.amount, 3.0f);
    EXPECT_FLOAT_EQ(target.speed, 4.0f);
    // The source has 7 here, but the target keeps its default of 1 because this field is not
    // copied.
    EXPECT_FLOAT_EQ(target.topModifier, 1.0f);
}

TEST_F(TextEffectsTest, FadingPulsesTheLabelColour) {
    // The pulse curve is 0 at both ends and 1 half way, unlike the sine used for fading out.
    EXPECT_FLOAT_EQ(Flumo::TextFading::Parabole(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Flumo::TextFading::Parabole(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Flumo::TextFading::Parabole(1.0f), 0.0f);

    UIRichTextLabel* label = MakeLabel("fade");
    auto* fading = labelObject->AddComponent<Flumo::TextFading>();
    EXPECT_FLOAT_EQ(fading->_colorEnd.a, 0.0f);
    fading->_duration = 2.0f;
    float deepest = 1.0f;
    for (int frame = 0; frame < 240; ++frame) {
        world.Step();
        // The position within the period of 2 s runs from 0 up to 1 and then starts over. With an
        // end alpha of 0 the label shows 1 - sin(x): about 0.52 at x = 0.5 and about 0.16 just
        // before the restart, when it jumps back to 1.
        const float x = std::fmod(engine::Time::time() / 2.0f, 1.0f);
        EXPECT_NEAR(label->color().a, 1.0f - std::sin(x), 1e-4f);
        deepest = std::min(deepest, label->color().a);
    }
    // Never all the way to the end colour: at most sin 1 of the way.
    EXPECT_GT(deepest, 1.0f - std::sin(1.0f) - 1e-4f);
    // The upper bound makes sure the loop really came near the end of a period; otherwise the
    // lower bound would hold without proving anything.
    EXPECT_LT(deepest, 0.2f);

    // With _fadeOut off, the alpha follows Parabole directly: 0 at the start of a period, 1 in the
    // middle and back to 0 at the end.
    fading->_fadeOut = false;
    world.Step();
    const float x = std::fmod(engine::Time::time() / 2.0f, 1.0f);
    EXPECT_NEAR(label->color().a, Flumo::TextFading::Parabole(x), 1e-4f);

    // A zero period holds the start of the pulse instead of a NaN colour.
    fading->_duration = 0.0f;
    world.Step();
    EXPECT_FALSE(std::isnan(label->color().a));
}

} // namespace
