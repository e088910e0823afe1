#pragma once
// The value objects of a list load's rows, one object shared by the rows for a repeated value.

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace store {

// Ten thousand rows hold a quarter of a million values, nearly all of them
// small numbers and the same few sound names; one object per repeated value
// spares the making and the freeing of the others. Sharing is safe because a
// row's value is never changed in place: a change puts a fresh object under
// the key. Lives for one load, on the thread that builds the rows.
class RowValueCache {
public:
    // An integer value for `number`: the one handed out for it lately, else a new one.
    engine::RefPtr<engine::Ref> integer(int number);
    // A text value for the text field `field`: the previous row's when its text is the same, else a new one.
    engine::RefPtr<engine::Ref> text(std::size_t field, std::string_view text);

    static constexpr std::size_t textFieldCount = 3;

private:
    // Direct-mapped by value: a number met again after others took its slot is simply made again.
    std::array<engine::RefPtr<engine::Integer>, 64> m_integers;
    std::array<engine::RefPtr<engine::String>, textFieldCount> m_texts;
};

} // namespace store
