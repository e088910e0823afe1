/*
 * Converts between UTF-8 bytes and code points and cuts texts at code point borders. Decoding,
 * counting and cutting all step through the bytes with the same reader, so they agree on where
 * each character starts, malformed bytes included. Malformed input never fails: the reader yields
 * U+FFFD and moves on one byte.
 */
#include "engine/text/Utf8Codec.h"

namespace engine::utf8 {

namespace {
constexpr char32_t replacement = 0xFFFD;

// Length of the sequence at `i` and its code point; malformed input counts one byte.
std::size_t next(std::string_view text, std::size_t i, char32_t& out)
{
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    // Leads 0x80 to 0xC1 give 0: continuation bytes, and two leads that could only begin overlong
    // forms.
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) {
        out = replacement;
        return 1;
    }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07. E3 81 82 gives 3, then 0xC1,
    // then 0x3042.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        unsigned char c = byte(i + k);
        // Only the lead is used up, so E3 41 42 still yields 'A' and 'B' after the replacement.
        if ((c & 0xC0) != 0x80) {
            out = replacement;
            return 1;
        }
        value = (value << 6) | (c & 0x3F);
    }
    bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        out = replacement;
        return 1;
    }
    out = value;
    return length;
}
}

std::u32string decode(std::string_view text)
{
    std::u32string out;
    // A code point takes at least one byte, so the byte count is room enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        i += next(text, i, c);
        out.push_back(c);
    }
    return out;
}

// Expects a valid code point, as there is no check for surrogates or values above 0x10FFFF. 0xE9
// becomes C3 A9.
void append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode(std::u32string_view codePoints)
{
    std::string out;
    for (char32_t c : codePoints)
        append(out, c);
    return out;
}

// Equals decode(text).size() without building the string; a combining mark counts by itself.
std::size_t length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        char32_t c = 0;
        i += next(text, i, c);
    }
    return count;
}

// Copies the original bytes, malformed ones too; a count past the end gives the whole text.
std::string prefix(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        char32_t c = 0;
        i += next(text, i, c);
    }
    return std::string(text.substr(0, i));
}

// Walks from the front to find where the last character starts, the same way decode splits the
// text; an empty text stays empty.
std::string dropLast(std::string_view text)
{
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        last = i;
        char32_t c = 0;
        i += next(text, i, c);
    }
    return std::string(text.substr(0, last));
}

} // namespace engine::utf8
