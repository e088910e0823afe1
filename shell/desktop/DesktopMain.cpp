// The desktop program: starts a JVM in-process with the Java part on a thread of
// its own while it opens the shell's window, then, on this thread, has the Java
// part report the surface to the native core and hands over to the shell's frame loop.
//
//   zarvid-app [OPTION]...     (zarvid-app --help lists them)
//
// The data folder is $XDG_DATA_HOME/zarvid (else ~/.local/share/zarvid).

#include "app/GLSurface.h"
#include "app/JavaEvents.h"
#include "app/ScreenSwitch.h"
#include "app/ToastOverlay.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "shell/Shell.h"
#include "shell/desktop/AppPaths.h"
#include "shell/desktop/BackgroundSession.h"
#include "shell/desktop/CalendarCommands.h"
#include "shell/desktop/ClassDataArchive.h"
#include "shell/desktop/ClientCommands.h"
#include "shell/desktop/InstanceLock.h"
#include "shell/desktop/JvmLauncher.h"
#include "shell/desktop/JvmStarter.h"
#include "shell/desktop/PrivateDataFolder.h"
#include "shell/desktop/ProgramHelp.h"
#include "shell/desktop/RunningImport.h"
#include "store/PackagedDatabase.h"

#include <jni.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

struct Options {
    std::optional<int> activity;
    std::optional<int> slot;
    // The wall clock starts here (local time) and then moves with the frames.
    std::optional<std::tm> now;
    // A database file put in place of the app's own before start.
    std::string database;
    // Start without a window (at login); quit the running instance.
    bool background = false;
    bool quit = false;
    // Log lines of every priority (presses, releases, wheel turns).
    bool verbose = false;
    // Handed to the Java part: the instance socket and this program's path (for the autostart entry).
    std::string socketPath;
    std::string program;
    shell::ShellOptions shell;
    // A request of the command line to the alarm service ("list", "skip 3", ...); empty: none.
    std::string clientRequest;
};

void usage()
{
    std::fputs(desktop::ProgramHelp::help().c_str(), stdout);
}

