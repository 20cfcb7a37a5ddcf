/*
 * Fills a popup from a request and ends it by destroying its object. SetData passes the texts to
 * the labels, the callbacks to the buttons and the time to a delayed call; a button press and the
 * end of the delay both lead to OnClose. The stored callbacks hold the alert through a Ref and
 * look it up when they run, because it may be gone by then.
 */
#include "framework/presentation/AlertView.h"

#include <utility>

#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/controls/Button.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/TimeUtils.h"
#include "framework/kernel/UIExtensions.h"
#include "framework/presentation/PresentationTexts.h"

namespace Kivo {

void AlertView::SetData(const AlertSetup& setup) {
    SetTile(setup.title);
    SetMessage(setup.message);
    SetOkButton(setup.onOk);
    SetCancelButton(setup.onCancel);
    SetTimeHide(setup.timeHide);
}

bool AlertView::SetText(engine::GameObject* holder, std::string_view text) {
    // A null holder and a holder without either label both return false, so the callers log the
    // same error for both.
    if (!holder) return false;
    if (auto* label = holder->GetComponent<engine::UIRichTextLabel>()) {
        label->SetText(text);
        return true;
    }
    // The legacy text is tried only when there is no rich-text label; with both on one object,
    // only the rich-text label changes.
    if (auto* legacy = holder->GetComponent<engine::Text>()) {
        legacy->SetText(text);
        return true;
    }
    return false;
}

void AlertView::SetTile(std::string_view _title) {
    if (_title.empty()) return;
    if (!SetText(title.Get(), _title)) Logg::LogError(PresentationTexts::kTitleNoText);
}

void AlertView::SetMessage(std::string_view _message) {
    if (_message.empty()) return;
    if (!SetText(message.Get(), _message)) Logg::LogError(PresentationTexts::kMessageNoText);
}

void AlertView::BindButton(engine::Button* button, std::function<void()> callback) {
    if (!button) return;
    if (!callback) {
        button->gameObject()->SetActive(false);
        return;
    }
    // The listener may outlive this component (it sits on the button), so
    // it reaches the alert through a Ref.
    const engine::Ref<AlertView> self(this);
    UIExtensions::BindButton(button, [self, callback = std::move(callback)] {
        // The callback runs before the close, while the alert still exists. It may destroy the
        // alert itself, so self is looked up only afterwards.
        callback();
        if (AlertView* alert = self.Get()) alert->OnClose();
    });
}

void AlertView::SetOkButton(std::function<void()> onOk) { BindButton(okButton.Get(), std::move(onOk)); }

void AlertView::SetCancelButton(std::function<void()> onCancel) {
    BindButton(cancelButton.Get(), std::move(onCancel));
}

void AlertView::SetTimeHide(float time) {
    // Returning here also leaves timeHide at its earlier value.
    if (time <= 0.0f) return;
    timeHide = time;
    // Hosted by the alert itself: a button that closes it first ends the
    // wait, so it is never closed twice.
    const engine::Ref<AlertView> self(this);
    TimeUtils::DoDelay(
        this, time,
        [self] {
            if (AlertView* alert = self.Get()) alert->OnClose();
        },
        false);
}

// Drops the listeners of both buttons, so an alert that is enabled again needs its buttons bound
// again.
void AlertView::OnDisable() {
    View::OnDisable();
    if (engine::Button* ok = okButton.Get()) ok->onClick().RemoveAllListeners();
    if (engine::Button* cancel = cancelButton.Get()) cancel->onClick().RemoveAllListeners();
}

void AlertView::OnClose() { engine::Object::Destroy(gameObject()); }

} // namespace Kivo
