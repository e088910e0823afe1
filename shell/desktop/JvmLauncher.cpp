/*
 * Gathers the settings of a Java VM and creates it inside this process. The setters and adders
 * only store text; options() joins it into one list, and start() hands that list to
 * JNI_CreateJavaVM. Whatever is added after start() no longer reaches the VM.
 */
#include "shell/desktop/JvmLauncher.h"

#include <sstream>

namespace desktop {

void JvmLauncher::setClassPath(const std::string& classPath)
{
    m_classPath = classPath;
}

void JvmLauncher::setLibraryPath(const std::string& libraryPath)
{
    m_libraryPath = libraryPath;
}

void JvmLauncher::addOption(const std::string& option)
{
    if (!option.empty())
        m_options.push_back(option);
}

void JvmLauncher::addOptions(const std::string& options)
{
    // Splits at whitespace with no regard for quotes: "-Da=x y" becomes "-Da=x" and "y". A value
    // with a space in it has to go through addOption, which keeps it whole.
    std::istringstream words(options);
    for (std::string option; words >> option;)
        m_options.push_back(option);
}

std::vector<std::string> JvmLauncher::options() const
{
    std::vector<std::string> all;
    if (!m_classPath.empty())
        all.push_back("-Djava.class.path=" + m_classPath);
    if (!m_libraryPath.empty())
        all.push_back("-Djava.library.path=" + m_libraryPath);
    all.insert(all.end(), m_options.begin(), m_options.end());
    return all;
}

JavaVM* JvmLauncher::start(std::string* error) const
{
    std::vector<std::string> texts = options();
    // These entries point into the strings of texts, which must stay alive and unchanged until
    // JNI_CreateJavaVM returns.
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        vmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args {};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // A misspelt option is a mistake to report, not to skip.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    // env is dropped here; the calling thread stays attached and can get it again with GetEnv, as
    // JvmStarter::run does.
    if (status == JNI_OK)
        return vm;
    if (error) {
        switch (status) {
        case JNI_EEXIST:
            *error = "a Java VM already runs in this process";
            break;
        case JNI_EINVAL:
            *error = "the Java VM refused its options (see above); check ZARVID_JVM_OPTIONS";
            break;
        case JNI_ENOMEM:
            *error = "not enough memory for the Java VM";
            break;
        default:
            *error = "the Java VM did not start (JNI_CreateJavaVM returned " + std::to_string(status) + ")";
        }
    }
    return nullptr;
}

} // namespace desktop
