#include "sdk/widgets/OtherGames.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Format.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/Keys.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/RemoteConfigManager.h"

namespace Ovix {

namespace {

using RemoteKey = Keys::RemoteConfig;

constexpr std::string_view kInitFailed = "OtherGames: Init failed, details: ";
constexpr std::string_view kMissingMember = "element {0} has no \"{1}\"";
constexpr std::string_view kNotObject = "element {0} is not an object";
constexpr std::string_view kRefusedLink = "element {0}: the link is not a web or store address";
constexpr std::string_view kRefusedImage = "element {0}: the image address is not a web address";
constexpr int kIconSize = 128;

void LogInitFailed(std::string_view details) { OvixLogger::LogError(std::string(kInitFailed) + std::string(details)); }

// A member as text; a member of another kind counts as none.
std::string TextMember(const nlohmann::json& element, const char* name) {
    const auto found = element.find(name);
    return found != element.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// One element of the remote list as an entry, or none. A malformed element
// (not an object, a member missing, an address that may not be used) costs
// only itself, with the error line; a member that is not text drops the
// entry without one.
std::optional<OtherGames::GameInfo> ReadEntry(const nlohmann::json& element, size_t index) {
    if (!element.is_object()) {
        LogInitFailed(engine::Format(kNotObject, static_cast<int>(index)));
        return std::nullopt;
    }
    for (const char* member : {"name", "link", "image_url"}) {
        if (!element.contains(member)) {
            LogInitFailed(engine::Format(kMissingMember, static_cast<int>(index), member));
            return std::nullopt;
        }
    }
    OtherGames::GameInfo info;
    info.name = TextMember(element, "name");
    info.link = TextMember(element, "link");
    info.image_url = TextMember(element, "image_url");
    if (info.link.empty() || info.image_url.empty()) return std::nullopt;
    // Remote data decides neither what the system opens nor what is fetched.
    if (!engine::UrlOpener::IsAllowed(info.link)) {
        LogInitFailed(engine::Format(kRefusedLink, static_cast<int>(index)));
        return std::nullopt;
    }
    if (!DownloadManager::IsWebAddress(info.image_url)) {
        LogInitFailed(engine::Format(kRefusedImage, static_cast<int>(index)));
        return std::nullopt;
    }
    return info;
}

// The entries of the remote text. Text that is not JSON logs the error line;
// JSON that is not an array gives none, silently.
std::vector<OtherGames::GameInfo> ParseGames(const std::string& text) {
    std::vector<OtherGames::GameInfo> games;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        LogInitFailed(error.what());
        return games;
    }
    if (!root.is_array()) return games;
    for (size_t index = 0; index < root.size(); ++index) {
        const nlohmann::json& element = root[index];
        if (element.is_null()) continue;
        if (std::optional<OtherGames::GameInfo> info = ReadEntry(element, index)) games.push_back(std::move(*info));
    }
    return games;
}

} // namespace

bool OtherGames::IsDestroyed() const {
    const engine::GameObject* object = gameObject();
    return IsMarkedForDestroy() || !object || object->IsMarkedForDestroy();
}

void OtherGames::Start() {
    gameObject()->SetActive(false);
    if (engine::Button* button = _btnGame.Get()) {
        engine::Ref<OtherGames> self(this);
        button->onClick().AddListener([self] {
            if (OtherGames* widget = self.Get()) widget->OnClickBtnGame();
        });
    }
    _isInitialized = false;
    _nextRefresh = std::numeric_limits<float>::max();
    // Any answer counts: a configuration that already failed still serves
    // its stored and default values, and no second answer will come.
    if (RemoteConfigManager::IsInitialized().has_value()) {
        Initialization();
    } else {
        Subscribe();
    }
}

void OtherGames::Subscribe() {
    if (_remoteConfigSubscription->has_value()) return;
    engine::Ref<OtherGames> self(this);
    _remoteConfigSubscription = RemoteConfigManager::OnInitialized().Add([self] {
        if (OtherGames* widget = self.Get()) widget->Initialization();
    });
}

void OtherGames::Unsubscribe() {
    if (!_remoteConfigSubscription->has_value()) return;
    RemoteConfigManager::OnInitialized().Remove(**_remoteConfigSubscription);
    _remoteConfigSubscription = std::nullopt;
}

void OtherGames::OnDisable() { Unsubscribe(); }

void OtherGames::OnDestroy() {
    Unsubscribe();
    for (GameInfo& game : _gamesList.get()) game.texture.reset();
    _gamesList->clear();
}

void OtherGames::Initialization() {
    if (IsDestroyed() || _isInitialized) return;
    const std::string text = RemoteConfigManager::GetString(RemoteKey::CfOtherGames, "");
    if (text.empty()) return;  // hidden, and still waiting for a later answer
    _currentGameIndex = -1;
    _gamesList = ParseGames(text);
    _isInitialized = true;
    // An empty list would show a button that never rotates: stay hidden.
    if (_gamesList->empty()) return;
    gameObject()->SetActive(true);
    _nextRefresh = 0.0f;
}

void OtherGames::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    if (now <= _nextRefresh) return;
    if (!_isLoading) NextGame();
    _nextRefresh = now + _timeRefresh;
}

OtherGames::GameInfo* OtherGames::CurrentGame() {
    if (_currentGameIndex < 0 || _currentGameIndex >= static_cast<int>(_gamesList->size())) return nullptr;
    return &_gamesList.get()[static_cast<size_t>(_currentGameIndex)];
}

void OtherGames::NextGame() {
    if (!_isInitialized || _gamesList->empty()) return;
    _isLoading = true;
    _currentGameIndex = (_currentGameIndex + 1) % static_cast<int>(_gamesList->size());
    GameInfo& game = *CurrentGame();
    if (engine::RawImage* icon = _gameIcon.Get()) icon->SetTexture(game.texture);
    if (engine::Text* label = _txtName.Get()) label->SetText(game.name);
    if (game.IsImageLoaded || game.texture) {
        _isLoading = false;
        return;
    }
    // The answer may come after this widget is gone, or before GetJpg returns.
    engine::Ref<OtherGames> self(this);
    DownloadManager::GetJpg(game.image_url, DownloadImageOptions(kIconSize, kIconSize),
                            [self](DownloadManager::Status status, const std::string& message, const DownloadData& data) {
                                if (OtherGames* widget = self.Get()) widget->OnGameIconDownloaded(status, message, data);
                            });
}

void OtherGames::OnGameIconDownloaded(DownloadManager::Status status, const std::string& /*message*/,
                                      const DownloadData& data) {
    if (IsDestroyed()) return;
    GameInfo* game = CurrentGame();
    if (!game) return;
    // Only a missing network is worth another try on the next round.
    if (status != DownloadManager::Status::NoInternet) game->IsImageLoaded = true;
    if (const auto* texture = std::get_if<std::shared_ptr<engine::Texture2D>>(&data); texture && *texture) {
        game->texture = *texture;
        if (engine::RawImage* icon = _gameIcon.Get()) icon->SetTexture(*texture);
    }
    _isLoading = false;
}

void OtherGames::OnClickBtnGame() {
    if (IsDestroyed() || !_isInitialized) return;
    const GameInfo* game = CurrentGame();
    if (!game || game->link.empty()) return;
    AnalyticsManager::LogFirebaseEvent(Keys::Event::EventOtherGameClick, std::string(Keys::Event::ParamName), game->name);
    engine::Application::OpenURL(game->link);
}

} // namespace Ovix
