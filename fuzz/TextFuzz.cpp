// Memos are typed by people: the UTF-8 and text helpers take any bytes.

#include "text/TextUtils.h"

#include <cstdint>
#include <string>

namespace {

// Measures a text by its bytes, as a label would by its glyphs.
struct ByteLabel {
    struct Size {
        float width;
    };
    std::string shown;
    Size getContentSize() const { return { static_cast<float>(shown.size()) * 7.0f }; }
    float getScaleX() const { return 1.0f; }
    void setString(const std::string& text) { shown = text; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string text = input.c_str(); // as far as a C string reaches

    // Splitting loses and adds nothing.
    std::string joined;
    for (const std::string& character : text::getStringList(text.c_str()))
        joined += character;
    if (joined != text)
        __builtin_trap();

    (void)text::getUTF8toUnicode(text);
    if (text.size() >= 3)
        (void)text::stringToUnicode(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(text[1]),
            static_cast<unsigned char>(text[2]));

    // The first bytes choose what is replaced, the rest is the text.
    const std::size_t cut = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % (text.size() + 1);
    std::string replaced = text.substr(cut);
    const std::string from = text.substr(0, cut / 2);
    const std::string to = text.substr(cut / 2, cut - cut / 2);
    text::ReplaceString(replaced, from.c_str(), to.c_str());

    ByteLabel label;
    label.shown = text;
    const std::string shortened = text::setEllipsString(text.c_str(), 70, &label);
    if (shortened.size() > text.size() + 2)
        __builtin_trap();
    return 0;
}
