/*
 * Buffers messages behind one mutex and hands them to scene objects in two separate steps: TakeAll
 * empties the queue under the lock, and Deliver then works on a taken message without it.
 */
#include "engine/core/host_messages.h"

#include <mutex>

#include "base/log.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// Process-wide so posting threads never touch a Runtime.
struct Queue {
    std::mutex mutex;
    std::vector<HostMessage> messages;
};
Queue& TheQueue() {
    static Queue queue;
    return queue;
}
}  // namespace

void HostMessages::Post(std::string objectName, std::string method, std::string arg) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.messages.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

std::vector<HostMessage> HostMessages::TakeAll() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // Swapping with an empty vector keeps the lock short; a message posted afterwards waits for
    // the next TakeAll.
    std::vector<HostMessage> taken;
    taken.swap(q.messages);
    return taken;
}

size_t HostMessages::pendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.messages.size();
}

// Holds no lock here, so a handler run by SendMessage can call Post, which locks the non-recursive
// mutex itself.
void HostMessages::Deliver(const HostMessage& message) {
    GameObject* target = GameObject::Find(message.objectName);
    if (target == nullptr) {
        base::DebugLog("HostMessages: no object named " + message.objectName + " for " + message.method);
        return;
    }
    if (!target->SendMessage(message.method, message.arg)) {
        base::DebugLog("HostMessages: " + message.objectName + " has no handler for " + message.method);
    }
}

}  // namespace engine
