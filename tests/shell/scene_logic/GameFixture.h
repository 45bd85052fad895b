/*
 * Gives tests that need game code a base fixture, which fills a temporary folder, opens it as a
 * package and loads the assembly before the test body runs.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/assets/AssetManager.h"
#include "shell/core/Global.h"
#include "shell/logic/CLRManager.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"
#include "support/TempFolder.h"

/// The fish package in a folder, with `tests/modules/SceneGame.cpp` loaded from its bytes.
class WithGame : public testing::Test {
protected:
    WithGame() {
        using namespace Engine;
        // The bytes must be in the folder before the assembly is loaded.
        content.Write(CLRManager::GameAssemblyPath, Files::ReadText(Paths::Installation() / "lib/scene_game.bytes"));
        AssetManager::OpenFolder(Global::FishPackageName, content.Path());
        CLRManager::Instance().LoadGameAssembly();
    }

    Support::TempFolder content;
    Support::LogCapture log;
};
