/*
 * Small text helpers: numbers to text, replacement in place, and splitting UTF-8 into characters
 * or reducing a Hangul syllable to its initial consonant. They keep no state, and getUTF8toUnicode
 * builds on stringToUnicode.
 */
#include "text/TextUtils.h"

#include "engine/text/LabelTTF.h"

#include <array>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace text {

std::string itoa(int value)
{
    return std::to_string(value);
}

std::string ltoa(long value)
{
    return std::to_string(value);
}

std::string ftoa(float value, int precision)
{
    std::ostringstream out;
    // A negative precision counts as 0; 1.256 with precision 2 gives "1.26".
    out << std::fixed << std::setprecision(precision < 0 ? 0 : precision) << value;
    return out.str();
}

void ReplaceString(std::string& text, const char* from, const char* to)
{
    // An empty search text would match at every position and never finish.
    if (!from || !*from)
        return;
    const std::string replacement = to ? to : "";
    const std::size_t fromLength = std::strlen(from);
    std::size_t at = text.find(from, 0, fromLength);
    while (at != std::string::npos) {
        text.replace(at, fromLength, replacement);
        // Goes on behind the inserted text, so replacing "a" with "aa" ends.
        at = text.find(from, at + replacement.size(), fromLength);
    }
}

std::vector<std::string> getStringList(const char* text)
{
    std::vector<std::string> characters;
    if (!text)
        return characters;
    const std::size_t length = std::strlen(text);
    std::size_t at = 0;
    while (at < length) {
        // A byte from 0x80 up opens a group of three, the UTF-8 length of Hangul and kana.
        std::size_t size = static_cast<unsigned char>(text[at]) < 0x80 ? 1 : 3;
        // A cut-off tail is returned as it is, not read past the end.
        if (size > length - at)
            size = length - at;
        characters.emplace_back(text + at, size);
        at += size;
    }
    return characters;
}

unsigned int stringToUnicode(unsigned char lead, unsigned char second, unsigned char third)
{
    // For "한", bytes ED 95 9C: 53248 + 1344 + 28 = 54620, which is U+D55C.
    return ((lead & 0x0Fu) * 4096u) | ((second & 0x3Fu) * 64u) | (third & 0x3Fu);
}

std::string getUTF8toUnicode(const std::string& text)
{
    if (text.empty())
        return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return text.substr(0, 1);
    if (text.size() < 3)
        return text;
    // Hangul syllables are laid out as initial × 588 + medial × 28 + final and
    // end at U+D7A3; the code points after it up to U+D7AF are not syllables
    // and would index past the last initial.
    static constexpr std::array<const char*, 19> initials = {
        "ㄱ",
        "ㄲ",
        "ㄴ",
        "ㄷ",
        "ㄸ",
        "ㄹ",
        "ㅁ",
        "ㅂ",
        "ㅃ",
        "ㅅ",
        "ㅆ",
        "ㅇ",
        "ㅈ",
        "ㅉ",
        "ㅊ",
        "ㅋ",
        "ㅌ",
        "ㅍ",
        "ㅎ",
    };
    const unsigned int code = stringToUnicode(lead, static_cast<unsigned char>(text[1]), static_cast<unsigned char>(text[2]));
    // For "한", 54620 - 44032 = 10588, and 10588 / 588 gives 18, the last initial "ㅎ".
    if (code >= 0xAC00u && code - 0xAC00u < initials.size() * 588u)
        return initials[(code - 0xAC00u) / 588u];
    return text;
}

std::string setEllipsString(const char* text, int limit, engine::LabelTTF* label)
{
    return setEllipsString<engine::LabelTTF>(text, limit, label);
}

} // namespace text
