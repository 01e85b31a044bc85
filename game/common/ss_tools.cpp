#include "game/common/ss_tools.h"

#include <algorithm>

#include "base/log.h"
#include "engine/core/objects.h"
#include "engine/core/templates.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/common/toast_registry.h"

void SSTools::ShowMessage(const std::string& msg, Position position, Time time) {
    ShowMessage(msg, position, time, nullptr);
}

void SSTools::ShowBottomToast(const std::string& msg) {
    ShowMessage(msg, Position::bottom, Time::oneSecond);
}

void SSTools::ShowMessage(const std::string& msg, Position position, Time time, engine::Component* owner) {
    const engine::Template message = engine::Templates::Get("Message");
    engine::GameObject* clone = engine::Instantiate(message);
    if (clone == nullptr) {
        base::DebugLog("SSTools: no toast template \"Message\"; not shown: " + msg);
        return;
    }
    // Each copy gets its own text and place, so toasts shown together keep theirs.
    if (engine::GameObject* labelObject = MessageLabelObject(clone)) {
        if (auto* label = labelObject->GetComponent<engine::Label>()) label->text = msg;
    }
    if (clone->childCount() > 0) SetPosition(clone->GetChild(0), position);
    // Without an owner nothing in the scene runs the toast's timer, so it may
    // outlive a scene change: a message shown just before leaving a scene is
    // still read for its full time.
    if (owner == nullptr) engine::DontDestroyOnLoad(clone);
    RemoveClone(clone, time, owner);
    clone->SetAsLastSibling();
    pzmtoast::Register(clone, msg);
}

engine::GameObject* SSTools::MessageLabelObject(engine::GameObject* toastRoot) {
    if (toastRoot == nullptr || toastRoot->childCount() == 0) return nullptr;
    engine::GameObject* panel = toastRoot->GetChild(0);
    if (panel->childCount() == 0) return nullptr;
    engine::GameObject* inner = panel->GetChild(0);
    return inner->childCount() > 0 ? inner->GetChild(0) : nullptr;
}

void SSTools::SetPosition(engine::GameObject* panel, Position position) {
    engine::RectTransform* rect = engine::EnsureRectTransform(panel);
    const float edge = position == Position::top ? 1.0f : 0.0f;
    rect->SetAnchors({0.5f, edge}, {0.5f, edge});
    rect->SetAnchoredPosition({0.5f, position == Position::top ? -100.0f : 100.0f});
}

float SSTools::DurationSeconds(Time time) {
    switch (time) {
        case Time::oneSecond: return 1;
        case Time::twoSecond: return 2;
        default: return 3;
    }
}

void SSTools::RemoveClone(engine::GameObject* clone, Time time, engine::Component* owner) {
    const float duration = DurationSeconds(time);
    if (owner != nullptr)
        owner->StartCoroutine(MyCouroutine(duration, clone));
    else
        engine::Destroy(clone, duration);
}

engine::Coroutine SSTools::MyCouroutine(float waitTime, engine::GameObject* clone) {
    const engine::ObjectRef target = clone;  // the toast may go with its scene first
    co_await engine::WaitRealSeconds{waitTime};
    if (engine::GameObject* alive = target.Get()) engine::DestroyImmediate(alive);
}
