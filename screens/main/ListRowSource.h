#pragma once
// The main list's records for its entries: each entry's row dictionary made from the table when it is needed.

#include "store/RowTable.h"
#include "widgets/NodeCustom.h"

#include <string_view>
#include <unordered_set>

namespace screens {

// Shared by the list's entries (each holds a reference), so it outlives the last of them; an
// entry's key is its record's row in the table.
class ListRowSource final : public NodeCustom::DictSource {
public:
    engine::Dictionary* makeDict(int key) override;
    void takeBack(int key, const engine::Dictionary& dict) override;

    store::RowTable& table() { return m_table; }
    const store::RowTable& table() const { return m_table; }
    // True the first time a row's sound path is met, for a preload once per sound.
    bool firstOfSound(std::string_view path) { return m_sounds.insert(path).second; }

private:
    store::RowTable m_table;
    // Views of the table's texts, which stay put.
    std::unordered_set<std::string_view> m_sounds;
};

} // namespace screens
