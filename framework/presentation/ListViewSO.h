#pragma once

#include <string>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/JsonFields.h"

namespace Kivo {

// One entry of the screen list: the resource path of a screen template.
// `depth` is kept for the asset's readers only; the depth that counts is the
// template's own.
struct DataViewUI {
    int depth = 0;
    std::string view;

    void Read(const engine::JsonFields& fields);
};

// The screen list asset: every screen template the root UI knows, in the
// order look-ups by type try them.
//
//   { "_listView": [ { "view": "Screens/HomeUI" }, { "view": "Screens/CoinUI", "depth": 5 } ] }
class ListViewSO : public engine::ConfigAsset {
    ENGINE_OBJECT(ListViewSO, engine::ConfigAsset, "Kivo", 0)

public:
    ListViewSO() = default;

    void Read(const engine::JsonFields& fields) override;

    const std::vector<DataViewUI>& Views() const { return _listView; }
    // For lists made in code.
    void SetViews(std::vector<DataViewUI> views) { _listView = std::move(views); }

private:
    std::vector<DataViewUI> _listView;
};

} // namespace Kivo
