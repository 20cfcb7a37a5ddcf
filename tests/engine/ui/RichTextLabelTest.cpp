/*
 * Checks text labels from markup to drawn vertices: parsing, visibility limits, hand edits of the
 * mesh, preferred sizes and the way layout groups use those sizes. A property change is only noted
 * at first, and the layout runs in the next world step, when a mesh update is forced, or when a
 * measurement is asked for. The last part compares labels changed after a frame with labels that
 * had the same settings before their first frame. Both must end with equal rectangles and
 * vertices, which would expose a cached size or mesh that a change failed to refresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WorldRichTextLabel.h"

namespace {

using engine::GameObject;
using engine::RichTextLabel;
using engine::UIRichTextLabel;
using engine::Vector2;

// SetUp runs after the fixture's members are built, so the world already exists when the canvas is
// created. The labels are made under that canvas, apart from the world-space ones and those that
// build canvases of their own.
class RichTextLabelTest : public ::testing::Test {
protected:
    engine::testing::World world;
    GameObject* canvasObject = nullptr;

    void SetUp() override {
        canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
    }

    // Returns a label whose text is set but not yet laid out. Callers must step the world or force
    // an update before reading textInfo or the mesh. The width of 400 is also the starting wrap
    // width that the measuring tests depend on.
    UIRichTextLabel* MakeLabel(const char* text) {
        GameObject* go = GameObject::CreateUI("Label", canvasObject->transform());
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(Vector2(400.0f, 100.0f));
        auto* label = go->AddComponent<UIRichTextLabel>();
        label->SetText(text);
        return label;
    }
};

// The tags take no character slots, so "a", "b", "c" and "d" get indices 0 to 3 and the link
// covers two characters from index 1. Indices therefore refer to the parsed text, not to the
// string that was set.
TEST_F(RichTextLabelTest, LinksAndCharactersComeFromTheMarkup) {
    UIRichTextLabel* label = MakeLabel("a<link=\"wave\">bc</link>d");
    label->ForceMeshUpdate();
    const engine::TextInfo& info = label->textInfo();
    ASSERT_EQ(info.characterCount, 4);
    ASSERT_EQ(info.linkCount, 1);
    EXPECT_EQ(info.linkInfo[0].linkId, "wave");
    EXPECT_EQ(info.linkInfo[0].linkTextfirstCharacterIndex, 1);
    EXPECT_EQ(info.linkInfo[0].linkTextLength, 2);
    EXPECT_EQ(label->GetParsedText(), "abcd");
    // Found as the rich-text label kind of its object.
    EXPECT_EQ(label->gameObject()->GetComponent<RichTextLabel>(), static_cast<RichTextLabel*>(label));
    // Its mesh is the meshInfo: four glyph quads.
    EXPECT_EQ(label->mesh().vertexCount(), 16);
}

TEST_F(RichTextLabelTest, MaxVisibleCharactersHidesTheRest) {
    UIRichTextLabel* label = MakeLabel("a<link=\"wave\">bc</link>d");
    // The limit hides glyphs without removing them: characterCount stays at 4, and characters 2
    // and 3 are only marked as not visible.
    label->SetMaxVisibleCharacters(2);
    label->ForceMeshUpdate();
    const engine::TextInfo& info = label->textInfo();
    ASSERT_EQ(info.characterCount, 4);
    EXPECT_TRUE(info.characterInfo[0].isVisible);
    EXPECT_TRUE(info.characterInfo[1].isVisible);
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    EXPECT_FALSE(info.characterInfo[3].isVisible);
    // Hidden glyphs keep their vertices, collapsed to nothing.
    const auto& v = label->mesh().vertices;
    // Vertices 0 and 2 of a quad are different corners, so they can only be equal when the quad
    // has collapsed. The first character is checked the other way round, to show that a visible
    // glyph keeps them apart.
    const int hidden = info.characterInfo[3].vertexIndex;
    EXPECT_EQ(v[static_cast<size_t>(hidden)], v[static_cast<size_t>(hidden + 2)]);
    const int shown = info.characterInfo[0].vertexIndex;
    EXPECT_FALSE(v[static_cast<size_t>(shown)] == v[static_cast<size_t>(shown + 2)]);
}

TEST_F(RichTextLabelTest, EditedVertexDataReachesTheMesh) {
    UIRichTextLabel* label = MakeLabel("abc");
    // Fills textInfo now and leaves no layout pending. A pending one would run in the step below
    // and overwrite the edited vertices.
    label->ForceMeshUpdate();
    engine::TextInfo& info = label->textInfo();
    // Only material 0 here, so meshInfo indices are mesh indices.
    ASSERT_EQ(info.characterInfo[1].materialReferenceIndex, 0);
    const size_t first = static_cast<size_t>(info.characterInfo[1].vertexIndex);
    engine::MeshInfo& mesh = info.meshInfo[0];
    // Each glyph owns four vertices in a row, so this recolours and lifts just the "b". The edit
    // is made in meshInfo, and the drawn mesh has it only after UpdateVertexData.
    for (size_t k = 0; k < 4; ++k) {
        mesh.colors32[first + k] = engine::Color32(255, 0, 0, 255);
        mesh.vertices[first + k].y += 7.0f;
    }
    const float liftedY = mesh.vertices[first].y;
    label->UpdateVertexData();
    EXPECT_EQ(label->mesh().colors[first], engine::Color32(255, 0, 0, 255));
    EXPECT_FLOAT_EQ(label->mesh().vertices[first].y, liftedY);
    // The frame's own rebuild keeps the edit (nothing changed since the layout)...
    world.Step();
    EXPECT_EQ(label->mesh().colors[first], engine::Color32(255, 0, 0, 255));
    // ...and ForceMeshUpdate throws it away.
    label->ForceMeshUpdate();
    EXPECT_NE(label->mesh().colors[first], engine::Color32(255, 0, 0, 255));
}

TEST_F(RichTextLabelTest, SettingPropertiesSchedulesALayout) {
    UIRichTextLabel* label = MakeLabel("Hello");
    int layouts = 0;
    // Counts layouts, since the event fires once for each. The counter is captured by reference,
    // so it has to outlive the steps below.
    label->onTextChanged().Add([&](RichTextLabel&) { ++layouts; });
    world.Step();
    EXPECT_EQ(layouts, 1);
    EXPECT_FALSE(label->havePropertiesChanged());
    EXPECT_EQ(label->textInfo().characterCount, 5);
    // With nothing changed, a second frame must not lay the text out again, so the count stays at
    // 1.
    world.Step();
    EXPECT_EQ(layouts, 1);

    label->SetText("Hello world");
    EXPECT_TRUE(label->havePropertiesChanged());
    world.Step();
    EXPECT_EQ(layouts, 2);
    EXPECT_EQ(label->textInfo().characterCount, 11);

    // The colour is baked into the vertices.
    label->SetColor(engine::Color(0, 1, 0, 1));
    world.Step();
    EXPECT_EQ(label->mesh().colors[0], engine::Color32(0, 255, 0, 255));

    // A size of zero is refused: the label keeps the 36 it had by default and logs an error.
    label->SetFontSize(0.0f);
    EXPECT_FLOAT_EQ(label->fontSize(), 36.0f);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "font size"));
}

TEST_F(RichTextLabelTest, PreferredSizeGrowsWithTheText) {
    UIRichTextLabel* label = MakeLabel("ab");
    const float shortWidth = label->preferredWidth();
    label->SetText("abababab");
    // Four times the letters should be about four times as wide; asking for more than three times
    // leaves some room for spacing. The measure is current straight after SetText, without a step.
    EXPECT_GT(label->preferredWidth(), shortWidth * 3.0f);
    EXPECT_GT(label->preferredHeight(), 0.0f);
}

// The measure follows the wrap width when wrapping, and ignores the area
// otherwise.
TEST_F(RichTextLabelTest, PreferredHeightFollowsTheWrapWidthOnlyWhenWrapping) {
    UIRichTextLabel* label = MakeLabel("many words that wrap onto several lines");
    auto* rect = static_cast<engine::RectTransform*>(label->transform());
    // Measured at the width of 400 set by MakeLabel. The preferred width is that of the unwrapped
    // text, so it must stay the same when the rect gets narrower.
    const float wide = label->preferredHeight();
    const float width = label->preferredWidth();
    rect->SetSizeDelta(Vector2(100.0f, 100.0f));
    const float narrow = label->preferredHeight();
    EXPECT_GT(narrow, wide * 2.0f);
    // Only the height differs from the previous measure. Wrapping depends on the width alone, so
    // the result has to be the same.
    rect->SetSizeDelta(Vector2(100.0f, 20.0f));
    EXPECT_FLOAT_EQ(label->preferredHeight(), narrow);
    EXPECT_FLOAT_EQ(label->preferredWidth(), width);

    label->SetWordWrapping(false);
    const float oneLine = label->preferredHeight();
    EXPECT_LT(oneLine, narrow);
    // The width changes while wrapping is off. Turning wrapping on again must measure at 400 and
    // give the wide result, not bring back the one measured at 100.
    rect->SetSizeDelta(Vector2(400.0f, 100.0f));
    EXPECT_FLOAT_EQ(label->preferredHeight(), oneLine);
    label->SetWordWrapping(true);
    EXPECT_FLOAT_EQ(label->preferredHeight(), wide);
    rect->SetSizeDelta(Vector2(100.0f, 100.0f));
    EXPECT_FLOAT_EQ(label->preferredHeight(), narrow);
}

// The plain text's measure too follows the width only when wrapping.
TEST_F(RichTextLabelTest, PlainTextHeightFollowsTheWrapWidthOnlyWhenWrapping) {
    // Built by hand because MakeLabel creates the other label kind. The starting size is the same
    // 400 x 100, and the steps mirror the test above, with the overflow mode in place of the
    // wrapping flag.
    GameObject* go = GameObject::CreateUI("Text", canvasObject->transform());
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta(Vector2(400.0f, 100.0f));
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(24);
    text->SetText("many words that wrap onto several lines");
    const float wide = text->preferredHeight();
    const float width = text->preferredWidth();
    rect->SetSizeDelta(Vector2(100.0f, 100.0f));
    const float narrow = text->preferredHeight();
    EXPECT_GT(narrow, wide * 2.0f);
    EXPECT_FLOAT_EQ(text->preferredWidth(), width);

    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    const float oneLine = text->preferredHeight();
    EXPECT_LT(oneLine, narrow);
    // Same trap as above: the rect is widened while the text overflows, so a height remembered
    // from the 100 wide rect would show up once wrapping returns.
    rect->SetSizeDelta(Vector2(400.0f, 100.0f));
    EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine);
    EXPECT_FLOAT_EQ(text->preferredWidth(), width);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    EXPECT_FLOAT_EQ(text->preferredHeight(), wide);
    rect->SetSizeDelta(Vector2(100.0f, 100.0f));
    EXPECT_FLOAT_EQ(text->preferredHeight(), narrow);
}

TEST_F(RichTextLabelTest, WorldLabelScalesItsMeshIntoWorldUnits) {
    GameObject* go = GameObject::Create("World");
    auto* label = go->AddComponent<engine::WorldRichTextLabel>();
    label->SetText("Hi");
    world.Step();
    ASSERT_EQ(label->textInfo().characterCount, 2);
    const engine::CharacterInfo& h = label->textInfo().characterInfo[0];
    // Read from meshInfo, which stays in text units. Only the mesh that is drawn carries the
    // factor of 0.1, so code that edits meshInfo works at the larger scale.
    const engine::Vector3 textUnits = label->textInfo().meshInfo[0].vertices[static_cast<size_t>(h.vertexIndex + 2)];
    EXPECT_FLOAT_EQ(label->mesh().vertices[static_cast<size_t>(h.vertexIndex + 2)].x, textUnits.x * 0.1f);
    // No rect transform is forced on a world label.
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(go->transform()), nullptr);
}

TEST_F(RichTextLabelTest, LegacyTextLaysOutWithItsStyle) {
    GameObject* go = GameObject::CreateUI("Text", canvasObject->transform());
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(Vector2(300.0f, 60.0f));
    auto* text = go->AddComponent<engine::Text>();
    text->SetText("<b>Go</b>!");
    text->ForceMeshUpdate();
    EXPECT_EQ(text->textInfo().characterCount, 3);
    EXPECT_TRUE(text->textInfo().characterInfo[0].bold);
    EXPECT_FALSE(text->textInfo().characterInfo[2].bold);

    // With markup off the tags are ordinary characters: "<b>Go</b>!" has 3 + 2 + 4 + 1 = 10 of
    // them. Index 9 is the "!", which the tag left plain before, so its weight now comes from the
    // font style.
    text->SetSupportRichText(false);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->ForceMeshUpdate();
    EXPECT_EQ(text->textInfo().characterCount, 10);
    EXPECT_TRUE(text->textInfo().characterInfo[9].bold);
    EXPECT_GT(text->preferredWidth(), 0.0f);
}

TEST_F(RichTextLabelTest, TextMeshAnchorsItsLines) {
    GameObject* go = GameObject::Create("TextMesh");
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->SetText("Score");
    mesh->SetFontSize(20);
    mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
    // The bounds are read without a step, so the mesh has to reflect the setters as soon as it is
    // asked for. The tolerances here and below leave room for glyph outlines that do not fill
    // their advance exactly.
    const engine::Bounds centred = mesh->mesh().bounds();
    EXPECT_NEAR(centred.center.x, 0.0f, 0.3f);
    mesh->SetAnchor(engine::TextAnchor::MiddleLeft);
    EXPECT_GE(mesh->mesh().bounds().min().x, -0.05f);
}

// Two laid-out labels of one kind (rich-text or plain): one sizing a row by
// its width (a box follows it), one wrapping in a column of fixed width,
// sizing it by its height (a box below it).
template <class Label>
struct LaidOutLabels {
    Label* inRow = nullptr;
    Label* inColumn = nullptr;
    engine::RectTransform* besideRow = nullptr;
    engine::RectTransform* belowColumn = nullptr;

    explicit LaidOutLabels(GameObject* canvas) {
        auto* row = AddRect("Row", canvas->transform(), Vector2(600.0f, 80.0f))->gameObject()
                        ->AddComponent<engine::HorizontalLayoutGroup>();
        // The row takes the label's width from its preferred width. With expansion off no spare
        // width is handed out, so the box sits right behind the label and moves whenever that
        // width changes.
        row->SetChildControlWidth(true);
        row->SetChildForceExpandWidth(false);
        // The label is added before the box, here and in the column. Groups place children in
        // order, so the box's position gives away the label's size.
        inRow = AddLabel(row->transform(), "<b>1000</b> points");
        besideRow = AddBox(row->transform());

        auto* column = AddRect("Column", canvas->transform(), Vector2(160.0f, 400.0f))->gameObject()
                           ->AddComponent<engine::VerticalLayoutGroup>();
        // The width has to be settled before the height, because the label wraps to the column's
        // 160 and its height follows from the number of lines.
        column->SetChildControlWidth(true);
        column->SetChildControlHeight(true);
        column->SetChildForceExpandHeight(false);
        inColumn = AddLabel(column->transform(), "a few words here");
        belowColumn = AddBox(column->transform());
    }

    static engine::RectTransform* AddRect(const char* name, engine::Transform* parent, Vector2 size) {
        auto* rect = static_cast<engine::RectTransform*>(GameObject::CreateUI(name, parent)->transform());
        rect->SetSizeDelta(size);
        return rect;
    }
    static Label* AddLabel(engine::Transform* parent, const char* text) {
        auto* label = AddRect("Label", parent, Vector2(100.0f, 40.0f))->gameObject()->template AddComponent<Label>();
        label->SetFontSize(24);
        label->SetText(text);
        return label;
    }
    // The layout element gives the box a preferred size. A group that controls its children sizes
    // them from such values, and a bare rect would report none.
    static engine::RectTransform* AddBox(engine::Transform* parent) {
        engine::RectTransform* box = AddRect("Box", parent, Vector2(30.0f, 30.0f));
        auto* element = box->gameObject()->AddComponent<engine::LayoutElement>();
        element->SetPreferredWidth(30.0f);
        element->SetPreferredHeight(30.0f);
        return box;
    }
};

// Compares size and position relative to the parent, so rectangles under two different canvases
// can be matched. The last argument names the case in a failure message.
void ExpectSameRect(const engine::RectTransform* changed, const engine::RectTransform* fresh, const char* what) {
    const engine::Rect a = changed->rect(), b = fresh->rect();
    EXPECT_NEAR(a.width, b.width, 1e-3f) << what;
    EXPECT_NEAR(a.height, b.height, 1e-3f) << what;
    EXPECT_NEAR(changed->anchoredPosition().x, fresh->anchoredPosition().x, 1e-3f) << what;
    EXPECT_NEAR(changed->anchoredPosition().y, fresh->anchoredPosition().y, 1e-3f) << what;
}

void ExpectSameMesh(const engine::Graphic* changed, const engine::Graphic* fresh, const char* what) {
    // A count mismatch leaves this helper before the loop, which would otherwise index past the
    // shorter mesh. It does not end the calling test.
    ASSERT_EQ(changed->mesh().vertexCount(), fresh->mesh().vertexCount()) << what;
    // Compared exactly, unlike the rectangles: equal text, settings and size should give the very
    // same vertices.
    for (size_t i = 0; i < changed->mesh().vertices.size(); ++i) {
        EXPECT_EQ(changed->mesh().vertices[i], fresh->mesh().vertices[i]) << what << " vertex " << i;
        EXPECT_EQ(changed->mesh().colors[i], fresh->mesh().colors[i]) << what << " vertex " << i;
    }
}

// The change is run on four labels, two in the row and two in the column, so it must work from the
// label it is given and keep no state between calls.
template <class Label>
struct LabelChangeCase {
    const char* name;
    std::function<void(Label&)> change;
};

// A label changed after a frame ends up laid out and drawn exactly as one
// built with the new settings from the start, whether the change moves its
// size (and so the boxes beside and below it) or not.
template <class Label>
void ExpectChangedLabelsMatchFreshOnes(engine::testing::World& world, const std::vector<LabelChangeCase<Label>>& cases) {
    for (const LabelChangeCase<Label>& c : cases) {
        GameObject* changedCanvas = GameObject::CreateUI("Changed");
        changedCanvas->AddComponent<engine::Canvas>();
        LaidOutLabels<Label> changed(changedCanvas);
        // This step is what separates the two sets: the labels finish a full layout with their old
        // settings, so whatever they remember from it is in place when the change arrives.
        world.Step();
        c.change(*changed.inRow);
        c.change(*changed.inColumn);
        world.Step();

        GameObject* freshCanvas = GameObject::CreateUI("Fresh");
        freshCanvas->AddComponent<engine::Canvas>();
        LaidOutLabels<Label> fresh(freshCanvas);
        // Here the change comes before the first step, so these labels are never laid out with the
        // old settings and serve as the reference.
        c.change(*fresh.inRow);
        c.change(*fresh.inColumn);
        world.Step();

        ExpectSameRect(changed.inRow->rectTransform(), fresh.inRow->rectTransform(), c.name);
        ExpectSameRect(changed.besideRow, fresh.besideRow, c.name);
        ExpectSameRect(changed.inColumn->rectTransform(), fresh.inColumn->rectTransform(), c.name);
        ExpectSameRect(changed.belowColumn, fresh.belowColumn, c.name);
        ExpectSameMesh(changed.inRow, fresh.inRow, c.name);
        ExpectSameMesh(changed.inColumn, fresh.inColumn, c.name);
        // Both canvases go before the next case, so their labels take no part in its steps.
        engine::Object::DestroyImmediate(changedCanvas);
        engine::Object::DestroyImmediate(freshCanvas);
    }
}

// The same digits in another order keep the width; "hare" for "here" keeps the lines.
template <class Label>
void SameSizeText(Label& l) {
    // The current text tells which label this is. The column's label starts as "a few words here";
    // any other text is taken to be the row's.
    l.SetText(l.text() == "a few words here" ? "a few words hare" : "<b>2000</b> points");
}

TEST_F(RichTextLabelTest, ChangedLabelMatchesAFreshOne) {
    using L = UIRichTextLabel;
    // The label type is written out because it cannot be deduced from a braced list. Some cases
    // alter the size, such as the longer text, while the colour touches only the vertices. Showing
    // the markup widens the row's label but leaves the column's alone, as that text has no tags.
    // Setting the text twice checks that only the last value counts when both arrive before one
    // layout.
    ExpectChangedLabelsMatchFreshOnes<L>(world, {
        {"same size text", SameSizeText<L>},
        {"longer text", [](L& l) { l.SetText(l.text() + " and many more words to wrap"); }},
        {"shorter text", [](L& l) { l.SetText("ok"); }},
        {"font size", [](L& l) { l.SetFontSize(30.0f); }},
        {"no wrapping", [](L& l) { l.SetWordWrapping(false); }},
        {"markup shown", [](L& l) { l.SetRichText(false); }},
        {"colour", [](L& l) { l.SetColor(engine::Color(1, 0, 0, 1)); }},
        {"line spacing", [](L& l) { l.SetLineSpacing(1.5f); }},
        {"fewer characters shown", [](L& l) { l.SetMaxVisibleCharacters(3); }},
        {"text changed twice", [](L& l) { l.SetText("one much longer text than before"); l.SetText("x"); }},
    });
}

TEST_F(RichTextLabelTest, ChangedPlainTextMatchesAFreshOne) {
    using L = engine::Text;
    // The same comparison for the plain text component, through its own setters: an overflow mode
    // for wrapping, a whole number for the font size, and a font style case in place of the
    // visible character limit.
    ExpectChangedLabelsMatchFreshOnes<L>(world, {
        {"same size text", SameSizeText<L>},
        {"longer text", [](L& l) { l.SetText(l.text() + " and many more words to wrap"); }},
        {"shorter text", [](L& l) { l.SetText("ok"); }},
        {"font size", [](L& l) { l.SetFontSize(30); }},
        {"no wrapping", [](L& l) { l.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow); }},
        {"markup shown", [](L& l) { l.SetSupportRichText(false); }},
        {"bold", [](L& l) { l.SetFontStyle(engine::FontStyle::Bold); }},
        {"colour", [](L& l) { l.SetColor(engine::Color(1, 0, 0, 1)); }},
        {"line spacing", [](L& l) { l.SetLineSpacing(1.5f); }},
        {"text changed twice", [](L& l) { l.SetText("one much longer text than before"); l.SetText("x"); }},
    });
}

// A driven label resized by hand is sized back by its layout in the next frame.
TEST_F(RichTextLabelTest, LayoutSizesAHandResizedLabelBack) {
    // Both labels are tried, since their groups size them differently: the row from the preferred
    // width, the column from the height at its fixed width.
    LaidOutLabels<UIRichTextLabel> labels(canvasObject);
    world.Step();
    for (UIRichTextLabel* label : {labels.inRow, labels.inColumn}) {
        engine::RectTransform* rect = label->rectTransform();
        // Copied before the resize, because it is the size the layout has to restore.
        const engine::Rect laidOut = rect->rect();
        // Wider, on one line as before: the sizes it reports stay, its rect is still wrong.
        rect->SetSizeDelta(Vector2(laidOut.width + 50.0f, laidOut.height + 50.0f));
        // No label property changed, so the resize alone must be enough to make the group lay out
        // again in this step.
        world.Step();
        EXPECT_NEAR(rect->rect().width, laidOut.width, 1e-3f);
        EXPECT_NEAR(rect->rect().height, laidOut.height, 1e-3f);
    }
}

} // namespace
