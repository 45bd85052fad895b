/*
 * Sets the starting values: no track name, every switch on.
 */
#include "shell/sdk/KelvoBridge.h"

std::string KelvoBridge::TestTrackName;
bool KelvoBridge::BulletVisible = true;
bool KelvoBridge::FishVisible = true;
bool KelvoBridge::BossVisible = true;
bool KelvoBridge::GamePlaying = true;
