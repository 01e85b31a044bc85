#pragma once
// PlatformBridge: a small holder of the native host for the screens that ask
// it things (the device language for the screen texts). The host is looked up
// on first use and kept by this object.

#include <string>

#include "host/native_host.h"

class PlatformBridge {
public:
    // The host's "currentDeviceLanguage"; empty when no host is installed.
    std::string currentLanguage();
    host::NativeHost* GetActivity();

private:
    host::NativeHost* m_activity = nullptr;
};
