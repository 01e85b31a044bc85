#pragma once
// HomeSceneObj: the home scene's start-up. The game always starts in the home
// scene, which writes the first-run preference values when its object is
// created; the other scenes rely on them being present.

#include "engine/core/component.h"

namespace PZMGame {

class HomeSceneObj : public engine::Component {
protected:
    void Awake() override;  // GameData::InitGameData
    void Start() override;  // renames its object to "homeScene"
};

}  // namespace PZMGame
