#pragma once
// The Android host: the NativeHost calls made on the app's current activity
// through JNI, and the activity's callbacks queued for the game's main
// thread.
//
// Calls into the activity (Java side, on the activity class):
//   String getUniqueId()                 String currentDeviceLanguage()
//   void showRewardAds(String receiver)  void showInterstitialAds(String receiver)
//   void showBannerAds(int position)     void removeBannerAds()
//   void vibrate()                       void loadWebview(String addressAndTitle)
// Callbacks from Java, on any thread (the ad SDKs call back on their own):
//   static native void sendMessage(String object, String method, String arg)
// declared on the class named by kBridgeClass; each call is posted to the
// engine's host message queue and delivered on the main thread at the start
// of the next frame.
//
// Lifetime: the app creates the host on the game thread once the JavaVM and
// the activity are known, and installs it with host::InstallHost. The host
// holds a global reference to the activity until it is destroyed. Calls from
// a thread that is not attached to the VM attach it first.

#include <jni.h>

#include <string>

#include "host/native_host.h"

namespace host {

// The Java class whose static native method sendMessage is registered.
inline constexpr const char* kBridgeClass = "com/pzm/game/PzmBridge";

class AndroidHost : public NativeHost {
public:
    AndroidHost(JavaVM* vm, jobject activity);
    ~AndroidHost() override;
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    std::string getUniqueId() override;
    std::string currentDeviceLanguage() override;
    void showRewardAds(const std::string& receiverObject) override;
    void showInterstitialAds(const std::string& receiverObject) override;
    void showBannerAds(int position) override;
    void removeBannerAds() override;
    void vibrate() override;
    void loadWebview(const std::string& addressAndTitle) override;

private:
    JNIEnv* Env();
    std::string CallString(const char* method);
    void CallVoid(const char* method);
    void CallVoidString(const char* method, const std::string& arg);

    JavaVM* vm_;
    jobject activity_;  // global reference
};

// Registers PzmBridge.sendMessage with the VM; call from JNI_OnLoad.
bool RegisterBridgeNatives(JNIEnv* env);

}  // namespace host
