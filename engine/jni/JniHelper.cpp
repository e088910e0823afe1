/*
 * Gives native code access to the Java VM from whichever thread it runs on, and converts text
 * between UTF-8 and Java's UTF-16. One stored VM pointer serves the whole process, so setJavaVM
 * has to come before any environment is requested. Lookups and conversions clear the Java
 * exceptions they cause and report failure through their result, leaving the environment usable
 * for the next JNI call.
 */
#include "engine/jni/JniHelper.h"

#include "engine/text/Utf8Codec.h"

namespace engine {

namespace {
JavaVM*& storedVM()
{
    static JavaVM* vm = nullptr;
    return vm;
}

constexpr char32_t replacementCharacter = 0xFFFD;

// Code points from 0x10000 up are split into a high and a low surrogate of ten bits each: U+1F600
// less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}
} // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    storedVM() = vm;
}

JavaVM* JniHelper::getJavaVM()
{
    return storedVM();
}

JNIEnv* JniHelper::envOfAttachedThread()
{
    JavaVM* vm = storedVM();
    if (!vm)
        return nullptr;
    void* env = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for each time and must not be handed to
    // another thread.
    if (vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK)
        return nullptr;
    return static_cast<JNIEnv*>(env);
}

JNIEnv* JniHelper::attachCurrentThread()
{
    JavaVM* vm = storedVM();
    if (!vm)
        return nullptr;
    JNIEnv* env = nullptr;
    // An attached thread keeps its attachment and gets its own environment back.
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    return env;
}

JNIEnv* JniHelper::getEnv()
{
    if (JNIEnv* env = envOfAttachedThread())
        return env;
    return attachCurrentThread();
}

bool JniHelper::clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName, const char* signature)
{
    if (!className || !methodName || !signature)
        return false;
    JNIEnv* env = getEnv();
    if (!env)
        return false;
    jclass cls = env->FindClass(className);
    // The exception is cleared before DeleteLocalRef and before any further lookup, as most JNI
    // calls are not allowed while one is pending.
    if (clearException(env) || !cls) {
        if (cls)
            env->DeleteLocalRef(cls);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (clearException(env) || !method) {
        env->DeleteLocalRef(cls);
        return false;
    }
    // Filled in only after both lookups succeed, so a failed call leaves the caller's info as it
    // was.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

std::u16string JniHelper::utf8ToUtf16(const std::string& utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (char32_t c : utf8::decode(utf8))
        appendUtf16(out, c);
    return out;
}

std::string JniHelper::utf16ToUtf8(const std::u16string& utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // A high surrogate counts only with a low one right behind it; 0xD83D, 0xDE00 joins to
        // U+1F600 and uses up both units. A lone half becomes the replacement character.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = replacementCharacter;
        }
        utf8::append(out, c);
    }
    return out;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8)
{
    std::u16string units = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed explicitly, so zero characters inside the text do not end it.
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env)) {
        if (text)
            env->DeleteLocalRef(text);
        return nullptr;
    }
    return text;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text)
{
    if (!env || !text)
        return {};
    jsize length = env->GetStringLength(text);
    if (clearException(env))
        return {};
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    if (length > 0) {
        // The region is copied into our own buffer, so there are no pinned characters to release
        // on the paths out.
        env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
        if (clearException(env))
            return {};
    }
    return utf16ToUtf8(units);
}

} // namespace engine
