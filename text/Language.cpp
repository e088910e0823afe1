/*
 * Maps the phone's language to a text index, a date order, a picture suffix and a layout tag. The
 * mappings depend only on their argument; the getters below feed them the language read at that
 * moment.
 */
#include "text/Language.h"

namespace text {

using engine::LanguageType;

int languageIndexFor(LanguageType language)
{
    switch (language) {
    case LanguageType::Korean:
        return 0;
    case LanguageType::Japanese:
        return 2;
    default:
        return 1;
    }
}

// Independent of the text set: Hungarian reads English texts (index 1) but dates in order 0, hence
// layout tag 203.
int dateOrderVariantFor(LanguageType language)
{
    switch (language) {
    case LanguageType::Korean:
    case LanguageType::Hungarian:
        return 0;
    case LanguageType::English:
        return 1;
    case LanguageType::Japanese:
        return 2;
    default:
        return 3;
    }
}

std::string pictureSuffixFor(LanguageType language)
{
    switch (language) {
    case LanguageType::Korean:
        return "";
    case LanguageType::Japanese:
        return "2";
    default:
        return "1";
    }
}

int layoutTagForVariant(int variant)
{
    switch (variant) {
    case 0:
    case 2:
        return 203;
    case 1:
        return 202;
    default:
        return 201;
    }
}

int getCurrentLang()
{
    return languageIndexFor(engine::Application::languageFromEnvironment());
}

int getCurrentLangVer()
{
    return dateOrderVariantFor(engine::Application::languageFromEnvironment());
}

std::string getCurrentLangString()
{
    return pictureSuffixFor(engine::Application::languageFromEnvironment());
}

// Two steps: English gives variant 1, then tag 202. The result is a layout tag, not a text index.
int getLang()
{
    return layoutTagForVariant(getCurrentLangVer());
}

} // namespace text
