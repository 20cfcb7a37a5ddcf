#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"

namespace Game {

// The confirmation before a saved character is deleted; shows the character.
class DeleteCharacterUI : public Kivo::View {
    ENGINE_OBJECT(DeleteCharacterUI, Kivo::View, "Game", 0)

public:
    DeleteCharacterUI() = default;
    DeleteCharacterUI(const DeleteCharacterUI& other) = default;

    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnDelete;
    engine::Ref<engine::UISkeleton> skel;
    // The skin list of the character to delete; none when the opening data
    // held no text.
    std::optional<std::string> _skins;

    void Initialize(Kivo::RootUI* rootUI) override;
    // Data: [the skin list, comma-separated].
    void Open(const engine::Args& data = {}) override;
    void RefreshRig();
    void ClickCancel();
    void ClickDelete();
};

} // namespace Game