std::optional<int> parseInt(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "2026-03-02T07:30:00" as a local wall-clock moment; nothing for an impossible date or time.
std::optional<std::tm> parseMoment(const char* text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
        return std::nullopt;
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    std::tm normalised = fields;
    if (std::mktime(&normalised) == -1)
        return std::nullopt;
    // mktime rolls 31 February over into March: such a moment is refused.
    if (normalised.tm_year != fields.tm_year || normalised.tm_mon != fields.tm_mon || normalised.tm_mday != fields.tm_mday
        || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return fields;
}

// True when `path` is a readable SQLite database file (by its header).
bool isSqliteFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    return in.read(header, sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0;
}

// Copies `source` over the app's database through a temporary file, so the
// app never finds half a file; false with a message when it cannot.
bool placeDatabase(const std::string& source)
{
    namespace fs = std::filesystem;
    fs::path target = store::databasePath();
    fs::path temporary = target;
    temporary += ".incoming";
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error)) {
        std::fprintf(stderr, "zarvid-app: cannot copy %s to %s: %s\n", source.c_str(), temporary.c_str(),
            error.message().c_str());
        return false;
    }
    // The copy takes the source's mode; the person's alarms are theirs alone.
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, error);
    // A journal or log left by an earlier run belongs to the old file: SQLite would read it into the new one.
    for (const char* suffix : { "-journal", "-wal", "-shm" }) {
        const std::string leftover = target.string() + suffix;
        if (fs::remove(leftover, error); error) {
            std::fprintf(stderr, "zarvid-app: cannot remove %s, left by the database before: %s\n", leftover.c_str(),
                error.message().c_str());
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        std::fprintf(stderr, "zarvid-app: cannot put the database in place at %s: %s\n", target.c_str(), error.message().c_str());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

// The value of --now or --database into the options; false, with a message, when it is wrong.
bool takeMomentOrDatabase(Options& options, std::string_view argument, const char* value)
{
    if (argument == "--now") {
        options.now = parseMoment(value);
        if (!options.now)
            std::fprintf(stderr, "zarvid-app: --now wants a moment like 2026-03-02T07:30:00, not \"%s\"\n", value);
        return options.now.has_value();
    }
    if (!isSqliteFile(value)) {
        std::fprintf(stderr, "zarvid-app: --database: \"%s\" is not a readable SQLite database\n", value);
        return false;
    }
    options.database = value;
    return true;
}

std::optional<Options> parseArguments(int argc, char** argv)
{
    Options options;
    std::vector<std::string> shellArguments;
    desktop::ClientCommands::Parser client;
    // Any option but --now and --verbose is the window's, which a request to the service does not take.
    bool windowOptions = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        std::string clientError;
        if (client.take(argc, argv, i, clientError)) {
            if (!clientError.empty()) {
                std::fprintf(stderr, "zarvid-app: %s\n", clientError.c_str());
                return std::nullopt;
            }
            continue;
        }
        windowOptions = windowOptions || (argument != "--now" && argument != "--verbose");
        if (argument == "--help" || argument == "-h") {
            usage();
            std::exit(0);
        }
        if (argument == "--version") {
            std::fputs(desktop::ProgramHelp::version().c_str(), stdout);
            std::exit(0);
        }
        if (argument == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (argument == "--now" || argument == "--database") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zarvid-app: %s needs a value\n", argv[i]);
                return std::nullopt;
            }
            if (!takeMomentOrDatabase(options, argument, argv[++i]))
                return std::nullopt;
            continue;
        }
        if (argument == "--background" || argument == "--quit") {
            (argument == "--background" ? options.background : options.quit) = true;
            continue;
        }
        if (argument != "--activity" && argument != "--slot") {
            shellArguments.emplace_back(argument);
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "zarvid-app: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        auto number = parseInt(argv[++i]);
        if (!number) {
            std::fprintf(stderr, "zarvid-app: %s wants a whole number, not \"%s\"\n", argv[i - 1], argv[i]);
            return std::nullopt;
        }
        (argument == "--activity" ? options.activity : options.slot) = number;
    }
    std::vector<std::string> unknown;
    std::string error;
    auto shellOptions = shell::ShellOptions::parse(shellArguments, &unknown, &error);
    if (!shellOptions) {
        std::fprintf(stderr, "zarvid-app: %s\n", error.c_str());
        return std::nullopt;
    }
    if (!unknown.empty()) {
        const std::string& first = unknown.front();
        std::fprintf(stderr,
            first.starts_with("-") ? "zarvid-app: unrecognized option '%s'\n" : "zarvid-app: unexpected argument '%s'\n",
            first.c_str());
        return std::nullopt;
    }
    options.shell = *shellOptions;
    if (auto request = client.finish(!windowOptions, error))
        options.clientRequest = *request;
    else if (!error.empty()) {
        std::fprintf(stderr, "zarvid-app: %s\n", error.c_str());
        return std::nullopt;
    }
    return options;
}

std::string environmentOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// The per-user folder: the parent of the engine's writable folder.
std::string userFolder()
{
    std::string writable = engine::FileUtils::get().writablePath();
    if (!writable.empty() && writable.back() == '/')
        writable.pop_back();
    auto slash = writable.rfind('/');
    return slash == std::string::npos ? writable : writable.substr(0, slash + 1);
}

bool reportException(JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck())
        return false;
    std::fprintf(stderr, "zarvid-app: %s failed:\n", what);
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// True when a space-separated word of `options` that starts with `prefix` holds one of `names`.
bool mentionsAny(const std::string& options, std::initializer_list<const char*> names, const char* prefix)
{
    std::istringstream words(options);
    for (std::string word; words >> word;)
        for (const char* name : names)
            if (word.starts_with(prefix) && word.find(name) != std::string::npos)
                return true;
    return false;
}

// The libjvm.so this program runs, as the dynamic linker found it; empty when it cannot tell.
std::filesystem::path runningJvmLibrary()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&JNI_CreateJavaVM), &info) == 0 || !info.dli_fname)
        return {};
    return info.dli_fname;
}

