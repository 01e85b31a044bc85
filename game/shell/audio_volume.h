#pragma once
// How the two audio switches drive the volumes: the effects switch is the
// listener volume itself (1 or 0), the music switch sets the music source on
// "PZMAudioManager" to 0.2 or 0. The music source ignores the listener, so
// muting effects never mutes the music.

namespace PZMGame::GameData {

// The music volume while music is on.
float BackgroundBgVolume();

// Applies the stored switches to the listener and the music source (when a
// "PZMAudioManager" exists).
void UpdatePZMVolume();

}  // namespace PZMGame::GameData
