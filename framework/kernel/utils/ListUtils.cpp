/*
 * Adds a point at either end of the caller's vector in place, so calls can be chained.
 */
#include "framework/kernel/utils/ListUtils.h"

namespace Kivo {

std::vector<engine::Vector3>& ListUtils::AddFirstList(std::vector<engine::Vector3>& list, engine::Vector3 point) {
    // Shifts every existing point.
    list.insert(list.begin(), point);
    return list;
}

std::vector<engine::Vector3>& ListUtils::AddLastList(std::vector<engine::Vector3>& list, engine::Vector3 point) {
    list.push_back(point);
    return list;
}

} // namespace Kivo