desktop::JvmLauncher jvmLauncher(const Options& options, const desktop::AppPaths& paths)
{
    desktop::JvmLauncher launcher;
    launcher.setClassPath(paths.jar());
    launcher.setLibraryPath(paths.libraryFolder());
    launcher.addOption("-Dzarvid.home=" + userFolder());
    if (options.activity)
        launcher.addOption("-Dzarvid.activity=" + std::to_string(*options.activity));
    if (options.slot)
        launcher.addOption("-Dzarvid.slot=" + std::to_string(*options.slot));
    if (!options.socketPath.empty())
        launcher.addOption("-Dzarvid.socket=" + options.socketPath);
    if (!options.program.empty())
        launcher.addOption("-Dzarvid.program=" + options.program);
    if (options.now) {
        // The alarm service's clock starts at the same pinned moment.
        char moment[32];
        std::strftime(moment, sizeof moment, "%Y-%m-%dT%H:%M:%S", &*options.now);
        launcher.addOption(std::string("-Dzarvid.now=") + moment);
    }
    // No shared performance counters: their sampling would wake a process that waits for its next alarm.
    launcher.addOption("-XX:-UsePerfData");
    // A small footprint and a quick start for a part that mostly waits: the serial collector
    // (no collector threads or remembered sets), a small young generation and a heap that
    // starts small but may grow to the JVM's default maximum, so that a long list never runs
    // out of memory, and the quick compiler alone on one thread. Each gives way to a choice
    // of ZARVID_JVM_OPTIONS about the same thing: a second collector, or one compiler thread
    // for both tiers, would keep the JVM from starting at all.
    const std::string extra = environmentOr("ZARVID_JVM_OPTIONS", "");
    if (!mentionsAny(extra, { "GC" }, "-XX:"))
        launcher.addOption("-XX:+UseSerialGC");
    if (!mentionsAny(extra, { "-Xms", "-Xmx", "-Xmn", "HeapSize", "NewSize" }, "-"))
        launcher.addOptions("-Xms8m -Xmn2m");
    if (!mentionsAny(extra, { "Tiered", "CICompilerCount", "-Xint", "-Xcomp" }, "-"))
        launcher.addOptions("-XX:TieredStopAtLevel=1 -XX:CICompilerCount=1");
    // The Java part's class-data archive: its classes come mapped instead of read and verified.
    // The build makes one beside the jar; an installed copy makes its own in the person's cache
    // at the first start (and after the JVM or the jar changes), to be used from the next.
    // -Xshare:auto passes over one that does not fit, and its complaint is not for the person.
    const std::filesystem::path jvmLibrary = runningJvmLibrary();
    auto archive = desktop::ClassDataArchive::choose(paths.jar(), jvmLibrary, desktop::ClassDataArchive::userCacheFolder());
    if (archive.present()) {
        for (std::string option : { "-XX:SharedArchiveFile=" + archive.path().string(), std::string("-Xshare:auto"),
                 std::string("-Xlog:cds=off"), std::string("-Xlog:cds+dynamic=off") })
            launcher.addOption(option);
    } else {
        std::error_code noJava;
        // The java command of the same runtime: <home>/lib/server/libjvm.so beside <home>/bin/java.
        const std::filesystem::path java = jvmLibrary.parent_path().parent_path().parent_path() / "bin" / "java";
        if (!jvmLibrary.empty() && std::filesystem::is_regular_file(java, noJava) && !archive.makeInBackground(java))
            std::fprintf(stderr, "zarvid-app: could not start making the class-data archive %s\n", archive.path().c_str());
    }
    // Extra JVM options, e.g. "-Xcheck:jni"; they come last, so they win.
    launcher.addOptions(extra);
    return launcher;
}

