#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "sdk/widgets/DownloadManager.h"

namespace engine {
class Button;
class RawImage;
class Text;
class Texture2D;
} // namespace engine

namespace Ovix {

// Cross-promotion: a button with an icon and a name that shows the
// publisher's next application every _timeRefresh seconds of real time and
// opens its link when tapped. The list is remote configuration
// ("cf_other_games", a JSON array of {"name", "link", "image_url"}); icons
// come through the downloader at 128 x 128. The widget hides itself until it
// has a list with at least one entry.
class OtherGames : public engine::Behaviour {
    ENGINE_OBJECT(OtherGames, engine::Behaviour, "Ovix", 0)

public:
    struct GameInfo {
        std::string name;
        std::string image_url;
        std::string link;
        bool IsImageLoaded = false;  // an icon download ended with something other than NoInternet
        std::shared_ptr<engine::Texture2D> texture;
    };

    OtherGames() = default;
    OtherGames(const OtherGames& other) = default;

    engine::Ref<engine::Button> _btnGame;
    engine::Ref<engine::RawImage> _gameIcon;
    engine::Ref<engine::Text> _txtName;
    float _timeRefresh = 15.0f;

    // True once the widget's object is gone (a download may answer later).
    bool IsDestroyed() const;

    // Reads the remote list; see the .cpp for the rules an entry must meet.
    void Initialization();
    // Shows the next entry and asks for its icon when it has none yet.
    void NextGame();
    void OnGameIconDownloaded(DownloadManager::Status status, const std::string& message, const DownloadData& data);
    void OnClickBtnGame();

    const std::vector<GameInfo>& gamesList() const { return _gamesList.get(); }
    int currentGameIndex() const { return _currentGameIndex; }
    bool isInitialized() const { return _isInitialized; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    GameInfo* CurrentGame();

    engine::Transient<std::vector<GameInfo>> _gamesList;
    int _currentGameIndex = -1;
    float _nextRefresh = std::numeric_limits<float>::max();
    bool _isLoading = false;
    bool _isInitialized = false;
    engine::Transient<std::optional<engine::EventToken>> _remoteConfigSubscription;
};

} // namespace Ovix
