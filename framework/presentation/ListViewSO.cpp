/*
 * Fills the screen list from JSON, with each entry reading its own depth and view path.
 */
#include "framework/presentation/ListViewSO.h"

ENGINE_CONFIG_ASSET(Kivo::ListViewSO);

namespace Kivo {

void DataViewUI::Read(const engine::JsonFields& fields) {
    fields.Read("depth", depth);
    fields.Read("view", view);
}

void ListViewSO::Read(const engine::JsonFields& fields) { fields.ReadObjects("_listView", _listView); }

} // namespace Kivo
