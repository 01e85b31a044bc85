// The locked notice, the settings popup, the shop shell and the about popup.
#include "content/popup_frame.h"
#include "content/shell_scene_parts.h"
#include "content/shell_popups.h"
#include "content/templates.h"
#include "content/online_content.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/common/screen_texts.h"
#include "game/shell/about_us.h"
#include "game/shell/coin_script.h"
#include "game/shell/game_setting.h"
#include "game/shell/sprite_switch.h"

namespace content {

namespace {

using engine::Vec2;

using screen_texts::Text;

// A button that runs `action` on the popup's component, then closes it.
template <class T>
engine::Button* ClosingButton(engine::GameObject* root, const char* name, const char* sprite, Place place,
                              std::string caption, void (T::*action)()) {
    // The component T must already be on root, because it is looked up here, once, and not when
    // the button is tapped. A member function passed as the action lets the compiler deduce T; a
    // plain nullptr does not, so such callers name T themselves.
    engine::Button* button = MakeCaptionButton(root, name, sprite, place, std::move(caption), 54);
    engine::Ref<T> target(root->GetComponent<T>());
    button->onClick.AddListener([target, action, close = CloseAction(root)] {
        // The action runs before the close, while the popup is still up. A null action, or a
        // component that has gone, skips this step and the popup closes all the same.
        if (T* t = target.Get(); t != nullptr && action != nullptr) (t->*action)();
        close();
    });
    return button;
}

engine::GameObject* BuildLocked() {
    auto* popup = MakePopupRoot("LockedPopup", {840, 640});
    engine::GameObject* root = popup->gameObject();
    MakePanel(root, "PopupBgView", "Images/UI/Popups/PanelLocked");
    MakeTitleRibbon(root, Text("lockedTitle"));
    MakeImage(root, "Lock", "Images/Icons/Icons/Lock/VRBLock", Place::Centre({0, 50}, {110, 110}));
    MakeLabel(root, "Body", Text("lockedBody"), Place::Centre({0, -75}, {660, 140}), {46, palette::kInk});
    // With nullptr as its action this button does nothing but close the popup.
    ClosingButton<PZMGame::PopupObject>(root, "OkBtn", "Images/UI/Buttons/WideGreen",
                                        Place::At({0.5f, 0}, {0, 110}, {400, 136}), Text("lockedOk"), nullptr);
    MakeCloseButton(root, {-30, -30});
    return root;
}

// Leave the game? Quit asks the app to end; Stay (or the cross) closes.
engine::GameObject* BuildQuit() {
    auto* popup = MakePopupRoot("QuitPopup", {840, 600});
    engine::GameObject* root = popup->gameObject();
    MakePanel(root, "PopupBgView", "Images/UI/Popups/PanelLocked");
    MakeTitleRibbon(root, Text("quitTitle"));
    MakeLabel(root, "Body", Text("quitBody"), Place::Centre({0, 20}, {660, 120}), {46, palette::kInk});
    ClosingButton<PZMGame::PopupObject>(root, "StayBtn", "Images/UI/Buttons/WideGreen",
                                        Place::At({0.5f, 0}, {-190, 110}, {340, 136}), Text("quitNo"), nullptr);
    engine::Button* quit = MakeCaptionButton(root, "QuitBtn", "Images/UI/Buttons/WideGray",
                                             Place::At({0.5f, 0}, {190, 110}, {340, 136}), Text("quitYes"), 54);
    // Unlike the Stay button, this listener doesn't close the popup; it only asks the current
    // Runtime to quit, and does nothing when there is none.
    quit->onClick.AddListener([] {
        if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull()) runtime->RequestQuit();
    });
    MakeCloseButton(root, {-30, -30});
    return root;
}

// Builds a slider used as an on/off switch: the track, fill and handle pictures come first, then
// the Slider is given the rectangles it moves. The caller places it and keeps the object.
engine::Slider* MakeSwitchSlider(engine::GameObject* parent, const char* name, Place place) {
    engine::GameObject* node = MakeNode(parent, name, place);
    engine::Image* track = MakeImage(node, "Background", "Images/UI/Controls/SliderTrack", Place::Fill());
    // Pictures made by MakeImage ignore taps by default; the track is switched on so that the
    // whole bar responds.
    track->raycastTarget = true;
    engine::GameObject* fillArea = MakeNode(node, "Fill Area", Place::Fill());
    engine::Image* fill = MakeImage(fillArea, "Fill", "Images/UI/Controls/SliderFill", Place::Fill());
    // Insetting both ends by 30 shortens the handle's path: a 260-wide switch leaves an area 200
    // wide.
    engine::GameObject* handleArea = MakeNode(node, "Handle Slide Area", Place::Fill(30, 0, 30, 0));
    // The slider stretches the handle over the track's height: 14 more makes a round 84.
    engine::Image* knob = MakeImage(handleArea, "Handle", "Images/UI/Controls/SliderKnob", Place::Centre({0, 0}, {84, 14}));
    auto* slider = node->AddComponent<engine::Slider>();
    // Whole numbers over the range 0 to 1 leave just two values, so the slider can't rest halfway.
    slider->wholeNumbers = true;
    slider->SetRange(0, 1);
    slider->fillRect = fill->gameObject()->GetComponent<engine::RectTransform>();
    slider->handleRect = knob->gameObject()->GetComponent<engine::RectTransform>();
    return slider;
}

// Builds one choice of a radio group. The Toggle is returned and the label comes back through
// caption, which must not be null; its text starts empty for the caller to deal with.
engine::Toggle* MakeRadio(engine::GameObject* parent, const char* name, Place place, engine::ToggleGroup* group,
                          engine::Label** caption) {
    engine::GameObject* node = MakeNode(parent, name, place);
    // Centred 42 from the left edge and 84 wide, the box covers 0 to 84; the label starts at 100,
    // leaving a gap of 16.
    engine::Image* off = MakeImage(node, "Background", "Images/UI/Controls/ToggleOff",
                                   Place::At({0, 0.5f}, {42, 0}, {84, 84}));
    off->raycastTarget = true;
    // The tick is a child filling the box, so it lies over the "off" picture, which stays in place
    // underneath. As the toggle's graphic it marks the chosen state.
    engine::Image* on = MakeImage(off->gameObject(), "Checkmark", "Images/UI/Controls/ToggleOn", Place::Fill());
    *caption = MakeLabel(node, "Label", "", Place::Fill(100, 0, 0, 0),
                         {48, palette::kInk, true, engine::TextAlignment::Left});
    (*caption)->raycastTarget = true;  // the caption is part of the tap area
    auto* toggle = node->AddComponent<engine::Toggle>();
    toggle->graphic = on;
    // Toggles given the same group exclude one another, which makes the pair a single choice.
    toggle->SetGroup(group);
    return toggle;
}

// Lays out the settings and hands each changing part to GameSetting, which holds the logic.
// Captions created with "" are those it receives as label fields, while the fixed row names are
// set here from the screen texts.
engine::GameObject* BuildSettings() {
    auto* setting = MakePopupRoot("SettingsPopup", {900, 1000});
    engine::GameObject* root = setting->gameObject();
    // Added before the buttons on purpose: ClosingButton fetches GameSetting from root as it
    // builds Cancel and Save, and would find nothing if this came later.
    auto* logic = root->AddComponent<PZMGame::GameSetting>();
    MakePanel(root, "PopupBgView", "Images/UI/Popups/PanelSettings");
    logic->settingsLabel = MakeTitleRibbon(root, "");

    const TextStyle rowCaption{50, palette::kInk, true, engine::TextAlignment::Left};
    // Each row is measured from the top edge, 140 units apart. The icon ends at 140 + 50 = 190 and
    // the label starts at 350 - 140 = 210, so they stay 20 apart.
    logic->musicIcon = MakeSwitchPicture(root, "MusicIcon", false, Place::At({0, 1}, {140, -270}, {100, 100}));
    MakeLabel(root, "MusicLabel", Text("music"), Place::At({0, 1}, {350, -270}, {280, 80}), rowCaption);
    // GameSetting is given the slider's object, not the Slider component; the same goes for the
    // effects slider and both radio buttons.
    logic->bgAudioObj = MakeSwitchSlider(root, "BgAudioSlider", Place::At({1, 1}, {-220, -270}, {260, 70}))->gameObject();
    logic->soundIcon = MakeSwitchPicture(root, "SoundIcon", true, Place::At({0, 1}, {140, -410}, {100, 100}));
    MakeLabel(root, "SoundLabel", Text("sound"), Place::At({0, 1}, {350, -410}, {280, 80}), rowCaption);
    logic->actionAudioObj =
        MakeSwitchSlider(root, "ActionAudioSlider", Place::At({1, 1}, {-220, -410}, {260, 70}))->gameObject();

    logic->gameModeLabel =
        MakeLabel(root, "GameModeLabel", "", Place::At({0.5f, 1}, {0, -550}, {700, 80}), {50, palette::kInk, true});
    engine::GameObject* modes = MakeNode(root, "ModeGroup", Place::At({0.5f, 1}, {0, -660}, {720, 100}));
    auto* group = modes->AddComponent<engine::ToggleGroup>();
    engine::Label* easy = nullptr;
    engine::Label* hard = nullptr;
    // Easy is placed from the left edge and Hard from the right. In the 720-wide group they cover
    // 10 to 330 and 390 to 710, so their tap areas don't meet.
    logic->simpleModelObj = MakeRadio(modes, "EasyToggle", Place::At({0, 0.5f}, {170, 0}, {320, 100}), group, &easy)->gameObject();
    logic->hardModelObj = MakeRadio(modes, "HardToggle", Place::At({1, 0.5f}, {-170, 0}, {320, 100}), group, &hard)->gameObject();
    logic->easyLabel = easy;
    logic->hardLabel = hard;

    // Cancel runs UpdateSetting and Save runs SettingSave, each before the popup closes. At 370
    // wide and 205 either side of the middle, they leave a gap of 40.
    engine::Button* cancel = ClosingButton(root, "CancelBtn", "Images/UI/Buttons/WideGray",
                                           Place::At({0.5f, 0}, {-205, 130}, {370, 136}), "",
                                           &PZMGame::GameSetting::UpdateSetting);
    engine::Button* save = ClosingButton(root, "SaveBtn", "Images/UI/Buttons/WideGreen",
                                         Place::At({0.5f, 0}, {205, 130}, {370, 136}), "",
                                         &PZMGame::GameSetting::SettingSave);
    // MakeCaptionButton names its label "Text"; renaming it there would break both of these
    // lookups.
    logic->cancelLabel = cancel->gameObject()->FindChild("Text")->GetComponent<engine::Label>();
    logic->saveLabel = save->gameObject()->FindChild("Text")->GetComponent<engine::Label>();
    // The cross leaves like cancel: an unsaved preview is undone.
    engine::Button* close = MakeCloseButton(root, {-30, -30});
    engine::Ref<PZMGame::GameSetting> undo(logic);
    // MakeCloseButton is given no action to run, so the undo is added as a listener of its own.
    close->onClick.AddListener([undo] {
        if (undo) undo->UpdateSetting();
    });
    return root;
}

// Builds the shop's frame, with its coin line and an empty area for the goods, then passes the
// finished root to InstallShop.
engine::GameObject* BuildShop() {
    auto* popup = MakePopupRoot("ShopPopup", {900, 1200});
    engine::GameObject* root = popup->gameObject();
    MakePanel(root, "PopupBgView", "Images/UI/Popups/PanelShop");
    MakeTitleRibbon(root, Text("shopTitle"));
    MakeLabel(root, "Body", Text("shopBody"), Place::At({0.5f, 1}, {0, -240}, {720, 130}), {44, palette::kInk});
    engine::Label* coins = MakeLabel(root, "CoinLabel", "", Place::At({0.5f, 0}, {0, 90}, {780, 80}),
                                     {38, palette::kInk, false});
    root->AddComponent<PZMGame::CoinScript>()->coinNumberLabel = coins;
    MakeNode(root, "Content", Place::Fill(60, 170, 60, 330));
    MakeCloseButton(root, {-30, -30});
    // Called last, so that the "Content" node and the CoinScript are already on the root it
    // receives.
    InstallShop(*root);
    return root;
}

// Builds a popup of fixed texts, a logo and the policy links; the AboutUs component is attached
// without any fields being set.
engine::GameObject* BuildAbout() {
    auto* popup = MakePopupRoot("AboutPopup", {900, 1000});
    engine::GameObject* root = popup->gameObject();
    root->AddComponent<AboutUs>();
    MakePanel(root, "PopupBgView", "Images/UI/Popups/PanelSettings");
    MakeTitleRibbon(root, Text("aboutTitle"));
    MakeImage(root, "Logo", "Images/UI/Home/Logo", Place::At({0.5f, 1}, {0, -290}, {440, 198}));
    engine::Label* body = MakeLabel(root, "Body", Text("aboutBody"), Place::Centre({0, -20}, {740, 300}),
                                    {42, palette::kInk, false});
    body->lineSpacing = 8;
    // The version, thanks and links lines are placed from the bottom edge at 250, 180 and 100.
    // Each is 60 tall, so they cover 220 to 280, 150 to 210 and 70 to 130 without overlapping.
    MakeLabel(root, "Version", screen_texts::TextWith("aboutVersion", "1.0.0"), Place::At({0.5f, 0}, {0, 250}, {700, 60}),
              {36, palette::kInk});
    MakeLabel(root, "Thanks", Text("aboutThanks"), Place::At({0.5f, 0}, {0, 180}, {700, 60}), {40, palette::kInk, true});
    MakePolicyLinks(root, Place::At({0.5f, 0}, {0, 100}, {760, 60}), {36, palette::kInk}, "   ", "4943ad");
    MakeCloseButton(root, {-30, -30});
    return root;
}

}  // namespace

// Registers each builder under the same path constant that buttons pass to Templates::Get, so the
// two must match. The play popup is registered from here too; calling its function separately as
// well would register it twice.
void RegisterShellPopupTemplates() {
    RegisterPlayPopupTemplate();
    engine::Templates::Register(kLockedPopup, BuildLocked);
    engine::Templates::Register(kSettingsPopup, BuildSettings);
    engine::Templates::Register(kShopPopup, BuildShop);
    engine::Templates::Register(kAboutPopup, BuildAbout);
    engine::Templates::Register(kQuitPopup, BuildQuit);
}

}  // namespace content
