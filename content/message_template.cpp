// The toast template "Message": its own overlay canvas (drawn over every
// scene and popup), a dark rounded panel, and the message label inside.
#include "content/templates.h"

#include "content/ui_kit.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"

namespace content {

void RegisterMessageTemplate() {
    engine::Templates::Register("Message", [] {
        engine::GameObject* root = MakeCanvas("Message", 1000, /*overlay=*/true);
        // Placed by SSTools at the top or bottom edge.
        engine::Image* panel = MakeImage(root, "Panel", "Images/UI/Toast/ToastPanel",
                                         Place::At({0.5f, 0}, {0.5f, 100}, {960, 128}));
        engine::GameObject* inner = MakeNode(panel->gameObject(), "Content", Place::Fill(36, 12, 36, 12));
        MakeLabel(inner, "Text", "", Place::Fill(), {44, palette::kTitle, false, engine::TextAlignment::Center});
        return root;
    });
}

}  // namespace content
