// The level button "Prefabs/GameLevelBtn": ring, tappable disc with the
// level number or an animal head, a lock badge, and three stars on an arc.
// Sized so that on the tightest stretches of the map's road (neighbours 190
// units apart) a button's stars stay clear of the ring below them.
#include "content/shell_popups.h"
#include "content/templates.h"
#include "content/ui_kit.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/game_level_btn_prefab.h"
#include "game/shell/play_popup_script.h"

namespace content {

// Registers a factory that builds the button's object tree and then hands its parts to
// GameLevelBtnPrefab through fields. Number, head icon and stars are left in a neutral state, as
// no level is known here.
void RegisterLevelButtonTemplate() {
    engine::Templates::Register("Prefabs/GameLevelBtn", [] {
        engine::GameObject* root = MakeNode(nullptr, "GameLevelBtn", Place::Centre({0, 0}, {160, 200}));
        auto* look = root->AddComponent<PZMGame::GameLevelBtnPrefab>();

        // Ring and disc share the centre (0, 16). At 150 against 132 units across, 9 units of ring
        // show all round, and the ring is created first so that it lies under the disc.
        engine::Image* ring = MakeImage(root, "WhiteBorder", PZMGame::GameLevelBtnPrefab::kRingUnlocked,
                                        Place::Centre({0, 16}, {150, 150}));
        engine::Button* tap = MakeButton(root, "Button", "Images/Buttons/Circle/VRBCircleButton-Yellow",
                                         Place::Centre({0, 16}, {132, 132}));
        auto* opener = tap->gameObject()->AddComponent<PZMGame::PlayPopupScript>();
        // Both popups are looked up while the factory runs, so their templates must be registered
        // by the time this button is built.
        opener->showPopupPrefab = engine::Templates::Get(kPlayPopup);
        opener->lockedPopupPrefab = engine::Templates::Get(kLockedPopup);

        engine::GameObject* shine = MakeNode(tap->gameObject(), "Shine", Place::Fill());
        engine::GameObject* head = MakeNode(tap->gameObject(), "AnimalIcon", Place::Fill());
        MakeImage(head, "Icon", "", Place::Centre({0, 0}, {96, 96}));
        engine::Label* number = MakeLabel(tap->gameObject(), "LevelText", "", Place::Fill(0, 6, 0, 0),
                                          {62, palette::kTitle, true});
        // Replaces the title colour passed in the style with white; the size of 62 and the bold
        // face stay.
        number->color = engine::Color::FromBytes(255, 255, 255);

        // The badge is created after the disc and so is drawn over its lower right edge. It hangs
        // on the root, not on the disc, so it can be switched separately.
        engine::Image* lock = MakeImage(root, "Lock", "Images/Icons/Icons/Lock/VRBLock", Place::Centre({46, -30}, {56, 56}));

        engine::GameObject* stars = MakeNode(root, "Stars", Place::Centre({0, -70}, {160, 56}));
        // The middle star's lower edge is at -70 - 5 - 24 = -99. The ring of a button 190 units
        // straight below has its top at -190 + 16 + 75 = -99, so lower or larger stars, or a
        // larger ring, would overlap there.
        const engine::Vec2 starAt[3] = {{-46, 8}, {0, -5}, {46, 8}};
        engine::GameObject* holders[3];
        const char* names[3] = {"Star1", "Star2", "Star3"};
        for (int i = 0; i < 3; ++i) {
            holders[i] = MakeNode(stars, names[i], Place::Centre(starAt[i], {48, 48}));
            // Each star is a holder with an "Icon" child, starting with the missed picture. The
            // fields below receive the holders, not the images.
            MakeImage(holders[i], "Icon", PZMGame::GameLevelBtnPrefab::kStarMissed, Place::Fill());
        }

        look->levelTextLabel = number;
        look->shineObj = shine;
        look->whiteBorderObj = ring->gameObject();
        look->circleBtnObj = tap->gameObject();
        look->animalIconObj = head;
        look->starObj = stars;
        look->lockObj = lock->gameObject();
        look->star1Obj = holders[0];
        look->star2Obj = holders[1];
        look->star3Obj = holders[2];
        return root;
    });
}

}  // namespace content
