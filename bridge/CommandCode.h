#pragma once
// The command codes of the (rowid, code) pairs that registerJni sends to the Java part: the one
// table of them on this side (the Java part's twin is com.brellix.zarvid.CommandCode).

namespace bridge {

enum class CommandCode : int {
    // An entry was switched off or deleted: disarm it (with its rowid).
    disarm = 0,
    // An entry was accepted (saved, or switched on): arm it from its record (with its rowid).
    arm = 1,
    // The ringing screen was dismissed on its "snooze5" target (with the ringing rowid).
    snoozeShort = 2,
    // The ringing screen was dismissed on its "snooze10" target (with the ringing rowid).
    snoozeLong = 3,
    // The scene file's control button (tag 8) was tapped (rowid 0).
    controlBox = 5,
    // The ringing screen entered the stage: sent first (rowid 0).
    ringingShown = 7,
    // The ringing screen entered the stage: sent second (rowid 0).
    ringingVolume = 8,
    // The person accepted the rating prompt (rowid 0).
    rateApp = 9,
    // A touch on the visible character prompt (rowid 0).
    chooseCharacter = 10,
    // The ringing screen found no sound device: the ring is silent (with the ringing rowid).
    ringingUnheard = 11,
};

constexpr int codeValue(CommandCode code)
{
    return static_cast<int>(code);
}

} // namespace bridge