// A request of the command line run without an instance, in a JVM of its own without a window:
// the Java part's reply ("ok" or "error", a line end, its text); nothing when it could not run.
std::optional<std::string> runOffline(const Options& options, const std::string& request)
{
    const desktop::AppPaths paths = desktop::AppPaths::forThisProgram();
    for (const std::string& part : paths.missing())
        std::fprintf(stderr, "zarvid-app: cannot find %s; reinstall the app or set ZARVID_CLASSPATH, ZARVID_LIBRARY_PATH\n",
            part.c_str());
    if (!paths.missing().empty())
        return std::nullopt;
    std::string error;
    JavaVM* vm = jvmLauncher(options, paths).start(&error);
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) {
        std::fprintf(stderr, "zarvid-app: cannot start the Java VM: %s\n", error.c_str());
        return std::nullopt;
    }
    std::optional<std::string> reply;
    jclass requests = env->FindClass("com/brellix/zarvid/desktop/service/ClientRequests");
    jmethodID offline = requests ? env->GetStaticMethodID(requests, "offline", "(Ljava/lang/String;Ljava/lang/String;)[B")
                                 : nullptr;
    if (!reportException(env, "finding the Java part's requests") && offline) {
        jstring home = env->NewStringUTF(userFolder().c_str());
        jstring line = env->NewStringUTF(request.c_str());
        auto bytes = static_cast<jbyteArray>(env->CallStaticObjectMethod(requests, offline, home, line));
        if (!reportException(env, "the request") && bytes) {
            std::string text(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
            env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
            reply = std::move(text);
        }
    }
    vm->DestroyJavaVM();
    return reply;
}

// A request of the command line (--list, --skip, ...): through the running instance, else here.
int runClient(const Options& options)
{
    desktop::InstanceLock instance(userFolder());
    return desktop::ClientCommands::run(options.clientRequest, instance,
        [&options](const std::string& request) { return runOffline(options, request); });
}

// Calls a static void method of the Java part's launcher; false, with the exception
// described on standard error, when it cannot be found or throws.
template<typename... Arguments>
bool callLauncher(JNIEnv* env, const char* method, const char* signature, const char* what, Arguments... arguments)
{
    jclass launcher = env->FindClass("com/brellix/zarvid/desktop/DesktopLauncher");
    if (reportException(env, "finding the Java part") || !launcher)
        return false;
    jmethodID id = env->GetStaticMethodID(launcher, method, signature);
    if (reportException(env, "finding the Java part's launcher") || !id) {
        env->DeleteLocalRef(launcher);
        return false;
    }
    env->CallStaticVoidMethod(launcher, id, arguments...);
    bool failed = reportException(env, what);
    env->DeleteLocalRef(launcher);
    return !failed;
}

// On the thread that made the VM, while the window opens: the Java part builds
// its host, loads the core and sets the alarm service going, and DesktopWindow
// gets its native methods before the first screen, which raises the window as
// soon as it rings.
bool prepareJavaPart(JNIEnv* env)
{
    if (!callLauncher(env, "prepare", "()V", "preparing the Java part"))
        return false;
    // Without them the window is not raised for a ring, which the Java part says when it happens.
    desktop::BackgroundSession::registerNatives(env);
    // A later start's calendar import reaches the core through it.
    desktop::RunningImport::registerNatives(env);
    return true;
}

// The Java part reports the surface to the core, as the phone's renderer does.
bool reportSurface(JNIEnv* env, const char* method, int width, int height)
{
    return callLauncher(env, method, "(II)V", "reporting the surface to the Java part", static_cast<jint>(width),
        static_cast<jint>(height));
}

// The options of this start from its command line; without them, `status` is the exit status.
std::optional<Options> readCommandLine(int argc, char** argv, int& status)
{
    // "--size=615x800" reads as "--size 615x800".
    std::vector<std::string> words = desktop::ProgramHelp::splitAssignments(std::vector<std::string>(argv + 1, argv + argc));
    std::vector<char*> arguments { argv[0] };
    for (std::string& word : words)
        arguments.push_back(word.data());
    std::optional<Options> parsed = parseArguments(static_cast<int>(arguments.size()), arguments.data());
    if (!parsed) {
        std::fputs(desktop::ProgramHelp::tryHelp().c_str(), stderr);
        status = desktop::ProgramHelp::exitUsage;
    }
    return parsed;
}

// One instance per user: a later start hands its wish to the running one and ends. False when
// this start ends here, with `status` its exit status.
bool takeInstance(desktop::InstanceLock& instance, Options& options, int& status)
{
    status = 0;
    if (!instance.acquire()) {
        if (options.background)
            return false; // the login start finds the service running already
        if (!instance.send(options.quit ? "quit" : "show")) {
            std::fprintf(stderr, "zarvid-app: another instance holds %s but does not answer\n", instance.lockPath().c_str());
            status = 1;
        }
        return false;
    }
    if (options.quit) {
        std::fprintf(stderr, "zarvid-app: no running instance to quit\n");
        return false;
    }
    if (instance.held())
        options.socketPath = instance.socketPath();
    std::error_code noProgram;
    options.program = std::filesystem::read_symlink("/proc/self/exe", noProgram).string();
    return true;
}

