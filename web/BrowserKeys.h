#pragma once
// BrowserKeys: a KeyboardEvent.code ("KeyW", "ArrowLeft", "ShiftLeft") as the game's key
// code, so the input map's key names apply in the browser as on the desktop.
#include <optional>
#include <string_view>

#include "platform/input/KeyCode.h"

std::optional<KeyCode> KeyFromBrowserCode(std::string_view code);
