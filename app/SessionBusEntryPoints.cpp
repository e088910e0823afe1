// The Java part's session bus, from the native platform module: each Java SessionBus owns one
// connection (by handle) with its notification server client, its media players and the file
// chooser portal, used from any Java thread; one Java thread at a time waits in nativeNextEvent
// for the server's reports, and each open file chooser keeps its own waiting.

#include "engine/jni/JniHelper.h"
#include "platform/DesktopNotifications.h"
#include "platform/FileChooserPortal.h"
#include "platform/MediaPlayers.h"
#include "platform/SessionBus.h"

#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BusClient {
    std::unique_ptr<platform::SessionBus> bus;
    std::unique_ptr<platform::DesktopNotifications> notices;
    std::unique_ptr<platform::MediaPlayers> players;
    std::unique_ptr<platform::FileChooserPortal> portal;
};

BusClient* fromHandle(jlong handle)
{
    return reinterpret_cast<BusClient*>(static_cast<std::intptr_t>(handle));
}

std::string text(JNIEnv* env, jstring value)
{
    return engine::JniHelper::jstringToString(env, value);
}

// Puts `why` into the first element of the caller's one-element array, if it gave one.
void tell(JNIEnv* env, jobjectArray why, const std::string& message)
{
    if (!why || env->GetArrayLength(why) < 1)
        return;
    jstring value = engine::JniHelper::newString(env, message);
    env->SetObjectArrayElement(why, 0, value);
    env->DeleteLocalRef(value);
}

jobjectArray stringArray(JNIEnv* env, const std::vector<std::string>& items)
{
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass)
        return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (jsize i = 0; array && i < static_cast<jsize>(items.size()); ++i) {
        jstring item = engine::JniHelper::newString(env, items[static_cast<std::size_t>(i)]);
        env->SetObjectArrayElement(array, i, item);
        env->DeleteLocalRef(item);
    }
    return array;
}

// (id, label) pairs from the flat array id, label, id, label, ...
std::vector<std::pair<std::string, std::string>> actionPairs(JNIEnv* env, jobjectArray flat)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    jsize count = flat ? env->GetArrayLength(flat) : 0;
    for (jsize i = 0; i + 1 < count; i += 2) {
        auto id = static_cast<jstring>(env->GetObjectArrayElement(flat, i));
        auto label = static_cast<jstring>(env->GetObjectArrayElement(flat, i + 1));
        pairs.emplace_back(text(env, id), text(env, label));
        env->DeleteLocalRef(id);
        env->DeleteLocalRef(label);
    }
    return pairs;
}

std::string describe(const platform::BusError& error)
{
    return error.message.empty() ? error.name : error.name + ": " + error.message;
}

} // namespace

extern "C" {

// address: a D-Bus address, or empty for the user's session bus. 0 when it cannot be reached
// (why[0] then says why).
JNIEXPORT jlong JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativeOpen(JNIEnv* env, jclass, jstring address,
    jobjectArray why)
{
    std::string reason;
    std::unique_ptr<platform::SessionBus> bus = platform::SessionBus::open(text(env, address), reason);
    if (!bus) {
        tell(env, why, reason);
        return 0;
    }
    auto client = std::make_unique<BusClient>();
    client->notices = std::make_unique<platform::DesktopNotifications>(*bus);
    client->players = std::make_unique<platform::MediaPlayers>(*bus);
    client->portal = std::make_unique<platform::FileChooserPortal>(*bus);
    client->bus = std::move(bus);
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(client.release()));
}

// Ends the waits in nativeNextEvent and nativeOpenFile, now and later.
JNIEXPORT void JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativeStop(JNIEnv*, jclass, jlong handle)
{
    if (BusClient* client = fromHandle(handle)) {
        client->notices->stop();
        client->portal->stop();
    }
}

JNIEXPORT jboolean JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativeConnected(JNIEnv*, jclass, jlong handle)
{
    BusClient* client = fromHandle(handle);
    return client && !client->bus->disconnected() ? JNI_TRUE : JNI_FALSE;
}

