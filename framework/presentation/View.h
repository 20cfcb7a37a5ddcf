#pragma once

#include "engine/core/Args.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/ui/events/UIEvent.h"

namespace Kivo {

class RootUI;
class UITransition;

// The kind of a screen; stored by SetDepth(viewType, depth) for the screens' own use.
enum class EViewType { None = 0, Popup = 1, Overlay = 2, Screen = 3 };

// Base of every screen. A screen lives under the root UI's view container: it
// is spawned from a template, initialised once with the root UI, opened with
// optional data, hidden, and at times deleted. The root UI keeps the cache
// and the history; the screen owns its open state, its place among its
// sibling screens, its five event lists and its optional transition (the
// UITransition on its own object).
//
// A derived screen overrides any of Initialize, Open and Hide and calls the
// base first. It may rely on: Initialize runs at most once, before the first
// Open, with the root that spawned it, while the object is inactive; Open
// gets the caller's data unchanged (empty when none was given); when the base
// Open returns the screen is active and showing; when the base Hide returns
// it is no longer showing, though it stays active until its closing
// transition has ended.
class View : public engine::Behaviour {
    ENGINE_OBJECT(View, engine::Behaviour, "Kivo", 0)

public:
    View() = default;
    View(const View& other) = default;

    // ---- authored fields ----
    EViewType viewType = EViewType::Popup;
    // Stacking rank among the screens of the container: a higher depth is
    // placed later among the siblings, so it is drawn above.
    int depth = 0;
    bool isAddToViewManager = true;
    // The root UI spawns a copy of this template at start-up.
    bool isPreloadSpawn = true;
    // Once hidden, the screen is deleted (uncached and destroyed).
    bool isRemoveOnHide = false;
    // Set when Initialize has run.
    bool isInitOnScene = false;
    bool isShowEvent = false;

    engine::UIEvent<> EventAfterInit;
    engine::UIEvent<> EventBeforeOpened;
    engine::UIEvent<> EventAfterOpened;
    engine::UIEvent<> EventBeforeClosed;
    engine::UIEvent<> EventAfterClosed;

    bool IsShowing() const { return *_isShowing; }
    RootUI* rootUI() const;
    UITransition* uiTransition() const;

    // One-time set-up with the root that spawned the screen.
    virtual void Initialize(RootUI* rootUI);
    // Opens the screen; the base ignores `data`.
    virtual void Open(const engine::Args& data = {});
    // Closes the screen (through its closing transition when it has one).
    virtual void Hide();

    // Closes at once: no event is raised and isRemoveOnHide is not honoured.
    void CloseImmediately();
    // Asks the root UI to delete this screen.
    void Delete();

    // Places the screen among its sibling screens by depth.
    void SetDepth(int depth);
    void SetDepth(EViewType viewType, int depth);

    // Gets or adds the transition on the screen's own object and keeps it.
    void AddUITransition();

    // False, with an error line, while the screen has no root UI.
    bool IsViewContainerInitialized();
    // True, with a warning line, while the screen is showing.
    bool IsAlreadyShowing();

    // The last steps of Hide and CloseImmediately.
    void FinalizeHide();
    void FinalizeImmediateClose();

private:
    engine::Transient<int> _depth;
    engine::Transient<bool> _isShowing;
    engine::Transient<engine::Ref<UITransition>> _uiTransition;
    engine::Transient<engine::Ref<RootUI>> _rootUI;
};

} // namespace Kivo
