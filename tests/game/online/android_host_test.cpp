// The Android host bridge in a real Java VM (the JDK's): the game's calls
// reach the activity's methods, and callbacks from the activity's own
// threads arrive in the host message queue in order.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "engine/core/host_messages.h"
#include "host/android/android_host.h"
#include "host/android/jni_attach.h"

namespace host {
namespace {

// All tests here share one Java VM, held in a static member. The helpers build Java activities and
// read back what those recorded, so the bridge is checked from the Java side too.
class AndroidHostTest : public ::testing::Test {
protected:
    // A process can hold only one Java VM, and the JDK's cannot be created again once destroyed,
    // so it is made once for the suite and left running.
    static void SetUpTestSuite() {
        std::string classPath = std::string("-Djava.class.path=") + PZM_ANDROID_TEST_CLASSES;
        // The options only point at their text, so classPath has to outlive the creation call.
        // -Xrs keeps the VM from taking over signals such as SIGINT and SIGTERM from the test
        // process.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        // The 2 must match the number of options above; JNI_FALSE makes an option the VM does not
        // know an error instead of being ignored.
        JavaVMInitArgs init{JNI_VERSION_1_6, 2, options, JNI_FALSE};
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &init), JNI_OK);
        ASSERT_TRUE(RegisterBridgeNatives(env));
    }

    // A JNIEnv belongs to one thread, so it is asked for on each use and not stored. The result is
    // null on a thread that is not attached.
    JNIEnv* Env() {
        void* env = nullptr;
        vm_->GetEnv(&env, JNI_VERSION_1_6);
        return static_cast<JNIEnv*>(env);
    }
    // Takes the class name with slashes, as JNI wants it, and gives null if the class is not
    // found. The caller owns the local reference returned.
    jobject NewActivity(const char* className) {
        jclass type = Env()->FindClass(className);
        if (type == nullptr) return nullptr;
        jobject object = Env()->NewObject(type, Env()->GetMethodID(type, "<init>", "()V"));
        Env()->DeleteLocalRef(type);
        return object;
    }
    std::string CallsOf(jobject activity) {
        jclass type = Env()->GetObjectClass(activity);
        auto text = static_cast<jstring>(
            Env()->CallObjectMethod(activity, Env()->GetMethodID(type, "calls", "()Ljava/lang/String;")));
        const char* chars = Env()->GetStringUTFChars(text, nullptr);
        // Copied before the release below, after which the characters may no longer be read.
        std::string calls(chars);
        Env()->ReleaseStringUTFChars(text, chars);
        return calls;
    }

    static JavaVM* vm_;
};

JavaVM* AndroidHostTest::vm_ = nullptr;

TEST_F(AndroidHostTest, CallsReachTheActivityAndItsCallbacksAreQueuedInOrder) {
    jobject activity = NewActivity("com/pzm/game/test/FakeActivity");
    ASSERT_NE(activity, nullptr);
    // Empties the queue of anything left from before, so that the count of two further down is
    // exact.
    engine::HostMessages::TakeAll();
    base::ScopedLogCapture log;
    {
        // The bridge lives only inside this block: the messages are taken after it is gone and
        // must not depend on it.
        AndroidHost bridge(vm_, activity);
        EXPECT_EQ(bridge.getUniqueId(), "device-42");
        EXPECT_EQ(bridge.currentDeviceLanguage(), "") << "a throwing method gives nothing";
        EXPECT_TRUE(log.Contains("android host: currentDeviceLanguage is missing or threw"));
        bridge.showRewardAds("GameExchange");
        bridge.showInterstitialAds("GameDataObject");
        bridge.showBannerAds(1);
        bridge.removeBannerAds();
        bridge.vibrate();
        bridge.loadWebview("https://pzm.example.com/mobiles.39,隐私政策");
        EXPECT_EQ(CallsOf(activity),
                  "showRewardAds:GameExchange;showInterstitialAds:GameDataObject;showBannerAds:1;removeBannerAds;"
                  "vibrate;loadWebview:https://pzm.example.com/mobiles.39,隐私政策");
    }
    const auto messages = engine::HostMessages::TakeAll();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].objectName, "GameExchange");
    EXPECT_EQ(messages[0].method, "onReward");
    EXPECT_EQ(messages[1].method, "adsClose");
    EXPECT_EQ(messages[1].arg, "视频");
    Env()->DeleteLocalRef(activity);
}

TEST_F(AndroidHostTest, AnActivityWithoutTheMethodsIsHarmless) {
    jobject activity = NewActivity("com/pzm/game/test/BareActivity");
    ASSERT_NE(activity, nullptr);
    base::ScopedLogCapture log;
    AndroidHost bridge(vm_, activity);
    EXPECT_EQ(bridge.getUniqueId(), "");
    bridge.showRewardAds("GameShop");
    bridge.vibrate();
    // A failed method lookup leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared; the bridge has to clear it after each call.
    EXPECT_FALSE(Env()->ExceptionCheck());
    EXPECT_TRUE(log.Contains("android host: showRewardAds is missing or threw"));
    // The VM is still usable afterwards.
    EXPECT_NE(NewActivity("com/pzm/game/test/BareActivity"), nullptr);
    Env()->DeleteLocalRef(activity);
}

// AttachThread takes the JDK's AttachCurrentThread(void**, void*) here, in the
// real VM, and the NDK's AttachCurrentThread(JNIEnv**, void*), shown by a VM of
// that shape (the bridge's own call used to compile against the JDK's only).
TEST_F(AndroidHostTest, AThreadAttachesThroughEitherHeadersSignature) {
    JNIEnv* fromJdk = nullptr;
    // A new thread starts out unattached, so a non-null environment can only come from
    // AttachThread. It is compared with null and no more, since the thread has detached by then.
    std::thread([&] {
        JNIEnv* env = nullptr;
        if (AttachThread(*vm_, env) == JNI_OK) fromJdk = env;
        // A native thread must detach before it ends if it was attached to the VM.
        vm_->DetachCurrentThread();
    }).join();
    EXPECT_NE(fromJdk, nullptr);

    // Hands back a known pointer through the typed JNIEnv** parameter, so the check below can tell
    // that it arrived unchanged.
    struct NdkShapedVm {
        JNIEnv* attached;
        jint AttachCurrentThread(JNIEnv** env, void*) {
            *env = attached;
            return JNI_OK;
        }
    } ndk{Env()};
    JNIEnv* fromNdk = nullptr;
    EXPECT_EQ(AttachThread(ndk, fromNdk), JNI_OK);
    EXPECT_EQ(fromNdk, Env());
}

}  // namespace
}  // namespace host
