/*
 * Asks the native host for the device language; while no host is installed nothing is kept, so
 * each call looks again.
 */
#include "game/common/platform_bridge.h"

#include "base/log.h"

host::NativeHost* PlatformBridge::GetActivity() {
    if (m_activity == nullptr) m_activity = host::CurrentActivity();
    return m_activity;
}

std::string PlatformBridge::currentLanguage() {
    host::NativeHost* activity = GetActivity();
    if (activity == nullptr) {
        base::DebugLog("PlatformBridge: no native host installed");
        return {};
    }
    return activity->currentDeviceLanguage();
}