// The clock, the database and the resources as the options ask; false when the start cannot go on.
bool prepareFiles(const Options& options, const desktop::AppPaths& paths)
{
    if (options.now) {
        const std::tm& at = *options.now;
        engine::Clock::pinLocal(at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min, at.tm_sec);
    }
    if (!options.database.empty() && !placeDatabase(options.database))
        return false;
    for (const std::string& part : paths.missing())
        std::fprintf(stderr,
            "zarvid-app: cannot find %s; reinstall the app or set ZARVID_CLASSPATH, ZARVID_LIBRARY_PATH, ZARVID_RESOURCES\n",
            part.c_str());
    if (!paths.missing().empty())
        return false;
    engine::FileUtils::get().setResourceRoot(paths.resources());
    // The main screen's pictures decode on worker threads while the window opens and the
    // JVM starts, so that its first frame finds them ready. A start at login shows no
    // screen, and one for a ring shows another, so neither decodes them ahead.
    if (!options.background && options.activity.value_or(0) == 0)
        engine::TextureCache::get().prefetch(alarmTitle::firstFramePictures());
    return true;
}

// The pinned clock follows the frames (the fixed time step of a headless run), whole seconds at
// a time, as every clock reader expects.
void followPinnedClock()
{
    static const char clockOwner = 0;
    static double pending = 0;
    engine::Director::get().getScheduler().schedule(
        &clockOwner, "pinned clock",
        [](float dt) {
            pending += dt;
            long whole = static_cast<long>(pending);
            if (whole > 0) {
                pending -= static_cast<double>(whole);
                engine::Clock::advance(whole);
            }
        },
        0, engine::Scheduler::repeatForever, 0, false);
}

// What the run did, on standard output: its frames, its last scene and its screenshots.
void reportRun(const shell::Shell& host, const Options& options)
{
    engine::Scene* scene = engine::Director::get().getRunningScene();
    std::printf("zarvid-app: %u frames, scene %d\n", engine::Director::get().getTotalFrames(), scene ? scene->getTag() : 0);
    for (const std::string& shot : host.screenshots())
        std::printf("screenshot: %s\n", shot.c_str());
    if (options.shell.headless && !host.screenshots().empty())
        std::printf("screenshots are in %s\n", std::filesystem::absolute(options.shell.screenshotDir).c_str());
    std::fflush(stdout);
}

// The surface the Java part reports to the core: the window's, or the one it will have.
struct SurfaceSize {
    int width = 0;
    int height = 0;
};

// Opens the window (or only its view, for a hidden start) with the listener that keeps the
// surface's size and reports a context made again through the Java part.
bool openWindow(shell::Shell& host, const Options& options, const desktop::AppPaths& paths, bool startHidden,
    SurfaceSize& surface, JNIEnv*& env)
{
    host.addContextListener([&surface, &env](shell::ContextEvent event, int width, int height) {
        surface = { width, height };
        // A context made again goes through the Java part like the first one.
        if (event == shell::ContextEvent::Recreated && env)
            reportSurface(env, "surfaceCreated", width, height);
    });
    shell::ShellOptions window = options.shell;
    window.appId = ZARVID_APP_ID;
    window.iconFile = paths.icon();
    app::ScreenSwitch::get().setFirstScreenWaitsForWindow(startHidden);
    if (!host.open(window, startHidden))
        return false;
    if (startHidden) {
        // No context, so no listener has heard of one: the launch takes the size the window will have.
        surface.width = static_cast<int>(host.view()->getFrameSize().width);
        surface.height = static_cast<int>(host.view()->getFrameSize().height);
    }
    return true;
}

