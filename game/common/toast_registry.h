#pragma once
// The toasts on screen, for the script driver's dump and tests: each toast
// copy with the text it was given. Entries whose copy is gone drop out.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace pzmtoast {

void Register(engine::GameObject* toastRoot, const std::string& text);
// Texts of the toasts still on screen, oldest first.
std::vector<std::string> VisibleTexts();

}  // namespace pzmtoast
