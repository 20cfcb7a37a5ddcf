#pragma once

#include <memory>

#include "framework/services/flow/ProcedureNode.h"

namespace Kivo {

// The records the procedure module hands its event subscribers. Each event
// gets a fresh record, released (its types set to none) right after the
// subscribers ran: a subscriber must not keep it.
struct ProcedureNodeAddedEventArgs {
    ProcedureNodeType NodeType;

    static std::unique_ptr<ProcedureNodeAddedEventArgs> Create(const ProcedureNodeType& nodeType) {
        auto record = std::make_unique<ProcedureNodeAddedEventArgs>();
        record->NodeType = nodeType;
        return record;
    }
    static void Release(ProcedureNodeAddedEventArgs& record) { record.NodeType = {}; }
};

struct ProcedureNodeRemovedEventArgs {
    ProcedureNodeType NodeType;

    static std::unique_ptr<ProcedureNodeRemovedEventArgs> Create(const ProcedureNodeType& nodeType) {
        auto record = std::make_unique<ProcedureNodeRemovedEventArgs>();
        record->NodeType = nodeType;
        return record;
    }
    static void Release(ProcedureNodeRemovedEventArgs& record) { record.NodeType = {}; }
};

struct ProcedureNodeChangedEventArgs {
    ProcedureNodeType ExitedNodeType;   // none when no node was current
    ProcedureNodeType EnteredNodeType;

    static std::unique_ptr<ProcedureNodeChangedEventArgs> Create(const ProcedureNodeType& exited, const ProcedureNodeType& entered) {
        auto record = std::make_unique<ProcedureNodeChangedEventArgs>();
        record->ExitedNodeType = exited;
        record->EnteredNodeType = entered;
        return record;
    }
    static void Release(ProcedureNodeChangedEventArgs& record) {
        record.ExitedNodeType = {};
        record.EnteredNodeType = {};
    }
};

} // namespace Kivo
