#pragma once

#include <string>

#include "engine/base/Delegate.h"
#include "engine/scene/Transform.h"

/// The box in which the boot road reports a failure. Main thread only.
class BootMessageBox {
public:
    /// Puts a copy of the resource "boot_message_box" under `parent`. A click on its button calls `onClickTry` and
    /// removes the box; without that callback it has no button, and stays.
    static void ShowMessageBox(const std::string& title, const std::string& content,
                               Engine::Ref<Engine::Transform> parent, Engine::Delegate<void()> onClickTry);
};
