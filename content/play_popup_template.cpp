// The play popup: level title, the stars of the last win, the four goal
// animals with their tile counts, and the play button to "GameScene".
#include <array>

#include "content/popup_frame.h"
#include "content/shell_popups.h"
#include "content/templates.h"
#include "engine/core/templates.h"
#include "engine/ui/label.h"
#include "game/shell/play_popup_object.h"
#include "game/shell/scene_transition_manager.h"

namespace content {

namespace {

using engine::Vec2;

// Stores the three images in the popup's fields so that it can recolour them later; the goals, in
// contrast, are reachable only by name.
void BuildStars(PZMGame::PlayPopupObject* popup, engine::GameObject* root) {
    engine::GameObject* stars = MakeNode(root, "Stars", Place::At({0.5f, 1}, {0, -300}, {700, 240}));
    // A light grey star: tinted gold when earned, left grey when not.
    const char* sprite = "Images/Icons/Icons/Stars/Basic/VRBStar-(Soft)Gray";
    // The side stars span 125 to 295 units from the middle and the centre star reaches 105, which
    // leaves gaps of 20. The centre star is larger and sits 40 higher, forming an arch.
    popup->leftStarImage = MakeImage(stars, "LeftStar", sprite, Place::Centre({-210, -20}, {170, 170}));
    popup->middleStarImage = MakeImage(stars, "MiddleStar", sprite, Place::Centre({0, 20}, {210, 210}));
    popup->rightStarImage = MakeImage(stars, "RightStar", sprite, Place::Centre({210, -20}, {170, 170}));
}

// Only the root is passed in and no popup field is set, so the object names "Goals", "SubGoal",
// the slot names, "Item" and "Text - Amount" are the only handles to these parts. Renaming one
// means changing whatever looks it up.
void BuildGoals(engine::GameObject* root) {
    engine::GameObject* goals = MakeNode(root, "Goals", Place::Centre({0, -40}, {780, 300}));
    engine::GameObject* sub = MakeNode(goals, "SubGoal", Place::Centre({0, -20}, {780, 220}));
    const std::array<const char*, 4> names = {"FirstGoal", "SecondGoal", "ThreeGoal", "FourGoal"};
    for (size_t i = 0; i < names.size(); ++i) {
        // Centres are -285, -95, 95 and 285. Slots of 170 leave gaps of 20, and the outer edges at
        // 370 stay inside the half width of 390.
        const float x = -285.0f + 190.0f * static_cast<float>(i);
        engine::Image* slot =
            MakeImage(sub, names[i], "Images/UI/Game/GoalSlot", Place::Centre({x, 15}, {170, 170}));
        MakeImage(slot->gameObject(), "Item", "", Place::Centre({0, 0}, {140, 140}));
        // Anchored to the slot's bottom edge with its centre 30 below and a height of 60, the
        // amount starts exactly where the slot ends.
        MakeLabel(slot->gameObject(), "Text - Amount", "", Place::At({0.5f, 0}, {0, -30}, {170, 60}),
                  {44, palette::kInk, true});
    }
}

}  // namespace

void RegisterPlayPopupTemplate() {
    engine::Templates::Register(kPlayPopup, [] {
        // MakePopupRoot returns the popup component, not the object, so the tree is built on its
        // gameObject() and that object is what the factory returns.
        auto* popup = MakePopupRoot<PZMGame::PlayPopupObject>("PlayPopup", {900, 1000});
        engine::GameObject* root = popup->gameObject();
        engine::Image* panel = MakePanel(root, "PopupBgView", "Images/UI/Popups/PanelPlay");
        // The title label sits at "PopupBgView/Title/LevelTitleText".
        engine::Image* ribbon = MakeImage(panel->gameObject(), "Title", "Images/UI/Popups/TitleRibbon",
                                          Place::At({0.5f, 1}, {0, -50}, {640, 150}));
        MakeLabel(ribbon->gameObject(), "LevelTitleText", "", Place::Fill(60, 30, 60, 20),
                  {64, palette::kTitle, true});
        BuildStars(popup, root);
        popup->enabledColor = engine::Color::FromBytes(255, 206, 40);
    popup->disabledColor = engine::Color::white();
        // From the popup's centre, the side stars end at 95, the slots cover 40 down to -130, the
        // amounts reach -190 and the play button starts at -275. Shifting one group uses up these
        // gaps.
        BuildGoals(root);

        engine::Button* play = MakeCaptionButton(root, "PlayBtn", "Images/UI/Buttons/WideGreen",
                                                 Place::At({0.5f, 0}, {0, 150}, {460, 150}), "", 64);
        auto* transition = play->gameObject()->AddComponent<PZMGame::SceneTransitionManager>();
        transition->scene = "GameScene";
        engine::Ref<PZMGame::SceneTransitionManager> go(transition);
        play->onClick.AddListener([go] {
            if (go) go->PerformTransition();
        });
        // The caption is created empty and handed to the popup to fill in. This relies on
        // MakeCaptionButton naming its label object "Text", as the result of the search is used
        // directly.
        popup->playText = play->gameObject()->FindChild("Text")->GetComponent<engine::Label>();
        // Added last so that it is drawn over the panel and the ribbon.
        MakeCloseButton(root, {-30, -30});
        return root;
    });
}

}  // namespace content
