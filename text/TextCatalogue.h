#pragma once
// Every text the app shows, in its Korean, English and Japanese versions, indexed by language index.

#include <array>
#include <cstddef>

namespace text {

// One text per language index (0 Korean, 1 English, 2 Japanese).
using LangTexts = std::array<const char*, 3>;
// Several members per language index: entry[language][member].
template<std::size_t N>
using LangMembers = std::array<std::array<const char*, N>, 3>;

// The texts are the app's own and are compared byte for byte by the screens
// and the Java part's tests; trailing spaces and odd characters are deliberate.
struct TextCatalogue {
    LangTexts yearSuffix;
    LangTexts daySuffix;
    LangTexts dayCountWord;
    LangTexts hourSuffix;
    LangTexts minuteSuffix;
    LangTexts memoHint;
    LangTexts mp3Hint;
    LangTexts recHint;
    LangTexts previewHint;
    LangTexts recordingLabel;
    LangTexts noRecordingMessage;
    LangTexts noMemo;
    LangTexts laterTimeMessage;
    LangTexts listTitle;
    LangTexts oneMinuteMessage;
    LangTexts reviewPrompt;
    // Shown at start when the alarm file could not be used and a fresh one took its place.
    LangTexts databaseSetAside;
    // Shown when a save, a switch or a deletion could not be written: nothing changed.
    LangTexts writeFailedMessage;
    // Shown as an entry rings on a machine whose sound device could not be opened: nobody is to wait for a ring.
    LangTexts noSoundMessage;

    LangMembers<2> kindNames; // alarm, timer
    LangMembers<2> amPm; // before noon, from noon
    LangMembers<5> repeatWords; // annual, monthly, daily, last day, hourly
    LangMembers<3> durationUnits; // days, hours, minutes
    LangMembers<2> soundState; // default sound in use, previous sound kept
    LangMembers<2> soundNames; // default sound, MP3 sound
    LangMembers<2> announceFrame; // before, after the time left
    LangMembers<12> monthNames; // January first
    LangMembers<7> weekdayNames; // Sunday first
    LangMembers<4> helpBubbles; // buttons, list, mode button, dragging

    // The column names of the weekday flags, Sunday first; the same in every language.
    std::array<const char*, 7> weekdayKeys;
};

// The one catalogue; never changes while the program runs.
const TextCatalogue& catalogue();

} // namespace text
