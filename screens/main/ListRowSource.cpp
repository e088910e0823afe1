/*
 * Hands keys to the table as unsigned row indexes and stops negative ones, which the cast would
 * turn into huge indexes.
 */
#include "screens/main/ListRowSource.h"

namespace screens {

engine::Dictionary* ListRowSource::makeDict(int key)
{
    return key < 0 ? nullptr : m_table.dictionary(static_cast<std::size_t>(key));
}

void ListRowSource::takeBack(int key, const engine::Dictionary& dict)
{
    if (key >= 0)
        m_table.takeBack(static_cast<std::size_t>(key), dict);
}

} // namespace screens
