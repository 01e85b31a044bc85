/*
 * Carries calls both ways between the game and the Android activity. Outgoing calls fetch the
 * JNIEnv of the current thread, look the activity's method up by name and signature, invoke it and
 * clear any Java exception; a failure is logged and ends as an empty string or no action, so the
 * game carries on. Incoming calls reach SendMessage, which RegisterBridgeNatives binds to the Java
 * bridge class, and are only queued there.
 */
#include "host/android/android_host.h"

#include "base/log.h"
#include "engine/core/host_messages.h"
#include "host/android/jni_attach.h"

namespace host {

namespace {

// Text of a Java string as UTF-8 (modified UTF-8 differs only for NUL and
// characters outside the BMP, which the game's names and codes never hold).
std::string ToUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) return {};
    // Copied before the release, because the characters belong to the VM and may not be read
    // afterwards.
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

// A pending Java exception is logged and cleared, so one failed call does
// not poison the next.
bool ClearedException(JNIEnv* env, const char* method) {
    // JNI allows very few calls while an exception is pending, so this check has to follow each
    // lookup or call that can throw, before its result is used.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    base::DebugLog(std::string("android host: ") + method + " is missing or threw");
    return true;
}

// The activity's method of that name and signature; null (logged) when it is
// missing.
jmethodID ActivityMethod(JNIEnv* env, jobject activity, const char* method, const char* signature) {
    // The object's runtime class is used, so methods declared on the app's own activity class are
    // found.
    jclass type = env->GetObjectClass(activity);
    jmethodID id = env->GetMethodID(type, method, signature);
    // DeleteLocalRef is one of the few JNI calls permitted with an exception pending, so it may
    // come before the check for a failed GetMethodID.
    env->DeleteLocalRef(type);
    if (ClearedException(env, method)) return nullptr;
    return id;
}

// Runs on whichever thread Java called from, so it touches no game state: it copies the three
// strings and posts them.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring arg) {
    engine::HostMessages::Post(ToUtf8(env, object), ToUtf8(env, method), ToUtf8(env, arg));
}

}  // namespace

// The activity reference passed in may be local and end with the native call that supplied it,
// hence the global one. If no JNIEnv is available, activity_ stays null and the host's calls do
// nothing or return empty strings.
AndroidHost::AndroidHost(JavaVM* vm, jobject activity) : vm_(vm), activity_(nullptr) {
    if (JNIEnv* env = Env()) activity_ = env->NewGlobalRef(activity);
}

AndroidHost::~AndroidHost() {
    if (activity_ == nullptr) return;
    if (JNIEnv* env = Env()) env->DeleteGlobalRef(activity_);
}

// A JNIEnv is valid only on its own thread, so it is fetched for each call and not kept in a
// field. GetEnv succeeds on a thread that is already attached; otherwise the thread is attached
// here.
JNIEnv* AndroidHost::Env() {
    void* env = nullptr;
    if (vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    JNIEnv* attached = nullptr;
    if (AttachThread(*vm_, attached) != JNI_OK) {
        base::DebugLog("android host: cannot attach the thread to the VM");
        return nullptr;
    }
    return attached;
}

// An empty result can mean a missing method, a Java exception, a null return or a string that
// really is empty; callers cannot tell these apart.
std::string AndroidHost::CallString(const char* method) {
    JNIEnv* env = Env();
    if (env == nullptr || activity_ == nullptr) return {};
    jmethodID id = ActivityMethod(env, activity_, method, "()Ljava/lang/String;");
    if (id == nullptr) return {};
    auto result = static_cast<jstring>(env->CallObjectMethod(activity_, id));
    if (ClearedException(env, method)) return {};
    std::string text = ToUtf8(env, result);
    // A natively attached thread has no Java frame to return to that would free local references,
    // so they would pile up there unless deleted by hand.
    if (result != nullptr) env->DeleteLocalRef(result);
    return text;
}

void AndroidHost::CallVoid(const char* method) {
    JNIEnv* env = Env();
    if (env == nullptr || activity_ == nullptr) return;
    jmethodID id = ActivityMethod(env, activity_, method, "()V");
    if (id == nullptr) return;
    env->CallVoidMethod(activity_, id);
    ClearedException(env, method);
}

void AndroidHost::CallVoidString(const char* method, const std::string& arg) {
    JNIEnv* env = Env();
    if (env == nullptr || activity_ == nullptr) return;
    jmethodID id = ActivityMethod(env, activity_, method, "(Ljava/lang/String;)V");
    if (id == nullptr) return;
    jstring text = env->NewStringUTF(arg.c_str());
    // The exception check comes first so that a failed NewStringUTF, which returns null with an
    // exception pending, is also cleared before returning.
    if (ClearedException(env, method) || text == nullptr) return;
    env->CallVoidMethod(activity_, id, text);
    ClearedException(env, method);
    env->DeleteLocalRef(text);
}

std::string AndroidHost::getUniqueId() { return CallString("getUniqueId"); }
std::string AndroidHost::currentDeviceLanguage() { return CallString("currentDeviceLanguage"); }
void AndroidHost::showRewardAds(const std::string& receiverObject) {
    CallVoidString("showRewardAds", receiverObject);
}
void AndroidHost::showInterstitialAds(const std::string& receiverObject) {
    CallVoidString("showInterstitialAds", receiverObject);
}
void AndroidHost::removeBannerAds() { CallVoid("removeBannerAds"); }
void AndroidHost::vibrate() { CallVoid("vibrate"); }
void AndroidHost::loadWebview(const std::string& addressAndTitle) { CallVoidString("loadWebview", addressAndTitle); }

// Written out in full because the helpers cover only methods with no argument or one string;
// "(I)V" takes one int and returns nothing.
void AndroidHost::showBannerAds(int position) {
    JNIEnv* env = Env();
    if (env == nullptr || activity_ == nullptr) return;
    jmethodID id = ActivityMethod(env, activity_, "showBannerAds", "(I)V");
    if (id == nullptr) return;
    env->CallVoidMethod(activity_, id, static_cast<jint>(position));
    ClearedException(env, "showBannerAds");
}

bool RegisterBridgeNatives(JNIEnv* env) {
    // FindClass uses the class loader of the calling Java code. On a natively attached thread it
    // would see system classes only and miss the app's bridge class, which is why JNI_OnLoad is
    // the place to call this.
    jclass bridge = env->FindClass(kBridgeClass);
    if (bridge == nullptr) {
        env->ExceptionClear();
        base::DebugLog(std::string("android host: class ") + kBridgeClass + " not found");
        return false;
    }
    // Writable arrays rather than literals, because the JDK's jni.h declares these fields as char*
    // and the NDK's as const char*; an array fits both.
    char name[] = "sendMessage";
    // Has to match the Java declaration exactly, three strings in and void out, or RegisterNatives
    // fails and false is returned.
    char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const JNINativeMethod methods[] = {{name, signature, reinterpret_cast<void*>(&SendMessage)}};
    const bool registered = env->RegisterNatives(bridge, methods, 1) == JNI_OK;
    env->DeleteLocalRef(bridge);
    return registered;
}

}  // namespace host
