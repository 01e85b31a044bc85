#pragma once
// Loaders for the graphics resources, registered with the running Runtime's
// Resources registry (call once per Runtime, after a backend installed its
// image codec):
//   Sprite   "Images/..." -> <root>/Images/....png, whole picture, centred
//            pivot, 100 px per unit; "Sprites/Default" is a white 1x1 sprite
//   Material "Materials/PZMGray" greyscale, "Sprites/Default" default; any
//            other path loads a default material named after it
//   Texture  same files as sprites, the bare picture
//   Font     "Fonts/..." -> .ttf/.ttc/.otf under the root, with the system
//            font as fallback

namespace engine {

void RegisterGraphicsResources();

}  // namespace engine
