#pragma once

#include <string>
#include <string_view>

namespace Kivo {

// Marker base of the records kept by the typed data store. A record type
// names itself with KIVO_DATA inside its class, so that the store's lines
// carry its namespace-qualified name:
//
//   class PlayerRecord : public Kivo::IData {
//       KIVO_DATA(PlayerRecord, "Game")
//   public:
//       int level = 1;
//   };
class IData {
public:
    virtual ~IData() = default;
};

} // namespace Kivo

// Gives a record type its full name ("Game.PlayerRecord"). Every record
// class spells it, derived ones too: the store refuses a type that would
// only inherit its base's name.
#define KIVO_DATA(Type, Namespace)                                          \
public:                                                                     \
    using DataSelf = Type;                                                  \
    static const std::string& DataTypeName() {                              \
        static const std::string name = std::string(Namespace) + "." #Type; \
        return name;                                                        \
    }                                                                       \
                                                                            \
private:
