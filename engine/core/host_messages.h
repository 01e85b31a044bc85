#pragma once
// Messages from the host (the native side: ads, purchases, web callbacks)
// addressed to a scene object by name and method.
//
// Post may be called from any thread. The running Runtime delivers queued
// messages at the start of its next frame, on the main thread, in posting
// order, as GameObject::Find(objectName)->SendMessage(method, arg). A missing
// object or an unhandled method is logged and the message dropped.

#include <string>
#include <vector>

namespace engine {

struct HostMessage {
    std::string objectName;
    std::string method;
    std::string arg;
};

class HostMessages {
public:
    static void Post(std::string objectName, std::string method, std::string arg = {});
    // Takes every queued message (the Runtime calls this in step 1).
    static std::vector<HostMessage> TakeAll();
    static size_t pendingCount();
    static void Deliver(const HostMessage& message);
};

}  // namespace engine
