#pragma once
// A component that writes every lifecycle call into a shared log, so tests
// compare the order of events as plain strings.

#include <string>
#include <vector>

#include "base/log.h"
#include "engine/core/core.h"

namespace enginetest {

using EventLog = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(EventLog& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    std::function<void()> onUpdate;  // extra work inside Update
    std::function<void()> onAwake;
    std::function<void()> onDestroy;

protected:
    void Awake() override {
        log_.push_back(tag_ + ".Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { log_.push_back(tag_ + ".OnEnable"); }
    void Start() override { log_.push_back(tag_ + ".Start"); }
    void Update() override {
        log_.push_back(tag_ + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { log_.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override {
        log_.push_back(tag_ + ".OnDestroy");
        if (onDestroy) onDestroy();
    }

private:
    EventLog& log_;
    std::string tag_;
};

// Takes the log so far and clears it.
inline EventLog Take(EventLog& log) {
    EventLog out;
    out.swap(log);
    return out;
}

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace enginetest
