#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Args.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transient.h"
#include "framework/presentation/AlertView.h"
#include "framework/presentation/View.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class Transform;
}

namespace Kivo {

class ListViewSO;
// The flying-sprite spawner; the root only holds it and hands it out.
class UIParticle;

// The root of the screen system: it holds the canvas, its scaler, the UI
// camera, the container under which every screen lives and the flying-sprite
// spawner. It turns the templates of the screen list into live screens, keeps
// them in a cache, finds them by type or by identity, opens and hides them
// and records the opening order in a history stack (last opened on top; one
// screen may stand in it more than once).
//
// In the generic operations T is View or a class derived from it; a screen
// is a T when its run-time class is T or derives from it. Every operation
// returns at once; transitions complete later.
class RootUI : public engine::Behaviour {
    ENGINE_OBJECT(RootUI, engine::Behaviour, "Kivo", -101)

public:
    using ViewList = std::vector<engine::Ref<View>>;

    RootUI() = default;
    RootUI(const RootUI& other) = default;

    // ---- authored fields ----
    // Chooses the reference resolution in SetupCanvas.
    bool isPortrait = true;
    // Keeps the root's object across scene loads.
    bool dontDestroyOnLoad = true;

    // The scene builder's wiring.
    void SetCanvas(engine::Canvas* canvas);
    void SetCanvasScaler(engine::CanvasScaler* canvasScaler);
    void SetUICamera(engine::Camera* camera);
    void SetViewContainer(engine::Transform* container);
    void SetParticle(engine::Ref<UIParticle> particle) { _uiParticle = particle; }

    // ---- read-only properties ----
    // The history, last opened at the back (screens destroyed meanwhile left out).
    const ViewList& ListViewHistory() {
        ForgetDestroyed();
        return *_viewHistory;
    }
    const ViewList& ListViewInit() const { return *_listViewInit; }
    UIParticle* Particle() const { return _uiParticle.Get(); }
    engine::Canvas* GetCanvas() const { return _canvas.Get(); }
    engine::CanvasScaler* GetCanvasScaler() const { return _canvasScaler.Get(); }
    engine::Camera* GetUICamera() const { return _uiCamera.Get(); }
    engine::Transform* GetViewContainer() const { return _viewContainer.Get(); }

    // Called by the UI module: the configured screen list is preloaded, then
    // the flying-sprite spawner is initialised when it is configured and
    // present (through the "Initialize" method its class registers for calls
    // by name).
    void Initialize();
    // Takes the templates of the configured screen list and spawns the ones
    // marked for preloading.
    void Preload();
    void Preload(const ListViewSO* listView);
    // Reference resolution and match for the root's orientation.
    void SetupCanvas();

    // ---- opening ----
    // The first cached T (else a new copy of the first T template), opened
    // and pushed on the history. With hidePrevView the history's top is
    // hidden first. A showing screen is returned unchanged when checkShowing.
    template <class T>
    T* Open(const engine::Args& data = {}, bool hidePrevView = false, bool checkShowing = true) {
        return dynamic_cast<T*>(OpenMatching(&IsA<T>, TypeName<T>(), data, hidePrevView, checkShowing));
    }
    // The same by identity: the cached screen that is `_view`, else a copy of
    // the template that is `_view`.
    View* Open(View* _view, const engine::Args& data = {}, bool hidePrevView = false, bool checkShowing = true);
    // Open without the showing check: a showing screen is opened (and pushed) again.
    template <class T>
    T* TryOpen(const engine::Args& data = {}, bool hidePrevView = false) {
        return Open<T>(data, hidePrevView, false);
    }
    // Pops the history's top and opens it again (not pushed back).
    void OpenPrevious(const engine::Args& data = {});
    // A fresh copy of the first T template per call, opened and filled from
    // the setup; neither cached nor pushed.
    template <class T>
    T* OpenAlert(const AlertSetup& setup) {
        static_assert(std::is_base_of_v<AlertView, T>, "OpenAlert needs an AlertView class");
        return dynamic_cast<T*>(OpenAlertMatching(&IsA<T>, TypeName<T>(), setup));
    }

