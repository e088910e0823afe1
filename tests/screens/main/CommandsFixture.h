#pragma once
// The main screen with its editor, driven as a finger and the buttons drive it, with the database read back.

#include "EditorFixture.h"
#include "SoundFakeBridge.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/ControlButton.h"
#include "text/TextCatalogue.h"

#include <fstream>

class CommandsFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        SoundFakeBridge::reset();
    }
    static void touch(engine::Vec2 from, engine::Vec2 by = {})
    {
        engine::TouchDispatcher& touches = engine::Director::get().getTouchDispatcher();
        touches.touchDown(0, from);
        if (by.x != 0 || by.y != 0) {
            touches.touchMove(0, from + by * 0.5f);
            touches.touchMove(0, from + by);
        }
        touches.touchUp(0, from + by);
    }
    static engine::Vec2 worldOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    // A scene-file button of the editor, tapped: its handler runs as for a finger lifted inside it.
    void press(int tag) { screen()->cursorFunc(editorChild(tag)); }
    std::string textOf(const std::string& query)
    {
        sqlite3* db = nullptr;
        sqlite3_open(store::databasePath().c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        std::string value = "(none)";
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }
    // A file where the phone path `phonePath` lands on this machine.
    static std::filesystem::path putOnPhone(const std::string& phonePath)
    {
        const std::filesystem::path file = engine::FileUtils::get().mapDevicePath(phonePath);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "RIFF";
        return file;
    }
    bool editorOpen() const { return screen()->getChildByTag(alarmTitle::editorPopupTag) != nullptr; }
    bool listOnScreen() const
    {
        return screen()->listContainer() && screen()->listContainer()->getParent() == screen()->content();
    }
    // The editor's mode toggle into recording mode (it starts in MP3 mode).
    void useRecordingMode()
    {
        ButtonCustom* mode = button(606);
        ASSERT_NE(mode, nullptr);
        if (mode->getCheck())
            mode->setClicked();
        ASSERT_FALSE(screen()->soundModeButton()->getCheck());
    }
};
