#pragma once
// The rule of the long-lived services ("AdsManager", "NetClient",
// "PZMAudioManager"): the first instance stays and survives scene loads; a
// later copy, which every scene that may be opened first brings along,
// removes itself.

namespace engine {
class Component;
}

namespace PZMGame {

// True when `self` is the service's one instance (there is none yet, or it is
// `current` itself); it then survives scene loads. Otherwise its object is
// removed, at once when `immediately` (before it could act), else at the end
// of the frame, and false is returned.
[[nodiscard]] bool KeepFirstService(const engine::Component* current, engine::Component& self, bool immediately = false);

}  // namespace PZMGame
