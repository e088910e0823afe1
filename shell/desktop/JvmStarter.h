#pragma once
// Creates the process's JVM on a thread of its own while the caller opens the window, then hands it to the caller's thread.

#include "shell/desktop/JvmLauncher.h"

#include <jni.h>

#include <functional>
#include <string>
#include <thread>

namespace desktop {

class JvmStarter {
public:
    // Runs on the starting thread once the VM is up, e.g. to load the Java part's
    // classes; false when it failed (it says why on standard error).
    using Prepare = std::function<bool(JNIEnv*)>;

    // Starts the thread at once: it creates the VM, runs `prepare` and detaches.
    JvmStarter(JvmLauncher launcher, Prepare prepare);
    // Waits for the thread; the VM, if any, stays.
    ~JvmStarter();
    JvmStarter(const JvmStarter&) = delete;
    JvmStarter& operator=(const JvmStarter&) = delete;

    // Waits for the thread, then attaches the calling thread (as "main") and
    // returns its environment. Null when the VM did not start, its preparation
    // failed or the attachment did, with `error` saying why; vm() still names a
    // VM that started.
    JNIEnv* attach(std::string* error);
    JavaVM* vm() const { return m_vm; }

private:
    void run(const JvmLauncher& launcher, const Prepare& prepare);

    JavaVM* m_vm = nullptr;
    bool m_prepared = false;
    std::string m_error;
    std::thread m_thread;
};

} // namespace desktop
