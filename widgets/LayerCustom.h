#pragma once
// Base class of the app's screens: a layer that reaches the store, clock, language and text helpers unqualified.

#include "engine/scene/Layer.h"
#include "engine/ui/EditBox.h"
#include "schedule/ClockFields.h"
#include "schedule/TimeTexts.h"
#include "schedule/ToastOn.h"
#include "store/PackagedDatabase.h"
#include "store/SqliteRunner.h"
#include "text/Language.h"
#include "text/TextUtils.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// None of the helpers reads or changes the screen; they are members so that
// every screen calls them without qualification. They are defined inline so
// that a screen links only what it calls (toastOn needs the outlet app/ installs).
class LayerCustom : public engine::Layer, public engine::EditBoxDelegate {
public:
    ~LayerCustom() override;
    bool init() override;

    // Bitmap font of picker entries and similar labels; empty until the screen's build sets it.
    std::string pickerFont;

    // Edit-box events; the screens override all four.
    void editBoxEditingDidBegin(engine::EditBox* editBox) override { }
    void editBoxEditingDidEnd(engine::EditBox* editBox) override { }
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override { }
    void editBoxReturn(engine::EditBox* editBox) override { }

    // A scroll list or picker in one call; returns its container (the list is
    // the container's child 1). `bar` may be null for a list without a bar.
    static engine::Node* createScrollParallax(const std::string& mode, int gap, const engine::Size& viewSize, engine::Ref* target,
        engine::SelectorNode listCallBack, engine::SelectorNode touchedCallBack, engine::Sprite* bar, float barScale,
        int viewCount, bool touchColorOn, const engine::Color4B& touchColor, bool snap);
    // The world rectangle in which a touch counts as touching `node`, grown by `margin` on every side.
    static engine::Rect onoffTouch(const engine::Node* node, int margin);

    // Statements.
    static void runSqlite(const std::string& statement, const std::string& databasePath, bool writable, const char* label,
        const store::RowHandler& handler)
    {
        store::runSqlite(statement, databasePath, writable, label, handler);
    }
    static void runChainedSqlite(const std::string& statement, sqlite3* connection, sqlite3_stmt* previous,
        const store::RowHandler& handler)
    {
        store::runChainedSqlite(statement, connection, previous, handler);
    }
    static void isFileToWrite(const std::string& folder, const std::string& fileName, bool overwrite)
    {
        store::isFileToWrite(folder, fileName, overwrite);
    }
    static std::string databasePath() { return store::databasePath(); }

    // Clock.
    static int getTime(int kind, long long offset, int unit) { return schedule::getTime(kind, offset, unit); }
    static int getDayOfWeek(int year, int month, int day) { return schedule::getDayOfWeek(year, month, day); }
    static int getAfterTimeInteger(int kind, const schedule::WallMoment& moment)
    {
        return schedule::getAfterTimeInteger(kind, moment);
    }
    static int getAfterTimeInteger(int kind, int year, int month, int day, int hour, int minute, int second)
    {
        return schedule::getAfterTimeInteger(kind, { year, month, day, hour, minute, second });
    }
    static std::string getAfterTime(int mode, const schedule::WallMoment& moment) { return schedule::getAfterTime(mode, moment); }
    static std::string getCurrentWeek(int year, int month, int day) { return schedule::getCurrentWeek(year, month, day); }
    static int toastOn(const int& year, const int& month, const int& day, const int& hour24, const int& minute, const int& second,
        const int& kind, const int& weekOn, const int& hundreds, const int& tens, const int& days, const int& hours,
        const int& minutes, const std::vector<int>& weekdays, const int& rowid)
    {
        return schedule::toastOn(year, month, day, hour24, minute, second, kind, weekOn, hundreds, tens, days, hours, minutes,
            weekdays, rowid);
    }

    // Language.
    static int getCurrentLang() { return text::getCurrentLang(); }
    static int getCurrentLangVer() { return text::getCurrentLangVer(); }
    static std::string getCurrentLangString() { return text::getCurrentLangString(); }
    static int getLang() { return text::getLang(); }

    // Text helpers.
    static std::string itoa(int value) { return text::itoa(value); }
    static std::string ltoa(long value) { return text::ltoa(value); }
    static std::string ftoa(float value, int precision) { return text::ftoa(value, precision); }
    static void ReplaceString(std::string& subject, const char* from, const char* to) { text::ReplaceString(subject, from, to); }
    static std::vector<std::string> getStringList(const char* subject) { return text::getStringList(subject); }
    static unsigned int stringToUnicode(unsigned char lead, unsigned char second, unsigned char third)
    {
        return text::stringToUnicode(lead, second, third);
    }
    static std::string getUTF8toUnicode(const std::string& subject) { return text::getUTF8toUnicode(subject); }
    static std::string setEllipsString(const char* subject, int limit, engine::LabelTTF* label)
    {
        return text::setEllipsString(subject, limit, label);
    }
    // Any other label with a content size, a horizontal scale and setString.
    template<class Label>
    static std::string setEllipsString(const char* subject, int limit, Label* label)
    {
        return text::setEllipsString(subject, limit, label);
    }
};