// The core's ways out to the desktop: the sound device, the surface, toasts and the Java part's posts.
void connectCore(shell::Shell& host)
{
    // The sound device opens beside the first frame (a failing one takes a tenth of a second
    // to give up); the first call that needs it waits for it.
    engine::AudioEngine::get().openInBackground();
    app::setSurfaceView(host.view());
    app::setToastSink([](const std::string& text) { shell::showToast(text); });
    // A post of the Java part ends the loop's wait at once; it runs before the next frame.
    app::setJavaEventWaker(&shell::Shell::wake);
    host.setWakeHook([] { app::runJavaEvents(); });
}

// Attaches this thread, the GL thread, to the started VM: the core's calls into the Java part and
// its entry points run here. Null (the window closed, the VM ended) when it cannot.
JNIEnv* attachGlThread(desktop::JvmStarter& jvm, shell::Shell& host)
{
    std::string jvmError;
    JNIEnv* env = jvm.attach(&jvmError);
    if (!env) {
        std::fprintf(stderr, "zarvid-app: cannot start the Java VM: %s\n", jvmError.c_str());
        host.close();
        if (JavaVM* started = jvm.vm())
            started->DestroyJavaVM();
    }
    return env;
}

void shutDown(shell::Shell& host, JavaVM* vm)
{
    engine::Director::get().reset();
    app::setToastSink({});
    app::setSurfaceView(nullptr);
    host.close();
    engine::AudioEngine::get().end();
    vm->DestroyJavaVM();
}

} // namespace

int main(int argc, char** argv)
{
    // The data folder holds the person's alarms, recordings and service state: everything this
    // process writes (the Java part's files too, in the same process) is the person's alone.
    ::umask(077);
    engine::setLogProgramName(desktop::ProgramHelp::program);
    // The calendar exchange runs without a window or the Java part.
    if (std::optional<int> done = desktop::CalendarCommands::run(std::vector<std::string>(argv + 1, argv + argc)))
        return *done;
    int status = 0;
    std::optional<Options> parsed = readCommandLine(argc, argv, status);
    if (!parsed)
        return status;
    if (parsed->verbose)
        engine::setLogPriority(engine::LogPriority::Verbose);
    if (!parsed->clientRequest.empty())
        return runClient(*parsed);
    // Files an earlier version left readable to every local user are made private before use.
    for (const std::string& failure : desktop::PrivateDataFolder::make(userFolder()))
        engine::logMessage(engine::LogPriority::Warn, "zarvid", "Cannot make the data folder private: %s", failure.c_str());
    desktop::InstanceLock instance(userFolder());
    if (!takeInstance(instance, *parsed, status))
        return status;
    const Options& options = *parsed;
    const desktop::AppPaths paths = desktop::AppPaths::forThisProgram();
    if (!prepareFiles(options, paths))
        return 1;

    // Before any thread: the JVM reads the environment as it starts, and changing it meanwhile
    // can pull the variables out from under it.
    shell::Shell::exportWindowClass(ZARVID_APP_ID);
    // The JVM starts beside the window: neither waits for the other.
    desktop::JvmStarter jvm(jvmLauncher(options, paths), &prepareJavaPart);

    shell::Shell& host = shell::Shell::get();
    SurfaceSize surface;
    JNIEnv* env = nullptr;
    // The start at login shows no window unless the command line asks for the ringing screen; a
    // ring the service finds meanwhile opens it (BackgroundSession::run). Until then there is none.
    const bool startHidden = options.background && options.activity.value_or(0) == 0;
    if (!openWindow(host, options, paths, startHidden, surface, env))
        return 1;
    connectCore(host);
    env = attachGlThread(jvm, host);
    if (!env)
        return 1;
    JavaVM* vm = jvm.vm();
    if (!startHidden)
        desktop::BackgroundSession::windowOpened(env);
    if (!reportSurface(env, "start", surface.width, surface.height)) {
        host.close();
        vm->DestroyJavaVM();
        return 1;
    }
    if (options.now)
        followPinnedClock();
    if (options.shell.headless && options.shell.scriptFile.empty() && options.shell.frameLimit == 0) {
        // Nobody can see a headless run: show the first screen for a moment and keep a picture of it.
        std::string error;
        if (auto script = shell::InputScript::parse("frames 60\nscreenshot zarvid-start.png\n", &error))
            host.setScript(*script);
    }
    status = desktop::BackgroundSession::run(host, env, startHidden);
    reportRun(host, options);
    shutDown(host, vm);
    return status;
}
