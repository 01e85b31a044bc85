/*
 * Builds the camera, popup canvas and music player, plus the buttons that open popups and the
 * audio switches. The visible pieces come from the ui_kit helpers; behaviour is added as
 * components such as PopupScript and BtnMusic, whose fields are filled in here. Popup buttons look
 * up their template while they are being built, so the templates have to be registered first.
 */
#include "content/shell_scene_parts.h"

#include "content/shell_popups.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/popup/popup_script.h"
#include "game/shell/audio_manager.h"
#include "game/shell/back_key_handler.h"
#include "game/shell/btn_music.h"
#include "game/shell/sprite_switch.h"

namespace content {

engine::GameObject* MakeMainCamera() {
    engine::GameObject* camera = engine::CreateObject("MainCamera");
    camera->localPosition = {0, 0, -10};
    auto* view = camera->AddComponent<engine::Camera>();
    view->orthographicSize = 5;
    view->backgroundColor = engine::Color::FromBytes(86, 170, 230);
    return camera;
}

engine::GameObject* MakePopupCanvas(const std::string& backScene) {
    // Order 10 sorts above canvases made with MakeCanvas's default of 0.
    engine::GameObject* canvas = MakeCanvas("PopupCanvas", 10);
    auto* back = canvas->AddComponent<PZMGame::BackKeyHandler>();
    back->backScene = backScene;
    // Without a scene to go back to, the back key gets the quit question instead; with one,
    // quitPopup stays unset.
    if (backScene.empty()) back->quitPopup = kQuitPopup;
    return canvas;
}

engine::GameObject* MakeMusicPlayer() {
    engine::GameObject* player = engine::CreateObject("PZMAudioManager");
    auto* source = player->AddComponent<engine::AudioSource>();
    // Streamed, so loading only locates the file and the long track is decoded as it plays.
    source->clip = engine::Resources::Load<engine::StreamedAudioClip>("Audio/bgm");
    source->loop = true;
    player->AddComponent<PZMGame::AudioManager>();
    return player;
}

engine::Button* MakePopupButton(engine::GameObject* parent, const std::string& name, const char* sprite,
                                const Place& place, const std::string& caption, const char* popupTemplate) {
    engine::Button* button = MakeButton(parent, name, sprite, place);
    // Centred 34 below the button's bottom edge and 60 tall, the caption covers 4 to 64 units
    // under the picture.
    if (!caption.empty())
        MakeShadowedLabel(button->gameObject(), "Caption", caption, Place::At({0.5f, 0}, {0, -34}, {260, 60}),
                          {40, palette::kTitle, true});
    auto* opener = button->gameObject()->AddComponent<PZMGame::PopupScript>();
    opener->showPopupPrefab = engine::Templates::Get(popupTemplate);
    return button;
}

PZMGame::SpriteSwitch* MakeSwitchPicture(engine::GameObject* parent, const std::string& name, bool effects,
                                         const Place& place) {
    const char* on = effects ? "Images/UI/Switches/SoundOn" : "Images/UI/Switches/MusicOn";
    engine::Image* picture = MakeImage(parent, name, on, place);
    auto* swapper = picture->gameObject()->AddComponent<PZMGame::SpriteSwitch>();
    // The picture was created with this same sprite, so it shows "on" until the switch is changed.
    swapper->enabledSprite = LoadSprite(on);
    swapper->disabledSprite = LoadSprite(effects ? "Images/UI/Switches/SoundOff" : "Images/UI/Switches/MusicOff");
    return swapper;
}

engine::GameObject* MakeAudioSwitch(engine::GameObject* parent, const std::string& name, bool effects,
                                    const Place& place) {
    engine::GameObject* holder = MakeNode(parent, name, place);
    auto* picture = MakeSwitchPicture(holder, "toggleBtn", effects, Place::Fill())->gameObject()->GetComponent<engine::Image>();
    // MakeImage leaves taps off, and the holder carrying the Button has no image of its own, so
    // this picture must catch them.
    picture->raycastTarget = true;
    auto* button = holder->AddComponent<engine::Button>();
    button->targetGraphic = picture;
    auto* music = holder->AddComponent<PZMGame::BtnMusic>();
    music->isActionBtn = effects;
    engine::Ref<PZMGame::BtnMusic> target(music);
    button->onClick.AddListener([target] {
        if (target) target->Toggle();
    });
    return holder;
}

}  // namespace content
