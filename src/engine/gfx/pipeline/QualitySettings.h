#pragma once

/// The quality that has been asked of the pipeline, from 0 up to `HighestLevel`. It is for the game logic to read: the
/// pipeline has no shadow maps or multisampling to spend it on. Main thread only.
namespace Engine::QualitySettings {

constexpr int HighestLevel = 6;

/// The middle one at first.
int Level();

/// A level that does not exist is an `ArgumentError`.
void SetLevel(int level);

}  // namespace Engine::QualitySettings
