#pragma once
// What a row of the alarm list shows of its entry: the time, the date or the repeat, the weekday marks, the memo.

#include <optional>
#include <string>

class ButtonCustom;

namespace engine {
class Dictionary;
class Node;
}

namespace screens {

// A row's three toggles, autoreleased until the row adds them.
struct RowButtons {
    ButtonCustom* preview = nullptr;
    ButtonCustom* toggle = nullptr; // on/off
    ButtonCustom* remove = nullptr;
};

struct AlarmRowView {
    // Fills the row scene file's root (listform.ccbi for an alarm, listform_t.ccbi for a timer)
    // from the entry's row dictionary, in the language and date order given; pictureSuffix names
    // the language's weekday-mark pictures.
    static void fill(engine::Node* root, const engine::Dictionary& row, int language, int dateOrder,
        const std::string& pictureSuffix);
    // The preview, on/off and delete toggles, placed on the row file's markers 7, 8 and 9; none when a picture is missing.
    static std::optional<RowButtons> makeButtons(engine::Node* root);
};

} // namespace screens
