#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/kernel/ClassNames.h"

namespace Kivo {

class ProcedureNode;
class ProcedureProcessor;

// A class used as a procedure node type: none, any class (the procedure
// module refuses classes that are no ProcedureNode), or a node class.
class ProcedureNodeType {
public:
    ProcedureNodeType() = default;

    template <class T>
    static ProcedureNodeType Of() {
        ProcedureNodeType type;
        type._type = std::type_index(typeid(T));
        type._fullName = ClassNames::Full(typeid(T));
        type._isNode = std::is_base_of_v<ProcedureNode, T>;
        return type;
    }
    // The run-time class of a node.
    static ProcedureNodeType OfNode(const ProcedureNode& node);

    bool IsNone() const { return _type == std::type_index(typeid(void)); }
    bool IsProcedureNode() const { return _isNode; }
    // "Game.SplashProcedure".
    const std::string& FullName() const { return _fullName; }
    std::type_index Index() const { return _type; }

    friend bool operator==(const ProcedureNodeType& a, const ProcedureNodeType& b) { return a._type == b._type; }

private:
    std::type_index _type = typeid(void);
    std::string _fullName;
    bool _isNode = false;
};

// One phase of the application, run by the procedure module. Concrete node
// classes have a constructor without arguments and register themselves
// with KIVO_PROCEDURE_NODE in their .cpp file, so that the module can make
// one of each when it starts.
class ProcedureNode {
public:
    virtual ~ProcedureNode() = default;

    virtual void OnInit(ProcedureProcessor& processor) = 0;
    virtual void OnEnter(ProcedureProcessor& processor) = 0;
    virtual void OnUpdate(ProcedureProcessor& processor) = 0;
    virtual void OnFixedUpdate(ProcedureProcessor& processor) = 0;
    virtual void OnLateUpdate(ProcedureProcessor& processor) = 0;
    virtual void OnExit(ProcedureProcessor& processor) = 0;
    virtual void OnRemove(ProcedureProcessor& processor) = 0;

    // Changes the processor's current node.
    static void ChangeState(ProcedureProcessor& processor, const ProcedureNodeType& stateType);
    template <class T>
    static void ChangeState(ProcedureProcessor& processor) {
        ChangeState(processor, ProcedureNodeType::Of<T>());
    }
};

// The registry of concrete node classes, filled by KIVO_PROCEDURE_NODE
// while the program starts and never changed afterwards. Its order is the
// ordinal order of the classes' full names: static registrars of different
// files run in no defined order, so the registry sorts them, and the nodes
// are made, initialised and announced in that order whatever the link order.
class ProcedureNodeRegistry {
public:
    using Factory = std::function<std::shared_ptr<ProcedureNode>()>;

    struct Entry {
        ProcedureNodeType type;
        Factory create;
    };

    static void Register(ProcedureNodeType type, Factory create);
    // Every registered class, in registry order.
    static const std::vector<Entry>& Entries();
};

template <class T>
struct ProcedureNodeRegistrar {
    ProcedureNodeRegistrar() {
        static_assert(std::is_base_of_v<ProcedureNode, T> && !std::is_abstract_v<T> &&
                          std::is_default_constructible_v<T>,
                      "KIVO_PROCEDURE_NODE needs a concrete ProcedureNode with a constructor without arguments");
        ProcedureNodeRegistry::Register(ProcedureNodeType::Of<T>(), [] { return std::make_shared<T>(); });
    }
};

// The error of a type that is no ProcedureNode.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace Kivo

#define KIVO_PROCEDURE_DETAIL_CONCAT2(a, b) a##b
#define KIVO_PROCEDURE_DETAIL_CONCAT(a, b) KIVO_PROCEDURE_DETAIL_CONCAT2(a, b)

// Registers a concrete node class; place it in the class's .cpp file:
//   KIVO_PROCEDURE_NODE(Game::SplashProcedure);
#define KIVO_PROCEDURE_NODE(Type)                                              \
    static const ::Kivo::ProcedureNodeRegistrar<Type> KIVO_PROCEDURE_DETAIL_CONCAT( \
        _kivoProcedureNode_, __COUNTER__)
