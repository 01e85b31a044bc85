/*
 * Keeps one list of toasts shared by both calls: Register appends to it and VisibleTexts copies
 * the texts out, and each first removes the entries whose object is gone.
 */
#include "game/common/toast_registry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace pzmtoast {

namespace {
struct Entry {
    engine::ObjectRef root;
    std::string text;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
void DropGone() {
    std::erase_if(Entries(), [](const Entry& e) {
        const engine::GameObject* o = e.root.Get();
        // An object already being destroyed counts as gone, even while its handle still resolves.
        return o == nullptr || o->isDestroying();
    });
}
}  // namespace

void Register(engine::GameObject* toastRoot, const std::string& text) {
    DropGone();
    Entries().push_back({toastRoot, text});
}

std::vector<std::string> VisibleTexts() {
    DropGone();
    std::vector<std::string> texts;
    for (const Entry& e : Entries()) texts.push_back(e.text);
    return texts;
}

}  // namespace pzmtoast
