#include "framework/presentation/View.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/EnumRegistry.h"
#include "framework/kernel/ComponentExtensions.h"
#include "framework/kernel/Logg.h"
#include "framework/presentation/PresentationTexts.h"
#include "framework/presentation/RootUI.h"
#include "framework/presentation/UITransition.h"

ENGINE_ENUM(Kivo::EViewType, "EViewType", "Kivo",
            {{"None", Kivo::EViewType::None},
             {"Popup", Kivo::EViewType::Popup},
             {"Overlay", Kivo::EViewType::Overlay},
             {"Screen", Kivo::EViewType::Screen}});

namespace Kivo {

RootUI* View::rootUI() const { return _rootUI->Get(); }

UITransition* View::uiTransition() const { return _uiTransition->Get(); }

void View::Initialize(RootUI* rootUI) {
    if (isInitOnScene) return;
    isInitOnScene = true;
    *_rootUI = rootUI;
    *_uiTransition = GetComponent<UITransition>();
    if (UITransition* transition = _uiTransition->Get()) transition->Initialize();
    if (!_rootUI->Get()) {
        Logg::LogError(PresentationTexts::kRootStillNull);
    } else {
        *_depth = depth;
        SetDepth(depth);
    }
    EventAfterInit.Invoke();
}

bool View::IsViewContainerInitialized() {
    if (_rootUI->Get()) return true;
    Logg::LogError(PresentationTexts::kViewManagerNull);
    return false;
}

bool View::IsAlreadyShowing() {
    if (!*_isShowing) return false;
    Logg::LogWarning(PresentationTexts::kAlreadyShowing);
    return true;
}

void View::Open(const engine::Args& data) {
    (void)data;
    if (!IsViewContainerInitialized()) return;
    if (IsAlreadyShowing()) return;
    *_isShowing = true;
    EventBeforeOpened.Invoke();
    gameObject()->SetActive(true);
    if (depth != *_depth) SetDepth(depth);
    if (UITransition* transition = _uiTransition->Get()) {
        // The completion may come frames later: reach the screen through a Ref.
        const engine::Ref<View> self(this);
        transition->OpenTrans([self] {
            if (View* view = self.Get()) view->EventAfterOpened.Invoke();
        });
    } else {
        EventAfterOpened.Invoke();
    }
}

void View::Hide() {
    if (!*_isShowing) return;
    *_isShowing = false;
    EventBeforeClosed.Invoke();
    if (UITransition* transition = _uiTransition->Get()) {
        const engine::Ref<View> self(this);
        transition->CloseTrans([self] {
            if (View* view = self.Get()) view->FinalizeHide();
        });
    } else {
        FinalizeHide();
    }
}

void View::FinalizeHide() {
    // A screen reopened while its close was still pending stays open: the
    // late completion of that close must not take it down.
    if (*_isShowing) return;
    gameObject()->SetActive(false);
    EventAfterClosed.Invoke();
    RootUI* root = _rootUI->Get();
    if (!root) return;
    root->RemovePopup(this);
    if (isRemoveOnHide) root->Delete(this);
}

void View::CloseImmediately() {
    *_isShowing = false;
    if (UITransition* transition = _uiTransition->Get()) {
        const engine::Ref<View> self(this);
        transition->AnyClose([self] {
            if (View* view = self.Get()) view->FinalizeImmediateClose();
        });
    } else {
        FinalizeImmediateClose();
    }
}

void View::FinalizeImmediateClose() {
    gameObject()->SetActive(false);
    if (RootUI* root = _rootUI->Get()) root->RemovePopup(this);
}

void View::Delete() {
    if (RootUI* root = _rootUI->Get()) root->Delete(this);
}

void View::SetDepth(EViewType type, int newDepth) {
    viewType = type;
    SetDepth(newDepth);
}

void View::SetDepth(int newDepth) {
    RootUI* root = _rootUI->Get();
    if (!root) return;
    engine::Transform* container = root->GetViewContainer();
    engine::Transform* own = transform();
    if (!container || own->parent() != container) return;

    // The other screens of the container, in sibling order. The search runs
    // over them alone, and its answer is turned back into a child index of
    // the container, so that non-screen children and this screen's own
    // current place cannot shift the result.
    std::vector<View*> siblings = RootUI::GetSortedChildPages(container);
    std::erase(siblings, this);
    if (siblings.empty()) return;
    const int index = RootUI::FindInsertIndex(siblings, newDepth);
    if (index >= static_cast<int>(siblings.size())) {
        own->SetAsLastSibling();
        return;
    }
    const int targetIndex = siblings[static_cast<size_t>(index)]->transform()->GetSiblingIndex();
    const int ownIndex = own->GetSiblingIndex();
    // Taking this screen out first moves every later child up by one.
    own->SetSiblingIndex(ownIndex < targetIndex ? targetIndex - 1 : targetIndex);
}

void View::AddUITransition() { *_uiTransition = ComponentExtensions::GetOrAdd<UITransition>(gameObject()); }

} // namespace Kivo
