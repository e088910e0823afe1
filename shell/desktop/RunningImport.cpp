/*
 * Imports a calendar file on behalf of the Java part while the app runs. The path arrives as
 * bytes, the file is read and written to the database, each written entry is armed or disarmed,
 * and the main screen is rebuilt if it can be. The answer goes back as bytes, its first line
 * saying whether it worked. The native method has to be registered before Java first calls it.
 */
#include "shell/desktop/RunningImport.h"

#include "app/ScreenSwitch.h"
#include "bridge/CommandCode.h"
#include "bridge/JniBridge.h"
#include "calendar/CalendarExchange.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "shell/desktop/CalendarCommands.h"
#include "store/PackagedDatabase.h"
#include "store/SqliteRunner.h"

#include <vector>

namespace desktop {

namespace {

constexpr const char* importClass = "com/brellix/zarvid/desktop/service/CalendarImport";

// The main screen, when it is the running one.
alarmTitle* runningMainScreen()
{
    // Null in three cases: no scene runs, it has no child tagged 1, or that child is of another
    // class.
    engine::Scene* scene = engine::Director::get().getRunningScene();
    return scene ? dynamic_cast<alarmTitle*>(scene->getChildByTag(1)) : nullptr;
}

// Bytes rather than a Java string, because JNI's strings use modified UTF-8 and a path may hold
// other bytes. When the array cannot be made this returns null and Java sees the pending
// OutOfMemoryError.
jbyteArray bytesOf(JNIEnv* env, const std::string& text)
{
    jbyteArray array = env->NewByteArray(static_cast<jsize>(text.size()));
    if (array)
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    return array;
}

jbyteArray JNICALL nativeImportFile(JNIEnv* env, jclass, jbyteArray path)
{
    std::string file;
    if (path) {
        const jsize length = env->GetArrayLength(path);
        file.resize(static_cast<std::size_t>(length));
        env->GetByteArrayRegion(path, 0, length, reinterpret_cast<jbyte*>(file.data()));
    }
    return bytesOf(env, RunningImport::importFile(file));
}
}

bool RunningImport::registerNatives(JNIEnv* env)
{
    jclass cls = env->FindClass(importClass);
    // A failed FindClass leaves an exception pending, and it must be cleared before further JNI
    // calls are made.
    if (env->ExceptionCheck() || !cls) {
        env->ExceptionClear();
        return false;
    }
    JNINativeMethod methods[] = {
        { const_cast<char*>("importFile"), const_cast<char*>("([B)[B"), reinterpret_cast<void*>(&nativeImportFile) },
    };
    // RegisterNatives throws when the class has no such native method, so the outcome is taken
    // before the exception is cleared.
    const bool registered = env->RegisterNatives(cls, methods, 1) == JNI_OK && !env->ExceptionCheck();
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return registered;
}

std::string RunningImport::importFile(const std::string& path)
{
    std::string text;
    std::string error;
    if (!CalendarCommands::readCalendarFile(path, text, error))
        return "error\n" + error;
    const calendar::ImportResult result = calendar::importIntoDatabase(store::normalisedPath(store::databasePath()), text,
        schedule::nowMoment());
    if (!result.ok)
        return "error\n" + path + ": nothing imported: " + result.error;
    // rowids and writes are paired by index. This runs after the database write because a new
    // entry has no rowid before it.
    for (std::size_t i = 0; i < result.rowids.size() && i < result.plan.writes.size(); ++i) {
        const bool on = result.plan.writes[i].record.time.onoff == 1;
        registerJni(result.rowids[i], on ? bridge::CommandCode::arm : bridge::CommandCode::disarm);
    }
    std::string report = calendar::reportOf(result.plan);
    if (alarmTitle* main = runningMainScreen()) {
        // An open editor keeps the person's unsaved work: its list catches up when the screen is next built.
        if (!main->getChildByTag(alarmTitle::editorPopupTag))
            app::ScreenSwitch::get().openMain();
        else
            report += "the open editor was left as it is: the list shows the import once the window opens again\n";
    }
    return "ok\n" + report;
}

} // namespace desktop
