#pragma once
// The bridge's lookup of a static method in the activity class, which logs each failure.

#include "engine/jni/JniHelper.h"

namespace app {

inline constexpr const char* jniLogTag = "zarvidJni";
inline constexpr const char* activityClassPath = "com/brellix/zarvid/zarvid";
inline constexpr const char* helperClassPath = "com/brellix/zarvid/zarvidHelper";
// The engine shell's own Java helper; the app adds getDisplayInch to it.
inline constexpr const char* engineHelperClassPath = "com/brellix/engine/EngineHelper";

// Fills the method reference; the caller deletes info.classID after its call.
// On failure nothing is left to release and no exception is pending.
bool findActivityMethod(engine::JniMethodInfo& info, const char* methodName, const char* signature);

} // namespace app