    // ---- spawning ----
    // A cached T is opened; otherwise the template is spawned (not opened).
    template <class T>
    T* Spawn(T* view, const engine::Args& data, bool hidePrevView) {
        if (IsExist<T>()) return Open<T>(data, hidePrevView, true);
        return SpawnViewCache(view);
    }
    // A cached T is opened; otherwise the template at `path` is spawned (not
    // opened). A new screen is cached whatever isCache says.
    template <class T>
    T* Spawn(std::string_view path, const engine::Args& data, bool isCache, bool hidePrevView) {
        (void)isCache;
        if (IsExist<T>()) return Open<T>(data, hidePrevView, true);
        return SpawnFromResource<T>(path);
    }
    // A copy of the template under the container, inactive and initialised, cached.
    template <class T>
    T* SpawnViewCache(T* _view) {
        return dynamic_cast<T*>(SpawnCopy(_view, true));
    }
    // The same, not cached.
    template <class T>
    T* SpawnAlert(T* _view) {
        return dynamic_cast<T*>(SpawnCopy(_view, false));
    }
    // Spawns the T template loaded from the resources at `path`.
    template <class T>
    T* SpawnFromResource(std::string_view path) {
        return dynamic_cast<T*>(SpawnFromResourceCore(path, engine::Resources::Load<T>(path)));
    }

    // ---- look-ups ----
    // The first screen of GetAll(isInitOnScene) that is a T; null with an
    // error line when none. A screen whose isInitOnScene is not set is
    // returned with an error line.
    template <class T>
    T* Get(bool isInitOnScene = true) {
        return dynamic_cast<T*>(GetMatching(&IsA<T>, TypeName<T>(), isInitOnScene));
    }
    View* Get(View* _view, bool isInitOnScene);
    // The cached screen that is `_view`; no initialisation check.
    View* Get(View* _view);
    // true: the cache itself (a live list, not a copy). false: the templates
    // whose isInitOnScene is set, in a list the root reuses on the next call;
    // null with an error line when there is none.
    const ViewList* GetAll(bool isInitOnScene);
    template <class T>
    bool IsExist() {
        return FindCached(&IsA<T>) != nullptr;
    }

    // ---- closing and the history ----
    // Both pop the history when `view` is its top; neither hides the screen.
    void Hide(View* view);
    void RemovePopup(View* view);
    // Pops the top; with hidePrevView the next entry is popped and reopened.
    void Remove(bool hidePrevView = false);
    // Pops every entry, hiding each.
    void RemoveAll();
    // Hides every showing cached screen.
    void HideAll();
    // Hides every showing cached screen that is not a T.
    template <class T>
    void HideIgnore() {
        HideMatching([](const View* v) { return !IsA<T>(v); }, {});
    }
    // Hides every showing cached T except those kept.
    template <class T>
    void HideIgnore(const std::vector<T*>& viewsToKeep) {
        std::vector<const View*> keep(viewsToKeep.begin(), viewsToKeep.end());
        HideMatching(&IsA<T>, keep);
    }
    // Uncaches and destroys a cached screen, drops it from the history, then
    // calls `action`. A screen the cache does not hold is left alone.
    template <class T>
    void Delete(T* view, const std::function<void()>& action = nullptr) {
        DeleteView(view, action);
    }

    // The screens on the container's direct children, in sibling order.
    static std::vector<View*> GetSortedChildPages(engine::Transform* container);
    // Bisection for the first entry deeper than `depth`, the list taken as
    // ordered by depth; equal depths keep the newcomer after them.
    static int FindInsertIndex(const std::vector<View*>& childPages, int depth);

protected:
    void Awake() override;

private:
    using Matcher = std::function<bool(const View*)>;

    template <class T>
    static bool IsA(const View* view) {
        static_assert(std::is_base_of_v<View, T>, "screens derive from View");
        return dynamic_cast<const T*>(view) != nullptr;
    }
    template <class T>
    static std::string TypeName() {
        return T::StaticType().shortName;
    }

    View* OpenMatching(const Matcher& isA, const std::string& typeName, const engine::Args& data, bool hidePrevView,
                       bool checkShowing);
    AlertView* OpenAlertMatching(const Matcher& isA, const std::string& typeName, const AlertSetup& setup);
    View* GetMatching(const Matcher& isA, const std::string& name, bool isInitOnScene);
    void HideMatching(const Matcher& isA, const std::vector<const View*>& keep);
    View* SpawnCopy(View* original, bool cache);
    View* SpawnFromResourceCore(std::string_view path, View* original);
    void DeleteView(View* view, const std::function<void()>& action);

    View* FindCached(const Matcher& isA);
    View* FindTemplate(const Matcher& isA) const;
    // Drops cache and history entries whose screen was destroyed behind the
    // root's back (with its scene, or by a direct destroy).
    void ForgetDestroyed();
    // Pops the history's top; null when the history is empty.
    View* PopHistory();

    engine::Transient<ViewList> _listViewInit;
    engine::Transient<ViewList> _listCacheView;
    engine::Transient<ViewList> _viewHistory;
    engine::Transient<ViewList> _listInitTemplates;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<UIParticle> _uiParticle;
    engine::Ref<engine::Transform> _viewContainer;
};

} // namespace Kivo
