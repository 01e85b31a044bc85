#pragma once
// The player hears of progress that could not be saved through one toast,
// "toastProgressNotSaved" in their language (see base/save_trouble.h for when).

namespace PZMGame {

// Installs the toast as the listener of save alerts; call once the toast
// template is registered.
void InstallSaveAlertToast();

}  // namespace PZMGame
