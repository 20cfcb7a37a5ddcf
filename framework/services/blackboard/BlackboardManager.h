#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/services/blackboard/Blackboard.h"
#include "framework/services/blackboard/BlackboardData.h"

namespace Kivo {

// The blackboard module (slot Main::Blackboard()): boards by name with the
// defaults asset given for each, saved to and restored from the storage
// module's JSON store.
//
// SaveAll writes one `<boardName>.json` per board: an object from key to
// {"type", "value", "priority", "isReadOnly"}, with "type" a value-type name
// of BlackboardData (Int, Float, Bool, String, Vector3, Color). Object
// references and values of other types are not saved. LoadAll reads each
// board's file back and writes its entries to the board, read-only marks
// and priorities kept (the board's write rules apply). A board name that
// could leave the save folder is refused with an error line.
class BlackboardManager : public GameFrameworkComponent {
    ENGINE_OBJECT(BlackboardManager, GameFrameworkComponent, "Kivo", 0)

public:
    BlackboardManager() = default;
    // Boards are run-time state: a copy starts with none.
    BlackboardManager(const BlackboardManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // The board of that name; a new one gets the defaults and the ping object.
    Blackboard* Create(const std::string& name, BlackboardData* data = nullptr, engine::GameObject* pingObject = nullptr);
    Blackboard* Get(const std::string& name);
    bool Has(const std::string& name) const { return blackboards.count(name) > 0; }
    const std::map<std::string, Blackboard>& GetAll() const { return blackboards; }
    void Remove(const std::string& name);
    BlackboardData* GetData(const std::string& name) const;
    void SetData(const std::string& name, BlackboardData* data, engine::GameObject* pingObject = nullptr);
    void ClearAll();

    void SaveAll();
    void LoadAll();

private:
    // Whether boards can be saved under that name; logs the refusal.
    static bool CheckBoardName(const std::string& name);

    std::map<std::string, Blackboard> blackboards;
    std::map<std::string, engine::Ref<BlackboardData>> blackboardData;
};

} // namespace Kivo
