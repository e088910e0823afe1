// The desktop program: starts a JVM in-process with the Java part, which loads the
// native core (JNI_OnLoad) and reports the surface; then runs the frames.
//
//   zarvid-app [--activity N] [--slot N] [--frames N] [--size WxH] [shell options...]

#include "app/Director.h"
#include "app/JavaEvents.h"
#include "platform/FileUtils.h"
#include "scene/Scene.h"

#include <jni.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// activity and slot stay empty unless given, and main then passes no property for them, which
// keeps "not given" distinct from 0.
struct Options {
    std::optional<int> activity;
    std::optional<int> slot;
    int frames = 120;
    int width = 615;
    int height = 800;
    std::vector<std::string> shellArguments;
};

// The whole text must be one number in int range: "12x", "+5", " 5" and an empty text all give
// nullopt, while "-3" is accepted. Callers set their own lower limits.
std::optional<int> parseInt(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void usage()
{
    std::fprintf(stderr, "usage: zarvid-app [--activity N] [--slot N] [--frames N] [--size WxH] [shell options...]\n");
}

// An empty result means the reason has already been printed to stderr; main only adds the usage
// text and returns 2.
std::optional<Options> parseArguments(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // Moves the loop's own index on to the value, so the next turn starts after it. argv[i]
        // then names the value and no longer the option, which is why error texts after this call
        // use a saved name.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zarvid-app: %s needs a value\n", argv[i]);
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (argument == "--activity" || argument == "--slot" || argument == "--frames") {
            std::string name(argument);
            auto text = value();
            if (!text)
                return std::nullopt;
            auto number = parseInt(*text);
            // Only the frame count has a lower limit. With 0 the app still launches and reports
            // its scene, but the loop runs no frame.
            if (!number || (name == "--frames" && *number < 0)) {
                std::fprintf(stderr, "zarvid-app: %s wants a whole number, not \"%.*s\"\n", name.c_str(), static_cast<int>(text->size()), text->data());
                return std::nullopt;
            }
            if (name == "--activity")
                options.activity = number;
            else if (name == "--slot")
                options.slot = number;
            else
                options.frames = *number;
        } else if (argument == "--size") {
            auto text = value();
            if (!text)
                return std::nullopt;
            // Splits at the first x: "615x800" gives 615 and 800. In "1x2x3" the rest is "2x3",
            // which parseInt refuses, and a text with no x leaves both sides empty.
            auto cross = text->find('x');
            auto w = cross == std::string_view::npos ? std::nullopt : parseInt(text->substr(0, cross));
            auto h = cross == std::string_view::npos ? std::nullopt : parseInt(text->substr(cross + 1));
            if (!w || !h || *w < 1 || *h < 1) {
                std::fprintf(stderr, "zarvid-app: --size wants WIDTHxHEIGHT in pixels\n");
                return std::nullopt;
            }
            options.width = *w;
            options.height = *h;
        } else if (argument == "--help" || argument == "-h") {
            usage();
            std::exit(0);
        } else {
            options.shellArguments.emplace_back(argument);
        }
    }
    return options;
}

// A variable that is set but empty counts as unset. The result is a copy, so it does not depend on
// the environment's storage.
std::string environmentOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// The per-user folder: the parent of the engine's writable folder.
std::string userFolder()
{
    // The trailing slash has to go first, or rfind would find that one and return the same folder.
    // "/home/u/files/" becomes "/home/u/files" and then "/home/u/", with its final slash kept.
    std::string writable = engine::FileUtils::get().writablePath();
    if (!writable.empty() && writable.back() == '/')
        writable.pop_back();
    auto slash = writable.rfind('/');
    return slash == std::string::npos ? writable : writable.substr(0, slash + 1);
}

// Clears the exception as well as printing it, because JNI permits very few calls while one is
// pending and the callers go on to release references and destroy the VM. True means the step
// failed.
bool reportException(JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck())
        return false;
    std::fprintf(stderr, "zarvid-app: %s failed:\n", what);
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<Options> parsed = parseArguments(argc, argv);
    if (!parsed) {
        usage();
        return 2;
    }
    const Options& options = *parsed;

    std::vector<std::string> jvmOptions = {
        "-Djava.class.path=" + environmentOr("ZARVID_CLASSPATH", ZARVID_DEFAULT_JAR),
        "-Djava.library.path=" + environmentOr("ZARVID_LIBRARY_PATH", ZARVID_DEFAULT_LIBRARY_DIR),
        "-Dzarvid.home=" + userFolder(),
    };
    if (options.activity)
        jvmOptions.push_back("-Dzarvid.activity=" + std::to_string(*options.activity));
    if (options.slot)
        jvmOptions.push_back("-Dzarvid.slot=" + std::to_string(*options.slot));
    // Extra JVM options, e.g. "-Xcheck:jni".
    std::istringstream extra(environmentOr("ZARVID_JVM_OPTIONS", ""));
    // Splits at whitespace and knows no quoting, so a single option cannot contain a space.
    for (std::string option; extra >> option;)
        jvmOptions.push_back(option);

    // The option pointers lead into the strings of jvmOptions. They are taken only after the last
    // push_back, since growth could move the strings, and jvmOptions must stay unchanged until the
    // VM has been created.
    std::vector<JavaVMOption> vmOptions(jvmOptions.size());
    for (std::size_t i = 0; i < jvmOptions.size(); ++i)
        vmOptions[i].optionString = jvmOptions[i].data();
    JavaVMInitArgs args {};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not recognise makes its creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "zarvid-app: cannot start the Java VM\n");
        return 1;
    }

    // This thread created the VM and is the GL thread from here on.
    jclass launcher = env->FindClass("com/brellix/zarvid/desktop/DesktopLauncher");
    if (reportException(env, "finding the Java part") || !launcher) {
        vm->DestroyJavaVM();
        return 1;
    }
    // "(II)V" stands for two ints and no result. It must match the Java method exactly, or the
    // lookup throws and the program ends with 1.
    jmethodID start = env->GetStaticMethodID(launcher, "start", "(II)V");
    if (reportException(env, "finding the Java part's start") || !start) {
        env->DeleteLocalRef(launcher);
        vm->DestroyJavaVM();
        return 1;
    }
    env->CallStaticVoidMethod(launcher, start, static_cast<jint>(options.width), static_cast<jint>(options.height));
    bool failed = reportException(env, "starting the Java part");
    env->DeleteLocalRef(launcher);
    if (failed) {
        vm->DestroyJavaVM();
        return 1;
    }

    engine::Director& director = engine::Director::get();
    int frames = 0;
    // The step is the director's nominal interval and not measured time: at 1/60 s, the default
    // 120 frames advance the scenes by 2 s however long they take. Java's queued calls run before
    // each step, so their effects are in place for that frame.
    for (; frames < options.frames && !director.isEnded(); ++frames) {
        app::runJavaEvents();
        director.mainLoop(static_cast<float>(director.getAnimationInterval()));
    }
    engine::Scene* scene = director.getRunningScene();
    std::printf("zarvid-app: %d frames, scene %d\n", frames, scene ? scene->getTag() : 0);
    std::fflush(stdout);

    // The director lets go of its state while the VM still exists, so that teardown code reaching
    // Java does not find it gone.
    director.reset();
    vm->DestroyJavaVM();
    return 0;
}
