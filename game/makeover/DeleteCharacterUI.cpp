/*
 * Shows the character from the skin list passed on opening and asks whether to delete it. On
 * confirmation the collection screen does the deleting, on its focused card; this screen holds
 * only the skin text.
 */
#include "game/makeover/DeleteCharacterUI.h"

#include "engine/core/GameObject.h"
#include "game/makeover/CollectionUI.h"
#include "game/makeover/RigShow.h"

namespace Game {

void DeleteCharacterUI::Initialize(Kivo::RootUI* rootUI) {
    Kivo::View::Initialize(rootUI);
    if (engine::Button* button = btnCancel.Get()) button->onClick().AddListener([this] { ClickCancel(); });
    if (engine::Button* button = btnDelete.Get()) button->onClick().AddListener([this] { ClickDelete(); });
}

void DeleteCharacterUI::Open(const engine::Args& data) {
    Kivo::View::Open(data);
    std::optional<std::string> skins = data.Get<std::string>(0);
    // Replaced on each opening, even by nothing, so an earlier character's look cannot linger;
    // RefreshRig reads it next.
    _skins = skins;
    RefreshRig();
}

void DeleteCharacterUI::RefreshRig() {
    // Without a skin list the character wears the default look.
    RigShow::DressDancing(skel.Get(), _skins ? RigShow::SplitSkins(*_skins) : std::vector<std::string>{});
}

void DeleteCharacterUI::ClickCancel() { Hide(); }

void DeleteCharacterUI::ClickDelete() {
    Hide();
    if (CollectionUI* screen = CollectionUI::Find()) screen->OnDeleteCharacter();
}

} // namespace Game
