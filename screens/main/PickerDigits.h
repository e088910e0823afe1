#pragma once
// Digits typed on an editor picker: the value they make, and the picker's item that shows a value.

namespace screens {

class PickerDigits {
public:
    // How long after one digit the next still joins it into a two-digit value.
    static constexpr double joinWithin = 1.0;

    // The value the digits typed on picker `pickerTag` make once `digit` was typed at `seconds`: the
    // digit alone, or with the single digit typed just before on the same picker as its tens. A third
    // digit starts a new value.
    int typed(int pickerTag, int digit, double seconds);
    // The next digit starts a new value (the focus moved, the picker turned).
    void clear() { m_pending = -1; }

    // Whether typed digits set picker `pickerTag`: the hours and minutes of an alarm and of a timer,
    // and a timer's day digits.
    static bool takesDigits(int pickerTag);
    // The item of picker `pickerTag` that shows `value` (an hour 1 to 12 on the alarm's dial, a minute
    // 0 to 59, ...), or 0 when no item does: a value out of range.
    static int itemOf(int pickerTag, int value);

private:
    int m_tag = 0;
    int m_pending = -1; // the single digit typed last, -1 for none
    double m_at = 0;
};

} // namespace screens
