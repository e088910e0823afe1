#pragma once
// The rows of each editor picker, the empty row at either end included.

#include "screens/main/YearWindow.h"

#include <string>
#include <vector>

namespace screens {

// Texts of the rows of picker `pickerTag` in language `language`, in item
// order; empty for a tag that is no picker. The empty first and last rows let
// the first and last values reach the centre of the picker.
std::vector<std::string> pickerRowTexts(int pickerTag, int language, const YearWindow& years);

} // namespace screens
