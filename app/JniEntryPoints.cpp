// The library's exported entry points: library load, the shell's GL surface, and
// the Java part's reports. All but JNI_OnLoad run on the GL thread.

#include "app/GLSurface.h"
#include "app/ScreenSwitch.h"
#include "engine/app/Director.h"
#include "engine/jni/JniHelper.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved)
{
    // JniHelper needs the VM to reach Java from native code, and the runtime calls this before any
    // other entry point here.
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_brellix_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject renderer, jint width, jint height)
{
    // May come again with a new GL context: surfaceCreated launches only while the director has no
    // view, and otherwise restores what the old context held.
    app::surfaceCreated(static_cast<int>(width), static_cast<int>(height));
}

JNIEXPORT void JNICALL Java_com_brellix_zarvid_zarvid_functionMusicComplete(JNIEnv* env, jclass cls, jstring path, jstring name)
{
    // Null while neither screen is running, and the report is then dropped, not queued.
    std::unique_ptr<app::ScreenAnswers> screen = app::ScreenSwitch::get().runningAnswers();
    if (!screen)
        return;
    screen->musicComplete(engine::JniHelper::jstringToString(env, path), engine::JniHelper::jstringToString(env, name));
}

JNIEXPORT void JNICALL Java_com_brellix_zarvid_zarvid_functionInsertMusic(JNIEnv* env, jclass cls, jstring name, jstring file,
    jint listNumber)
{
    // With the ringing screen running this is not null, but its listAdd is the empty base one, so
    // the sound is ignored.
    std::unique_ptr<app::ScreenAnswers> screen = app::ScreenSwitch::get().runningAnswers();
    if (!screen)
        return;
    screen->listAdd(engine::JniHelper::jstringToString(env, name), engine::JniHelper::jstringToString(env, file),
        static_cast<int>(listNumber));
}

JNIEXPORT void JNICALL Java_com_brellix_zarvid_zarvid_functionCharacter(JNIEnv* env, jclass cls, jstring name)
{
    // The pointer lives until the if statement ends, which keeps the screen referenced throughout
    // initCharacter.
    if (std::unique_ptr<app::ScreenAnswers> screen = app::ScreenSwitch::get().runningAnswers())
        screen->initCharacter(engine::JniHelper::jstringToString(env, name));
}

JNIEXPORT void JNICALL Java_com_brellix_zarvid_zarvid_end(JNIEnv* env, jclass cls)
{
    engine::Director::get().end();
}

} // extern "C"
