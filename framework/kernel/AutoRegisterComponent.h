#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/LoopTexts.h"

namespace Kivo {

// A component that joins the tick loop (Main::Loop()) while it is enabled.
// A subclass implements one of the receiver interfaces; an override of
// OnEnable or OnDisable that keeps the registration calls this class's one.
// Without a loop module nothing is registered and a warning says so.
class AutoRegisterComponent : public engine::Behaviour {
    ENGINE_OBJECT(AutoRegisterComponent, engine::Behaviour, "Kivo", 0)

public:
    AutoRegisterComponent() = default;
    AutoRegisterComponent(const AutoRegisterComponent&) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kivo

// Marks a component class so that the tick loop registers its scene
// components when it starts; place it in the class's .cpp file. Only the
// exact class carries the mark.
#define KIVO_AUTO_REGISTER_UPDATE(Type) ENGINE_MARK(Type, std::string(::Kivo::LoopTexts::kAutoRegisterUpdateMark))
