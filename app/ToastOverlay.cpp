/*
 * Passes toasts, whether they come from Java or from native callers, to one replaceable
 * process-wide function.
 */
#include "app/ToastOverlay.h"

#include "engine/jni/JniHelper.h"
#include "engine/platform/Log.h"

namespace app {

namespace {
// Built on first use, so even a static initialiser in another source file can set it.
ToastSink& sink()
{
    static ToastSink current;
    return current;
}
} // namespace

void setToastSink(ToastSink newSink)
{
    sink() = std::move(newSink);
}

void showToast(const std::string& text)
{
    if (sink())
        sink()(text);
    else
        engine::logMessage(engine::LogPriority::Info, "zarvid", "toast: %s", text.c_str());
}

} // namespace app

extern "C" JNIEXPORT void JNICALL Java_com_brellix_engine_EngineHelper_nativeShowToast(JNIEnv* env, jclass cls, jstring text)
{
    app::showToast(engine::JniHelper::jstringToString(env, text));
}
