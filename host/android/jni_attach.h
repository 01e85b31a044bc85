#pragma once
// JavaVM::AttachCurrentThread takes `void**` in the JDK's jni.h but `JNIEnv**`
// in the Android NDK's, and neither pointer converts to the other: AttachThread
// calls whichever the header declares, so the bridge compiles against both.

#include <jni.h>

namespace host {

template <class VM>
jint AttachThread(VM& vm, JNIEnv*& env) {
    if constexpr (requires(JNIEnv** out) { vm.AttachCurrentThread(out, nullptr); }) {
        return vm.AttachCurrentThread(&env, nullptr);
    } else {
        void* raw = nullptr;
        const jint status = vm.AttachCurrentThread(&raw, nullptr);
        env = static_cast<JNIEnv*>(raw);
        return status;
    }
}

}  // namespace host
