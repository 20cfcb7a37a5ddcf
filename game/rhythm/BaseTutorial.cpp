/*
 * Runs a touch hint on two coroutine timers. InitTut shows the content and starts ArmAfter, which
 * sets isShow; Update then waits for a press and starts HideAfter through Hide. Each timer has its
 * own handle, so a restart first stops its earlier run.
 */
#include "game/rhythm/BaseTutorial.h"

#include "engine/input/Input.h"

namespace Game {

namespace {

constexpr float kArmSeconds = 1.0f;
constexpr float kHideAfterTouchSeconds = 2.0f;
constexpr int kPrimaryButton = 0;

} // namespace

void BaseTutorial::Stop(engine::Transient<engine::RoutineHandle>& handle) {
    if (!handle->IsNull()) StopCoroutine(*handle);
    *handle = {};
}

void BaseTutorial::InitTut() {
    isShow = false;
    if (engine::GameObject* content = objContent.Get()) content->SetActive(true);
    Stop(_hiding);
    Stop(_arming);
    if (isActiveAndEnabled()) *_arming = StartCoroutine(ArmAfter(kArmSeconds));
}

void BaseTutorial::Hide(float delay) {
    Stop(_hiding);
    // On an inactive or disabled hint no timer starts and the content stays as it is.
    if (isActiveAndEnabled()) *_hiding = StartCoroutine(HideAfter(delay));
}

void BaseTutorial::Update() {
    if (!isShow) return;
    if (!engine::Input::GetMouseButtonDown(kPrimaryButton) && !engine::Input::GetMouseButton(kPrimaryButton)) return;
    // Disarmed first, or a held button would restart the delay every frame.
    isShow = false;
    Hide(kHideAfterTouchSeconds);
}

engine::Routine BaseTutorial::ArmAfter(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    isShow = true;
}

engine::Routine BaseTutorial::HideAfter(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    if (engine::GameObject* content = objContent.Get()) content->SetActive(false);
}

} // namespace Game
