/*
 * Turns screen templates into live screens and tracks them in lists of refs: Preload fills the
 * templates, SpawnCopy adds live copies to the cache, and opening records the order in the
 * history. An open request hides the old top if asked, searches the cache, falls back to a
 * template copy, calls the screen's Open and then pushes it. Screen code run along the way may
 * destroy screens or change these lists, so methods prune dead entries, walk snapshots and test a
 * ref again after such calls. Look-ups by template find nothing until Preload has run.
 */
#include "framework/presentation/RootUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/ListViewSO.h"
#include "framework/presentation/PresentationTexts.h"

namespace Kivo {

namespace {

// A screen that is gone, or on its way out at the end of the frame.
bool IsGone(const engine::Ref<View>& ref) {
    View* view = ref.Get();
    // A screen waiting for destruction can still be reached through its ref, so the marks on the
    // component and on its object are both tested. The null test comes first because the others
    // dereference the pointer.
    return !view || view->IsMarkedForDestroy() || view->gameObject()->IsMarkedForDestroy();
}

const DataConfigs* ConfiguredData() {
    GameConfigsManager* configs = Main::Configs();
    ConfigInit* init = configs ? configs->init() : nullptr;
    return init ? &init->data : nullptr;
}

} // namespace

void RootUI::Awake() {
    if (dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(gameObject());
}

void RootUI::SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }
void RootUI::SetCanvasScaler(engine::CanvasScaler* canvasScaler) { _canvasScaler = canvasScaler; }
void RootUI::SetUICamera(engine::Camera* camera) { _uiCamera = camera; }
void RootUI::SetViewContainer(engine::Transform* container) { _viewContainer = container; }

void RootUI::Initialize() {
    const DataConfigs* data = ConfiguredData();
    if (!data) return;
    if (!data->listViewS0.empty()) Preload();
    // The setting acts only as a switch here: it is tested for being empty, and the spawner itself
    // comes from the ref wired by SetParticle.
    if (!data->uiParticleSO.empty()) {
        // The spawner is reached through the method it registers for calls
        // by name, so the root needs nothing of it beyond its handle.
        if (engine::Object* particle = engine::Object::FromHandle(_uiParticle.handle())) {
            if (const auto* initialize = particle->GetType().FindMethod("Initialize")) (*initialize)(*particle);
        }
    }
}

void RootUI::Preload() {
    const DataConfigs* data = ConfiguredData();
    const ListViewSO* asset = nullptr;
    if (data && !data->listViewS0.empty()) asset = engine::Resources::Load<ListViewSO>(data->listViewS0);
    // A missing configuration, an empty path and a failed load all arrive as null, so the overload
    // reports them with the same error line.
    Preload(asset);
}

void RootUI::Preload(const ListViewSO* listView) {
    if (!listView) {
        Logg::LogError(PresentationTexts::kListViewNull);
        return;
    }
    ViewList& templates = *_listViewInit;
    // A second preload replaces the templates but leaves the screens already cached.
    templates.clear();
    for (const DataViewUI& entry : listView->Views()) {
        View* found = engine::Resources::Load<View>(entry.view);
        if (!found) {
            Logg::LogError(std::string(PresentationTexts::kNoPopupAtPath) + entry.view);
            // A bad entry is skipped and the rest still load, so positions in the template list
            // need not match those in Views().
            continue;
        }
        templates.emplace_back(found);
    }
    // A snapshot: spawning runs screen code that could touch the list.
    const ViewList snapshot = templates;
    for (const engine::Ref<View>& ref : snapshot)
        if (View* view = ref.Get(); view && view->isPreloadSpawn) SpawnViewCache(view);
}

void RootUI::SetupCanvas() {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetReferencePixelsPerUnit(100.0f);
    engine::CanvasScaler* scaler = _canvasScaler.Get();
    // Canvas and scaler are handled separately: a missing canvas does not stop the scaler setup,
    // and a missing scaler ends it quietly.
    if (!scaler) return;
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    if (isPortrait) {
        scaler->SetReferenceResolution(engine::Vector2(1080.0f, 1920.0f));
        scaler->SetMatchWidthOrHeight(0.0f);
    } else {
        scaler->SetReferenceResolution(engine::Vector2(1920.0f, 1080.0f));
        scaler->SetMatchWidthOrHeight(1.0f);
    }
}

// ---- look-ups ----

void RootUI::ForgetDestroyed() {
    // The template list is not pruned here, which is why the loops over it test each ref for null
    // themselves.
    std::erase_if(*_listCacheView, IsGone);
    std::erase_if(*_viewHistory, IsGone);
}

View* RootUI::FindCached(const Matcher& isA) {
    ForgetDestroyed();
    // SpawnCopy appends, so when several cached screens match, the oldest one wins.
    for (const engine::Ref<View>& ref : *_listCacheView)
        if (View* view = ref.Get(); view && isA(view)) return view;
    return nullptr;
}

View* RootUI::FindTemplate(const Matcher& isA) const {
    for (const engine::Ref<View>& ref : *_listViewInit)
        if (View* view = ref.Get(); view && isA(view)) return view;
    return nullptr;
}

const RootUI::ViewList* RootUI::GetAll(bool isInitOnScene) {
    ForgetDestroyed();
    // An empty cache is returned as an empty list without an error; only the template branch below
    // answers null. Opening or deleting screens while walking this list changes it underfoot.
    if (isInitOnScene) return &*_listCacheView;
    ViewList& found = *_listInitTemplates;
    found.clear();
    for (const engine::Ref<View>& ref : *_listViewInit)
        if (View* view = ref.Get(); view && view->isInitOnScene) found.push_back(ref);
    if (found.empty()) {
        Logg::LogError(PresentationTexts::kCantFindAnyView);
        return nullptr;
    }
    return &found;
}

View* RootUI::GetMatching(const Matcher& isA, const std::string& name, bool isInitOnScene) {
    const ViewList* list = GetAll(isInitOnScene);
    View* found = nullptr;
    if (list) {
        for (const engine::Ref<View>& ref : *list) {
            if (View* view = ref.Get(); view && isA(view)) {
                found = view;
                break;
            }
        }
    }
    if (!found) {
        Logg::LogError(std::string(PresentationTexts::kCantFindView) + name);
        return nullptr;
    }
    // This can fire only for cached screens, since GetAll(false) has already filtered the
    // templates by the same flag.
    if (!found->isInitOnScene)
        Logg::LogError(std::string(PresentationTexts::kViewPrefix) + name + std::string(PresentationTexts::kNotInitOnScene));
    return found;
}

View* RootUI::Get(View* _view, bool isInitOnScene) {
    const std::string name = _view ? _view->name() : std::string();
    // Only addresses are compared, and null entries are skipped before the matcher runs, so a null
    // _view matches nothing and ends in the error line with an empty name.
    return GetMatching([_view](const View* v) { return v == _view; }, name, isInitOnScene);
}

View* RootUI::Get(View* _view) {
    if (View* found = FindCached([_view](const View* v) { return v == _view; })) return found;
    Logg::LogError(std::string(PresentationTexts::kCantFindView) + (_view ? _view->name() : std::string()));
    return nullptr;
}

// ---- opening ----

View* RootUI::OpenMatching(const Matcher& isA, const std::string& typeName, const engine::Args& data,
                           bool hidePrevView, bool checkShowing) {
    ForgetDestroyed();
    // The top is hidden before the cache is searched: hiding may delete it
    // (isRemoveOnHide), and a deleted screen must not be reopened.
    if (hidePrevView && !_viewHistory->empty()) {
        if (View* top = _viewHistory->back().Get()) top->Hide();
    }
    // FindCached prunes again, which drops whatever the Hide above has just destroyed.
    View* view = FindCached(isA);
    if (!view) {
        View* original = FindTemplate(isA);
        if (!original) {
            // The previous top has been hidden by now, and failing here does not bring it back.
            Logg::LogError(std::string(PresentationTexts::kNoPrefabForType) + typeName);
            return nullptr;
        }
        view = SpawnViewCache(original);
        if (!view) return nullptr;
    }
    // With history [A, B] and A still showing, a checked open returns A and leaves [A, B]; an
    // unchecked one opens A again and gives [A, B, A].
    if (view->IsShowing() && checkShowing) return view;
    const engine::Ref<View> ref(view);
    view->Open(data);
    if (!ref) return nullptr;  // the screen's own Open deleted it
    // The push follows Open, so a screen opened from inside this one's Open lands below it: if A
    // opens B there, the history ends as [B, A].
    _viewHistory->push_back(ref);
    Logg::Log(std::string(PresentationTexts::kOpenedView) + view->name());
    return view;
}

View* RootUI::Open(View* _view, const engine::Args& data, bool hidePrevView, bool checkShowing) {
    std::string typeName = _view ? _view->GetType().shortName : std::string("null");
    // A null request still goes through OpenMatching, so hidePrevView takes effect before the
    // missing template is logged.
    if (!_view) return OpenMatching([](const View*) { return false; }, typeName, data, hidePrevView, checkShowing);
    // A copy has its own address, so passing a template does not find its earlier copies and
    // spawns another. Pass the live copy to reopen it.
    return OpenMatching([_view](const View* v) { return v == _view; }, typeName, data, hidePrevView, checkShowing);
}

View* RootUI::PopHistory() {
    ForgetDestroyed();
    if (_viewHistory->empty()) return nullptr;
    // After pruning, the back entry is a live screen, so a null result from this method means the
    // history was empty.
    View* top = _viewHistory->back().Get();
    _viewHistory->pop_back();
    return top;
}

void RootUI::OpenPrevious(const engine::Args& data) {
    View* previous = PopHistory();
    if (!previous) return;
    // The name is copied first because the screen's Open may delete the screen.
    const std::string name = previous->name();
    previous->Open(data);
    Logg::Log(std::string(PresentationTexts::kOpenPreviousView) + name);
}

AlertView* RootUI::OpenAlertMatching(const Matcher& isA, const std::string& typeName, const AlertSetup& setup) {
    View* original = FindTemplate(isA);
    if (!original) {
        Logg::LogError(std::string(PresentationTexts::kNoPrefabForType) + typeName);
        return nullptr;
    }
    // Alerts stay out of the cache and the history, so HideAll and RemoveAll do not reach them;
    // whoever opens one has to close it through the returned pointer.
    auto* alert = dynamic_cast<AlertView*>(SpawnCopy(original, false));
    if (!alert) return nullptr;
    const engine::Ref<AlertView> ref(alert);
    alert->Open({});
    // Both Open and SetData run the alert's code, which may destroy it, so the ref is tested after
    // each before the pointer is used again.
    if (!ref) return nullptr;
    alert->SetData(setup);
    if (!ref) return nullptr;
    Logg::Log(std::string(PresentationTexts::kOpenedView) + alert->name());
    return alert;
}

// ---- spawning ----

View* RootUI::SpawnCopy(View* original, bool cache) {
    if (!original) return nullptr;
    View* copy = engine::Instantiate<View>(original, _viewContainer.Get());
    if (!copy) return nullptr;
    const engine::Ref<View> ref(copy);
    // Switched off before Initialize so that the copy stays hidden until it is opened.
    copy->gameObject()->SetActive(false);
    copy->Initialize(this);
    if (!ref) return nullptr;
    copy->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    copy->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    Logg::Log(std::string(cache ? PresentationTexts::kSpawnView : PresentationTexts::kSpawnAlertView) + copy->name());
    // Caching comes after Initialize, so look-ups made from inside it do not find this copy yet.
    // The duplicate test keeps a screen in the cache at most once, and DeleteView relies on that
    // when it erases a single entry.
    if (cache && std::find(_listCacheView->begin(), _listCacheView->end(), ref) == _listCacheView->end())
        _listCacheView->push_back(ref);
    return copy;
}

View* RootUI::SpawnFromResourceCore(std::string_view path, View* original) {
    if (!original) {
        Logg::LogError(std::string(PresentationTexts::kNoPopupAtPath) + std::string(path));
        return nullptr;
    }
    // The loaded template is not added to the template list; later opens by type reach this screen
    // through its cached copy.
    return SpawnCopy(original, true);
}

// ---- closing and the history ----

void RootUI::Hide(View* view) { RemovePopup(view); }

void RootUI::RemovePopup(View* view) {
    ForgetDestroyed();
    if (!view || _viewHistory->empty()) return;
    // Only the top counts: with [A, B], removing B leaves [A], while removing A changes nothing.
    if (_viewHistory->back().Get() == view) Remove(false);
}

void RootUI::Remove(bool hidePrevView) {
    if (!PopHistory()) return;
    // OpenPrevious does not push, so Remove(true) on [A, B] pops B, pops and opens A, and leaves
    // the history empty.
    if (hidePrevView) OpenPrevious({});
}

void RootUI::RemoveAll() {
    // Each Hide may pop further entries itself (its RemovePopup), so the
    // loop reads the history afresh every time.
    while (!_viewHistory->empty()) {
        // The entry is popped before its Hide runs, so the loop moves on even when Hide pops
        // nothing itself.
        View* top = PopHistory();
        if (top) top->Hide();
    }
}

void RootUI::HideAll() {
    HideMatching([](const View*) { return true; }, {});
}

void RootUI::HideMatching(const Matcher& isA, const std::vector<const View*>& keep) {
    ForgetDestroyed();
    // Hide may delete a screen and so change the cache, hence the separate list; each ref is read
    // again below because one Hide may destroy a later screen.
    std::vector<engine::Ref<View>> snapshot;
    for (const engine::Ref<View>& ref : *_listCacheView) {
        View* view = ref.Get();
        if (!view || !view->IsShowing() || !isA(view)) continue;
        if (std::find(keep.begin(), keep.end(), view) != keep.end()) continue;
        snapshot.push_back(ref);
    }
    for (const engine::Ref<View>& ref : snapshot)
        if (View* view = ref.Get()) view->Hide();
}

void RootUI::DeleteView(View* view, const std::function<void()>& action) {
    if (!view) return;
    const engine::Ref<View> ref(view);
    auto it = std::find(_listCacheView->begin(), _listCacheView->end(), ref);
    // The action is not called on this path, nor for a null view.
    if (it == _listCacheView->end()) return;
    Logg::Log(std::string(PresentationTexts::kDeleteView) + view->name());
    _listCacheView->erase(it);
    // A deleted screen leaves the history too: a later pop would otherwise
    // reach a destroyed screen.
    std::erase(*_viewHistory, ref);
    engine::Object::Destroy(view->gameObject());
    // Runs last, when the cache and the history no longer hold the screen.
    if (action) action();
}

// ---- depth ----

std::vector<View*> RootUI::GetSortedChildPages(engine::Transform* container) {
    std::vector<View*> pages;
    if (!container) return pages;
    // Children without a View are skipped, so an index in the result is not a sibling index: for
    // page, plain object, page, the second page has index 1 but sibling index 2.
    for (int i = 0; i < container->childCount(); ++i)
        if (View* view = container->GetChild(i)->gameObject()->GetComponent<View>()) pages.push_back(view);
    return pages;
}

int RootUI::FindInsertIndex(const std::vector<View*>& childPages, int depth) {
    // Without this test hi would be -1 and mid 0, and the loop would read an element that does not
    // exist.
    if (childPages.empty()) return 0;
    int lo = 0;
    int hi = static_cast<int>(childPages.size()) - 1;
    while (true) {
        // Entries before lo are no deeper than depth, and entries after hi are deeper. For depths
        // 1, 3, 3, 5 and depth 3, mid goes 1, 2, 3 and the result is 3, just after the equal ones.
        const int mid = (lo + hi) / 2;
        if (depth < childPages[static_cast<size_t>(mid)]->depth) {
            if (lo >= mid) return mid;
            hi = mid - 1;
        } else {
            // Nothing left in the range is deeper, so the place is just past hi; for depth 9 in
            // the same list that is 4, the end.
            if (mid >= hi) return hi + 1;
            lo = mid + 1;
        }
    }
}

} // namespace Kivo
