/*
 * Keeps the value object last made for each slot and hands it out again as long as the value
 * matches, else puts a new one there.
 */
#include "store/RowValueCache.h"

#include "store/PooledValue.h"

namespace store {

engine::RefPtr<engine::Ref> RowValueCache::integer(int number)
{
    // Taken as unsigned, so a negative number still gets a valid slot: −1 goes to 63. 7 and 71
    // both go to 7 and displace each other.
    engine::RefPtr<engine::Integer>& slot = m_integers[static_cast<unsigned>(number) % m_integers.size()];
    if (!slot || slot->value() != number)
        slot = engine::RefPtr<engine::Integer>::adopt(new PooledValue<engine::Integer>(number));
    return slot;
}

engine::RefPtr<engine::Ref> RowValueCache::text(std::size_t field, std::string_view text)
{
    if (field >= m_texts.size())
        return engine::RefPtr<engine::Ref>::adopt(new PooledValue<engine::String>(text));
    engine::RefPtr<engine::String>& slot = m_texts[field];
    if (!slot || slot->text() != text)
        slot = engine::RefPtr<engine::String>::adopt(new PooledValue<engine::String>(text));
    return slot;
}

} // namespace store
