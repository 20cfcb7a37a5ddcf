/*
 * Counts the event systems once on waking: several are reduced to the first one found, none leads
 * to a new object with an input module, and a single one is left alone.
 */
#include "framework/presentation/EventSystemManager.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "framework/kernel/Logg.h"
#include "framework/presentation/PresentationTexts.h"

namespace Kivo {

void EventSystemManager::Awake() {
    const std::vector<engine::EventSystem*> systems = engine::Object::FindObjectsOfType<engine::EventSystem>();
    if (systems.size() > 1) {
        // The whole object goes, including its other components and children, and the search order
        // decides which one stays.
        for (size_t i = 1; i < systems.size(); ++i) engine::Object::Destroy(systems[i]->gameObject());
        Logg::LogWarning(PresentationTexts::kEventSystemDuplicates);
    } else if (systems.empty()) {
        engine::GameObject* owner = engine::GameObject::Create(std::string(PresentationTexts::kEventSystemName));
        owner->AddComponent<engine::EventSystem>();
        owner->AddComponent<engine::StandaloneInputModule>();
    }
}

} // namespace Kivo
