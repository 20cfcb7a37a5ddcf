/*
 * Checks node requests and passes them to a ProcedureProcessor, which holds the nodes and makes
 * the changes. OnInit creates that processor, hooks three handlers to its events and only then
 * fills it; the handlers turn its events into records for the module's own subscribers.
 * OnTermination empties the processor and unhooks the handlers but keeps the object, so later
 * requests still reach it without raising module events.
 */
#include "framework/services/flow/ProcedureManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "framework/services/ServicesTexts.h"

namespace Kivo {

namespace {

// Wraps the types in a fresh record for the event's subscribers and
// releases it once they ran.
template <class Record, class... Types>
void Raise(engine::Event<Record&>& event, const Types&... types) {
    // With no subscribers, no record is made.
    if (event.Count() == 0) return;
    std::unique_ptr<Record> record = Record::Create(types...);
    event.Invoke(*record);
    Record::Release(*record);
}

} // namespace

void ProcedureManager::CheckType(const ProcedureNodeType& type) {
    // None is tested first: a default type also fails IsProcedureNode and would otherwise be
    // reported as not derived, with an empty name.
    if (type.IsNone()) throw std::invalid_argument(std::string(Texts::kProcedureInvalidType));
    if (!type.IsProcedureNode())
        throw NotImplementedError(engine::Format(Texts::kProcedureNotDerivedFormat, type.FullName()));
}

void ProcedureManager::OnInit() {
    procedureProcessor = std::make_unique<ProcedureProcessor>();
    ProcedureProcessor& processor = *procedureProcessor;
    // The processor dies with the module, so its handlers may hold `this`.
    _addToken = processor.onProcedureNodeAdd.Add([this](ProcedureNodeType type) { Raise(onProcedureNodeAdd, type); });
    _removeToken = processor.onProcedureNodeRemove.Add([this](ProcedureNodeType type) { Raise(onProcedureNodeRemove, type); });
    _changeToken = processor.onProcedureNodeChange.Add(
        [this](ProcedureNodeType exited, ProcedureNodeType entered) { Raise(onProcedureNodeChange, exited, entered); });
    // Comes after the handlers are attached, so subscribers already present hear of the nodes
    // added here.
    processor.FindAllProcedureNode();
}

void ProcedureManager::RunProcedureNode(const ProcedureNodeType& type) {
    CheckType(type);
    // A class that has no node passes the check, but ChangeNode then ignores it and the current
    // node stays.
    if (procedureProcessor) procedureProcessor->ChangeNode(type);
}

bool ProcedureManager::HasProcedureNode(const ProcedureNodeType& type) const {
    CheckType(type);
    return procedureProcessor && procedureProcessor->HasNode(type);
}

ProcedureNode* ProcedureManager::PeekProcedureNode(const ProcedureNodeType& type) const {
    CheckType(type);
    return procedureProcessor ? procedureProcessor->PeekNode(type) : nullptr;
}

bool ProcedureManager::RemoveProcedureNode(const ProcedureNodeType& type) {
    CheckType(type);
    return procedureProcessor && procedureProcessor->RemoveNode(type);
}

void ProcedureManager::RemoveProcedureNodes(const std::vector<ProcedureNodeType>& types) {
    // A type that fails the check throws out of the loop, with the earlier ones already removed.
    for (const ProcedureNodeType& type : types) RemoveProcedureNode(type);
}

void ProcedureManager::AddProcedureNodes(const std::vector<ProcedureProcessor::Node>& nodes) {
    if (procedureProcessor) procedureProcessor->AddNodes(nodes);
}

void ProcedureManager::SetTimeScale(float timeScale) { engine::Time::SetTimeScale(timeScale); }

void ProcedureManager::OnUpdate() {
    if (!isPause && procedureProcessor) procedureProcessor->OnUpdate();
}

void ProcedureManager::OnLateUpdate() {
    if (!isPause && procedureProcessor) procedureProcessor->OnLateUpdate();
}

void ProcedureManager::OnFixedUpdate() {
    if (!isPause && procedureProcessor) procedureProcessor->OnFixedUpdate();
}

void ProcedureManager::OnTermination() {
    if (!procedureProcessor) return;
    // Runs while the handlers are attached, so a node change made in the current node's OnExit
    // still reaches subscribers; the removals themselves raise no event.
    procedureProcessor->ClearAllNode();
    procedureProcessor->onProcedureNodeAdd.Remove(_addToken);
    procedureProcessor->onProcedureNodeRemove.Remove(_removeToken);
    procedureProcessor->onProcedureNodeChange.Remove(_changeToken);
}

} // namespace Kivo
