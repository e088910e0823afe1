#pragma once
// Which text set, date order and picture version the phone's language asks for, decided anew at every call.

#include "engine/app/Application.h"

#include <string>

namespace text {

// Text set: 0 Korean, 1 English (and every language without its own set), 2 Japanese.
int languageIndexFor(engine::LanguageType language);
// Date order: 0 year-month-day (Korean, Hungarian), 1 weekday-month-day-year
// (English), 2 year-month-day (Japanese), 3 weekday-day-month-year (others).
int dateOrderVariantFor(engine::LanguageType language);
// Suffix of pictures with lettering: "" Korean, "2" Japanese, "1" otherwise.
std::string pictureSuffixFor(engine::LanguageType language);
// The editor's date element for a date order: 203, 202 or 201 (also for an unknown variant).
int layoutTagForVariant(int variant);

// The same, for the phone's language at the moment of the call.
int getCurrentLang();
int getCurrentLangVer();
std::string getCurrentLangString();
int getLang();

} // namespace text
