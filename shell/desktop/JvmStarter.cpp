/*
 * Creates the Java VM on a worker thread while the caller goes on with other work. The constructor
 * launches run(), which leaves its outcome in m_vm, m_prepared and m_error; attach() joins the
 * thread and then reads them. No lock guards these fields, so they must not be read before that
 * join.
 */
#include "shell/desktop/JvmStarter.h"

#include <utility>

namespace desktop {

JvmStarter::JvmStarter(JvmLauncher launcher, Prepare prepare)
    : m_thread([this, launcher = std::move(launcher), prepare = std::move(prepare)] { run(launcher, prepare); })
{
}

JvmStarter::~JvmStarter()
{
    if (m_thread.joinable())
        m_thread.join();
}

void JvmStarter::run(const JvmLauncher& launcher, const Prepare& prepare)
{
    JavaVM* vm = launcher.start(&m_error);
    if (!vm)
        return;
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    m_prepared = !prepare || prepare(env);
    if (!m_prepared)
        m_error = "the Java part did not start (see above)";
    // A thread that ends attached would leave the VM waiting for it at DestroyJavaVM.
    vm->DetachCurrentThread();
    // Set even when the preparation failed, so that the caller can still destroy the VM after
    // attach() has returned null.
    m_vm = vm;
}

JNIEnv* JvmStarter::attach(std::string* error)
{
    // The join is what makes the thread's results visible here.
    if (m_thread.joinable())
        m_thread.join();
    auto fail = [&](std::string why) -> JNIEnv* {
        if (error)
            *error = std::move(why);
        return nullptr;
    };
    if (!m_vm)
        return fail(m_error);
    if (!m_prepared)
        return fail(m_error);
    JavaVMAttachArgs args {};
    args.version = JNI_VERSION_1_8;
    args.name = const_cast<char*>("main");
    JNIEnv* env = nullptr;
    if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK || !env)
        return fail("cannot attach the main thread to the Java VM");
    return env;
}

} // namespace desktop
