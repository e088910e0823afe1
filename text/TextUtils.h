#pragma once
// Number formatting, replacement, UTF-8 splitting and decoding, and shortening a text to fit a label.

#include <string>
#include <vector>

namespace engine {
class LabelTTF;
}

namespace text {

// Decimal text without padding: -12 gives "-12".
std::string itoa(int value);
std::string ltoa(long value);
// Fixed-point text with exactly `precision` digits after the point (no point
// for 0; a negative precision counts as 0), rounded as the stream rounds.
std::string ftoa(float value, int precision);

// Replaces every occurrence of `from` by `to`, left to right; replaced text is
// not searched again, so a `to` containing `from` ends. An empty or null
// `from` changes nothing.
void ReplaceString(std::string& text, const char* from, const char* to);

// One element per character: a byte below 0x80 alone, any other byte with the
// two bytes after it (the app's texts have only three-byte characters beyond
// ASCII). A character cut short by the end takes the bytes that exist. Null
// gives an empty list.
std::vector<std::string> getStringList(const char* text);

// Code point of a three-byte UTF-8 sequence, not validated.
unsigned int stringToUnicode(unsigned char lead, unsigned char second, unsigned char third);

// The index letter of a text: its first character when ASCII, the initial
// consonant (compatibility jamo) of a leading Hangul syllable, otherwise the
// whole text. A text whose three-byte lead is cut short is returned whole.
std::string getUTF8toUnicode(const std::string& text);

// Shortens `text` for a label that already shows it: unchanged when it fits
// below `limit` points (or when there is no label), otherwise the shortest
// whole-character prefix whose width reaches the limit followed by "..". The
// label is left showing the prefix without the dots. Works with any label
// offering getContentSize().width, getScaleX() and setString(std::string).
template<class Label>
std::string setEllipsString(const char* text, int limit, Label* label)
{
    std::string whole = text ? text : "";
    if (!label)
        return whole;
    const float bound = static_cast<float>(limit);
    // The first test uses the width as laid out; the loop below the width as
    // scaled on screen, as the list rows have always measured it.
    if (label->getContentSize().width < bound)
        return whole;
    std::string result;
    label->setString(result);
    for (const std::string& character : getStringList(whole.c_str())) {
        float width = label->getContentSize().width * label->getScaleX();
        if (!(width < bound)) {
            result += "..";
            break;
        }
        result += character;
        label->setString(result);
    }
    return result;
}

// The same for the engine's TrueType label, as the list rows use it.
std::string setEllipsString(const char* text, int limit, engine::LabelTTF* label);

} // namespace text
