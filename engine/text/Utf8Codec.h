#pragma once
// UTF-8 to code points and back; bytes that are not UTF-8 become U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string decode(std::string_view text);
void append(std::string& out, char32_t codePoint);
std::string encode(std::u32string_view codePoints);
// Characters (code points), not bytes.
std::size_t length(std::string_view text);
// The first `count` characters of the text.
std::string prefix(std::string_view text, std::size_t count);
// The text without its last character (empty stays empty).
std::string dropLast(std::string_view text);

} // namespace engine::utf8
