/*
 * Follows a speech bubble that types a message into a label, from the pure tag handling up to
 * queueing, skipping and a mouth that opens on vowels. The fixture builds the bubble inactive, so
 * a test can set its fields first and then activate it, which matters where enabling itself starts
 * the speech. Run steps the world in one-millisecond frames and records when each text first
 * appeared. Callbacks are logged together with the label's text at that moment, so their order
 * relative to the typed letters can be checked.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRichTextLabel.h"
#include "flumo/texteffects/SpeechBubble.h"
#include "flumo/texteffects/SpeechBubbleMouth.h"
#include "flumo/texteffects/TextEffectsTexts.h"

namespace {

using engine::GameObject;
using Flumo::SpeechBubble;

// Holds a canvas with a label and a bubble that writes into it. The callbacks capture the fixture,
// and completed counts finished messages across the whole test.
class SpeechBubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        GameObject* labelObject = GameObject::CreateUI("Label", canvasObject->transform());
        label = labelObject->AddComponent<engine::UIRichTextLabel>();
        bubbleObject = GameObject::CreateUI("Bubble", canvasObject->transform());
        // Deactivated before the component is added, so that nothing tied to enabling runs until
        // Activate is called.
        bubbleObject->SetActive(false);
        bubble = bubbleObject->AddComponent<SpeechBubble>();
        bubble->textArea = label;
        // Storing the label's text along with the event shows what was visible when the callback
        // ran: "vocal@H" means only H was shown when the vowel i was announced.
        bubble->onWord.Add([this] { events.push_back("word@" + label->text()); });
        bubble->onVocal.Add([this] { events.push_back("vocal@" + label->text()); });
        bubble->onCompleted.Add([this] { ++completed; });
    }

    void Activate() { bubbleObject->SetActive(true); }

    // Steps in small frames and notes the game time each new text appeared at.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; otherwise a quotient slightly below 300
        // would be cut to 299.
        const int frames = static_cast<int>(seconds / world.frameSeconds() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            // Only the first appearance of a text is kept. The time is relative to start, which a
            // test has to set itself if it wants to compare times.
            if (shownAt.find(label->text()) == shownAt.end()) shownAt[label->text()] = engine::Time::time() - start;
        }
    }

    // Frames of 1 ms are short against the letter delay of 0.02 s, so the times can be checked to
    // within a few milliseconds.
    engine::testing::World world{0.001f};
    GameObject* canvasObject = nullptr;
    GameObject* bubbleObject = nullptr;
    engine::UIRichTextLabel* label = nullptr;
    SpeechBubble* bubble = nullptr;
    std::vector<std::string> events;
    int completed = 0;
    std::map<std::string, float> shownAt;
    float start = 0.0f;
};

TEST_F(SpeechBubbleTest, TypesLetterByLetterWithWordAndVowelCallbacks) {
    Activate();
    start = engine::Time::time();
    bubble->Show("Hi there", true);
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(bubble->done);
    EXPECT_TRUE(bubble->showing);
    // A letter takes 0.02 s and a space 0.05 s. "Hi" is complete at 0.04, the space follows at
    // 0.09, and the five letters of "there" end at 0.19.
    Run(0.3f);
    EXPECT_NEAR(shownAt.at("H"), 0.02f, 0.003f);
    EXPECT_NEAR(shownAt.at("Hi"), 0.04f, 0.003f);
    EXPECT_NEAR(shownAt.at("Hi "), 0.09f, 0.003f);
    EXPECT_NEAR(shownAt.at("Hi there"), 0.19f, 0.004f);
    // Callbacks come one pause before their character shows; upper-case H is no vowel.
    EXPECT_EQ(events, (std::vector<std::string>{"word@", "vocal@H", "word@Hi", "vocal@Hi th", "vocal@Hi ther"}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(bubble->done);
    // A typed-out message stays on display: done and showing are both true until it is hidden or
    // replaced.
    EXPECT_TRUE(bubble->showing);
}

TEST_F(SpeechBubbleTest, EmptyMessageCompletesAfterOneLetterDelayWithoutWord) {
    Activate();
    bubble->Show("", true);
    // Even with nothing to type, completion is not reported inside Show. It comes after the one
    // letter delay of 0.02 s, which the 0.03 s below cover.
    EXPECT_EQ(completed, 0);
    Run(0.03f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(events.empty());
}

TEST(SpeechBubbleText, TagsAppearWholeOnceTheTypingReachesThem) {
    const std::string message = "<color=red>ab</color>";
    const std::string stripped = SpeechBubble::StripHtmlTags(message);
    EXPECT_EQ(stripped, "ab");
    // Tag positions are indexes into the original message, tags included: the opening tag takes 0
    // to 10, the letters sit at 11 and 12, and the closing tag starts at 13.
    const std::vector<SpeechBubble::Tag> tags = {{0, "<color=red>"}, {13, "</color>"}};
    struct Case {
        int count;
        const char* visible;
    };
    // A tag is inserted once the typing has reached its position. After one letter the position is
    // 12, so the closing tag at 13 is held back; the second letter reaches it.
    for (const Case& c : {Case{0, "<color=red>"}, Case{1, "<color=red>a"}, Case{2, "<color=red>ab</color>"}}) {
        EXPECT_EQ(SpeechBubble::BuildVisibleMessage(stripped, tags, c.count), c.visible);
    }
    // Comparison signs in a sentence read as one tag and are never typed.
    EXPECT_EQ(SpeechBubble::StripHtmlTags("1 < 2 and 3 > 2, <b>x"), "1  2, x");
    // A tag stays on one line: a "<" closed only after a line feed is text.
    EXPECT_EQ(SpeechBubble::StripHtmlTags("1 < 2\nand 3 > 2, <b>x"), "1 < 2\nand 3 > 2, x");
    EXPECT_EQ(SpeechBubble::StripHtmlTags("a<\r>b"), "ab");  // a carriage return does not end a line here
    // Characters, not bytes: a two-byte letter is typed whole.
    EXPECT_EQ(SpeechBubble::BuildVisibleMessage("\xC3\xA9t\xC3\xA9", {}, 1), "\xC3\xA9");
}

TEST_F(SpeechBubbleTest, TagsAreShownWhileTyping) {
    Activate();
    bubble->Show("<b>a</b>", true);
    // The tag at the very start is already in the label when Show returns, before any letter is
    // typed.
    EXPECT_EQ(label->text(), "<b>");
    Run(0.1f);
    EXPECT_EQ(shownAt.count("<b>a"), 0u);  // the closing tag comes with the last character
    EXPECT_EQ(label->text(), "<b>a</b>");
}

TEST_F(SpeechBubbleTest, ALessThanSignBeforeALineBreakIsTyped) {
    Activate();
    // The line feed keeps this from being a tag, so all three characters are typed one by one and
    // the partial texts must show up in shownAt.
    bubble->Show("<\n>", true);
    Run(0.1f);
    EXPECT_EQ(shownAt.count("<"), 1u);
    EXPECT_EQ(shownAt.count("<\n"), 1u);
    EXPECT_EQ(label->text(), "<\n>");
}

TEST_F(SpeechBubbleTest, ATextAreaThatIsNoLabelWarnsOnce) {
    engine::Image* image = GameObject::CreateUI("Picture", canvasObject->transform())->AddComponent<engine::Image>();
    bubble->textArea = image;
    // The text area is now consulted for the message on enabling as well as for each typed letter,
    // yet the warning may be logged only once.
    bubble->getMessageToText = true;
    Activate();
    bubble->Show("abc", true);
    Run(0.2f);
    EXPECT_EQ(completed, 1);  // the typing still runs its course
    EXPECT_EQ(world.logs().CountContaining(Flumo::Texts::kBubbleTextAreaNotALabel), 1);
}

TEST_F(SpeechBubbleTest, SkipInputCompletesOnceThenAdvancesTheQueue) {
    Activate();
    bubble->Show("<i>first</i>", true);
    bubble->Show("second", false);  // typing: queued
    EXPECT_EQ(bubble->queue->size(), 1u);
    // Stops after the first letter, in the middle of typing, so that the click has something to
    // cut short.
    Run(0.03f);
    // Press and release each get a step of their own, so the press lasts one frame and counts as a
    // single skip.
    world.input().MouseButtonDown(0);
    world.Step();
    world.input().MouseButtonUp(0);
    world.Step();
    EXPECT_EQ(label->text(), "<i>first</i>");
    EXPECT_TRUE(bubble->done);
    // The five letters would need only 0.1 s in all. If the skipped routine were still alive, it
    // would finish in this time and raise completed to 2.
    Run(0.3f);
    EXPECT_EQ(completed, 1);  // the stopped routine does not report again
    // A typed text waits for the input; the queue does not start by itself.
    EXPECT_EQ(label->text(), "<i>first</i>");

    // On a finished text with a queue this starts the next message; the same call further down
    // finds the queue empty and hides the bubble.
    bubble->SkipOrHide();
    EXPECT_FALSE(bubble->done);
    Run(0.3f);
    EXPECT_EQ(label->text(), "second");
    EXPECT_EQ(completed, 2);
    bubble->SkipOrHide();
    EXPECT_FALSE(bubble->showing);
}

TEST_F(SpeechBubbleTest, ShowReplacesATypedTextAndForceDropsTheQueue) {
    Activate();
    bubble->Show("one", true);
    Run(0.2f);
    ASSERT_TRUE(bubble->done);
    bubble->Show("two", false);  // typed out and nothing queued: at once
    EXPECT_FALSE(bubble->done);
    // "two" is still being typed, so this one is queued. The forced message after it then replaces
    // "two" and empties the queue, and "three" is never shown.
    bubble->Show("three", false);
    bubble->Show("four", true);
    EXPECT_TRUE(bubble->queue->empty());
    Run(0.2f);
    EXPECT_EQ(label->text(), "four");
    bubble->Hide();
    EXPECT_FALSE(bubble->showing);
}

TEST_F(SpeechBubbleTest, SpeechToEnableTypesTheMessageAfterTheDelay) {
    // The text and the options must be set before Activate, since enabling takes the label's text
    // as the message and then clears the label.
    label->SetText("from the label");
    bubble->getMessageToText = true;
    bubble->speechToEnable = true;
    bubble->delaySpeechToEnable = 0.05f;
    Activate();
    EXPECT_EQ(bubble->message, "from the label");
    EXPECT_EQ(label->text(), "");
    Run(0.04f);
    // Only 0.04 s of the 0.05 s delay have passed. Typing has not begun, so done still has its
    // idle value of true.
    EXPECT_TRUE(bubble->done);
    // Twelve letters at 0.02 s and two spaces at 0.05 s take 0.34 s, which fits well into this
    // span.
    Run(0.5f);
    EXPECT_EQ(label->text(), "from the label");
    EXPECT_EQ(completed, 1);
}

TEST_F(SpeechBubbleTest, MouthShowsBrieflyAfterEachVowel) {
    Activate();
    GameObject* mouthObject = GameObject::Create("Mouth");
    // Kept inactive until the bubble and the object to hide are assigned. Activating it then puts
    // the mouth in its closed state, with the renderer off and a scale of zero.
    mouthObject->SetActive(false);
    auto* renderer = mouthObject->AddComponent<engine::SpriteRenderer>();
    GameObject* closed = GameObject::CreateUI("Closed", canvasObject->transform());
    auto* mouth = mouthObject->AddComponent<Flumo::SpeechBubbleMouth>();
    mouth->speechBubble = bubble;
    mouth->hideOnOpen = closed;
    mouthObject->SetActive(true);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(mouthObject->transform()->localScale(), engine::Vector3(0.0f, 0.0f, 0.0f));

    bubble->Show("a", true);  // the vowel is reported at once
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(mouthObject->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));  // its scale when created
    EXPECT_FALSE(closed->activeSelf());
    // The mouth is still open 0.06 s after the vowel and closed again by 0.08 s. Closing also
    // brings back the object hidden while it was open.
    Run(0.06f);
    EXPECT_TRUE(renderer->enabled());
    Run(0.02f);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(mouthObject->transform()->localScale(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(closed->activeSelf());
}

} // namespace