// Only once no thread uses it any more (nativeStop first, and the event thread joined).
JNIEXPORT void JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativeClose(JNIEnv*, jclass, jlong handle)
{
    BusClient* client = fromHandle(handle);
    if (!client)
        return;
    // The connection goes first: its thread runs the handlers that the others share.
    client->bus.reset();
    delete client;
}

// actions: id, label, id, label, ...; replacesId 0 for none. The server's id, or -1 (why[0] says why).
JNIEXPORT jlong JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativeNotify(JNIEnv* env, jclass, jlong handle,
    jstring summary, jstring body, jobjectArray actions, jboolean critical, jboolean resident, jlong replacesId, jobjectArray why)
{
    BusClient* client = fromHandle(handle);
    if (!client) {
        tell(env, why, "no session bus");
        return -1;
    }
    platform::NoticeRequest request;
    request.summary = text(env, summary);
    request.body = text(env, body);
    request.actions = actionPairs(env, actions);
    request.urgency = critical ? platform::Urgency::critical : platform::Urgency::normal;
    request.residence = resident ? platform::Residence::resident : platform::Residence::transient;
    request.replacesId = static_cast<std::uint32_t>(replacesId);
    auto shown = client->notices->notify(request);
    if (const auto* error = std::get_if<platform::BusError>(&shown)) {
        tell(env, why, describe(*error));
        return -1;
    }
    return static_cast<jlong>(std::get<std::uint32_t>(shown));
}

JNIEXPORT jboolean JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativeCloseNotice(JNIEnv*, jclass, jlong handle, jlong id)
{
    BusClient* client = fromHandle(handle);
    return client && !client->notices->close(static_cast<std::uint32_t>(id)) ? JNI_TRUE : JNI_FALSE;
}

// {"action", id, action id} or {"closed", id, reason}; null once stopped.
JNIEXPORT jobjectArray JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativeNextEvent(JNIEnv* env, jclass, jlong handle)
{
    BusClient* client = fromHandle(handle);
    if (!client)
        return nullptr;
    std::optional<platform::NotificationEvent> event = client->notices->nextEvent();
    if (!event)
        return nullptr;
    if (event->kind == platform::NotificationEvent::Kind::actionInvoked)
        return stringArray(env, { "action", std::to_string(event->id), event->action });
    return stringArray(env, { "closed", std::to_string(event->id), std::to_string(event->reason) });
}

// The bus names of the players paused.
JNIEXPORT jobjectArray JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativePausePlayers(JNIEnv* env, jclass, jlong handle)
{
    BusClient* client = fromHandle(handle);
    return stringArray(env, client ? client->players->pausePlaying() : std::vector<std::string> {});
}

// The bus names of the players played again.
JNIEXPORT jobjectArray JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativeResumePlayers(JNIEnv* env, jclass, jlong handle)
{
    BusClient* client = fromHandle(handle);
    return stringArray(env, client ? client->players->resumePaused() : std::vector<std::string> {});
}

// patterns: the globs of the one filter named filterName. Blocks until the person answers: the
// files chosen (none when cancelled), or null when no portal answered (why[0] says why).
JNIEXPORT jobjectArray JNICALL Java_com_brellix_zarvid_desktop_SessionBus_nativeOpenFile(JNIEnv* env, jclass, jlong handle,
    jstring title, jstring filterName, jobjectArray patterns, jstring startFolder, jobjectArray why)
{
    BusClient* client = fromHandle(handle);
    if (!client) {
        tell(env, why, "no session bus");
        return nullptr;
    }
    platform::OpenFileRequest request;
    request.title = text(env, title);
    request.startFolder = text(env, startFolder);
    std::vector<std::string> globs;
    for (jsize i = 0; patterns && i < env->GetArrayLength(patterns); ++i) {
        auto pattern = static_cast<jstring>(env->GetObjectArrayElement(patterns, i));
        globs.push_back(text(env, pattern));
        env->DeleteLocalRef(pattern);
    }
    if (!globs.empty())
        request.filters.emplace_back(text(env, filterName), globs);
    platform::PortalAnswer answer = client->portal->openFile(request);
    if (answer.kind == platform::PortalAnswer::Kind::unavailable) {
        tell(env, why, answer.why);
        return nullptr;
    }
    return stringArray(env, answer.paths);
}

} // extern "C"
