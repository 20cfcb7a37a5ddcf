#include "flumo/tween/TweenProviderManager.h"

#include "engine/base/Console.h"
#include "engine/core/BorrowedList.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "flumo/core/FlumoTexts.h"

namespace Flumo {

std::vector<ITweenProvider*> TweenProviderManager::Providers() const {
    return GetComponentsInChildren<ITweenProvider>(false);
}

void TweenProviderManager::SetupSetting() {
    for (ITweenProvider* provider : Providers())
        provider->InitFromMG(playOnEnable, setAutoKill, updateType, useUnscaledTime);
}

void TweenProviderManager::AddProvider() {
    providers.clear();
    for (TweenBaseProvider* provider : GetComponentsInChildren<TweenBaseProvider>(false)) {
        providers.emplace_back(provider);
        provider->InitFromMG(playOnEnable, setAutoKill, updateType, useUnscaledTime);
    }
}

// Each fan-out walks a snapshot: a provider's play may switch objects on or
// off below the manager, which must not disturb the walk.
void TweenProviderManager::Play() {
    // Played on every combo step of a run: the snapshot is a borrowed list.
    engine::BorrowedList<ITweenProvider*> snapshot;
    if (const engine::GameObject* owner = gameObject()) owner->GetComponentsInChildren(*snapshot, false);
    for (ITweenProvider* provider : *snapshot) provider->Play();
}

void TweenProviderManager::Stop() {
    for (ITweenProvider* provider : Providers()) provider->Stop();
}

void TweenProviderManager::Rewind() {
    for (ITweenProvider* provider : Providers()) provider->Rewind();
}

void TweenProviderManager::Preview(float time) {
    for (ITweenProvider* provider : Providers()) provider->Preview(time);
}

float TweenProviderManager::GetTotalDuration() {
    float total = 0.0f;
    for (ITweenProvider* provider : Providers()) {
        const float duration = provider->GetDuration();
        if (duration > 0.0f) total += duration;
    }
    engine::Console::Log(engine::Format(Texts::kTotalDuration, total), this);
    return total;
}

void TweenProviderManager::Awake() {
    SetupSetting();
    AddProvider();
}

} // namespace Flumo
