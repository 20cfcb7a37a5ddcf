#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/services/flow/ProcedureEvents.h"
#include "framework/services/flow/ProcedureNode.h"
#include "framework/services/flow/ProcedureProcessor.h"

namespace Kivo {

// The procedure module (slot Main::Procedure()): when the hub initialises
// it, it makes one node of every class registered with
// KIVO_PROCEDURE_NODE, in the registry's order (see ProcedureNodeRegistry),
// none current. Its owner forwards the frame, after-frame and physics-step
// passes to OnUpdate, OnLateUpdate and OnFixedUpdate; a pause stops that
// forwarding only.
//
// Before OnInit there is no processor: queries answer none or false and
// changes do nothing. Every operation that takes a type checks it: none throws
// std::invalid_argument("Invalid type!"), a class that is no ProcedureNode
// throws NotImplementedError("Type: {0} is not derived from ProcedureNode.").
class ProcedureManager : public GameFrameworkComponent {
    ENGINE_OBJECT(ProcedureManager, GameFrameworkComponent, "Kivo", 0)

public:
    ProcedureManager() = default;
    // The processor is run-time state: a copy starts without one.
    ProcedureManager(const ProcedureManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override;

    int ProcedureNodeCount() const { return procedureProcessor ? procedureProcessor->NodeCount() : 0; }
    ProcedureNode* CurrentProcedureNode() const {
        return procedureProcessor ? procedureProcessor->CurrentNode() : nullptr;
    }

    void RunProcedureNode(const ProcedureNodeType& type);
    template <class T>
    void RunProcedureNode() {
        RunProcedureNode(ProcedureNodeType::Of<T>());
    }
    bool HasProcedureNode(const ProcedureNodeType& type) const;
    template <class T>
    bool HasProcedureNode() const {
        return HasProcedureNode(ProcedureNodeType::Of<T>());
    }
    ProcedureNode* PeekProcedureNode(const ProcedureNodeType& type) const;
    template <class T>
    T* PeekProcedureNode() const {
        return dynamic_cast<T*>(PeekProcedureNode(ProcedureNodeType::Of<T>()));
    }
    bool RemoveProcedureNode(const ProcedureNodeType& type);
    template <class T>
    bool RemoveProcedureNode() {
        return RemoveProcedureNode(ProcedureNodeType::Of<T>());
    }
    void RemoveProcedureNodes(const std::vector<ProcedureNodeType>& types);
    void AddProcedureNodes(const std::vector<ProcedureProcessor::Node>& nodes);

    void SetPause(bool pause) { isPause = pause; }
    // The engine's global time scale, the program-wide pause switch.
    static void SetTimeScale(float timeScale);

    void OnUpdate();
    void OnLateUpdate();
    void OnFixedUpdate();
    // Removes every node and detaches the module from the processor.
    void OnTermination();

    engine::Event<ProcedureNodeAddedEventArgs&>& OnProcedureNodeAdd() { return onProcedureNodeAdd; }
    engine::Event<ProcedureNodeRemovedEventArgs&>& OnProcedureNodeRemove() { return onProcedureNodeRemove; }
    engine::Event<ProcedureNodeChangedEventArgs&>& OnProcedureNodeChange() { return onProcedureNodeChange; }

private:
    static void CheckType(const ProcedureNodeType& type);

    std::unique_ptr<ProcedureProcessor> procedureProcessor;
    engine::Event<ProcedureNodeAddedEventArgs&> onProcedureNodeAdd;
    engine::Event<ProcedureNodeRemovedEventArgs&> onProcedureNodeRemove;
    engine::Event<ProcedureNodeChangedEventArgs&> onProcedureNodeChange;
    engine::EventToken _addToken{}, _removeToken{}, _changeToken{};
    bool isPause = false;
};

} // namespace Kivo
