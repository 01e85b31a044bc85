#pragma once
// SSTools: toasts. A toast is a copy of the template "Message" made at the
// scene root (it carries its own overlay canvas, so it draws over every
// scene and popup), shown for one to three seconds and then destroyed. Each
// toast is its own copy with its own timer, so several can be up at once.
//
// Template structure: root (overlay canvas) / panel (placed at the top or
// bottom edge) / the panel's first child / its first child holds the label.

#include <string>

#include "engine/core/coroutine.h"

namespace engine {
class Component;
class GameObject;
}

class SSTools {
public:
    enum class Position { top = 0, bottom = 1 };
    enum class Time { threeSecond = 0, twoSecond = 1, oneSecond = 2 };

    static void ShowMessage(const std::string& msg, Position position, Time time);
    // With an owner the copy is removed by a timed sequence on that owner in
    // real time (unaffected by the time scale); without one after the same
    // duration of game time.
    static void ShowMessage(const std::string& msg, Position position, Time time,
                            engine::Component* owner);
    // The game's short notices (no ad, a level that cannot open, progress not
    // saved): at the bottom, for one second.
    static void ShowBottomToast(const std::string& msg);

    // Centred horizontally, 100 canvas units in from the chosen edge.
    static void SetPosition(engine::GameObject* panel, Position position);
    static void RemoveClone(engine::GameObject* clone, Time time, engine::Component* owner);
    static engine::Coroutine MyCouroutine(float waitTime, engine::GameObject* clone);
    // 1 s for oneSecond, 2 s for twoSecond, 3 s otherwise.
    static float DurationSeconds(Time time);

    // The label of a toast copy (root / panel / first child / first child).
    static engine::GameObject* MessageLabelObject(engine::GameObject* toastRoot);
};
