#include "sdk/widgets/OtherGames.h"

namespace Ovix {

bool OtherGames::IsDestroyed() const { return IsMarkedForDestroy(); }
void OtherGames::Initialization() {}
void OtherGames::NextGame() {}
void OtherGames::OnGameIconDownloaded(DownloadManager::Status, const std::string&, const DownloadData&) {}
void OtherGames::OnClickBtnGame() {}
void OtherGames::Start() {}
void OtherGames::Update() {}
void OtherGames::OnDisable() {}
void OtherGames::OnDestroy() {}
void OtherGames::Subscribe() {}
void OtherGames::Unsubscribe() {}
OtherGames::GameInfo* OtherGames::CurrentGame() { return nullptr; }

} // namespace Ovix
