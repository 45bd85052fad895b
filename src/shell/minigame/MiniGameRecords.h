#pragma once

#include <optional>
#include <string>

/// The host app that the game runs in as a mini-game.
enum class EMiniGameChannel { None, Weixin, Oppo, Jingdong, Meituan, Kuaishou };

/// What passes between the game and its host. A text that the host has not given is null.
namespace MiniGame::Platform {

struct MiniGameSystemInfo {
    std::optional<std::string> platform, system, brand, model;
    float pixelRatio = 0;
    double screenWidth = 0, screenHeight = 0, windowWidth = 0, windowHeight = 0, statusBarHeight = 0;
    std::optional<std::string> language, version;
};

struct MiniGameLaunchOptions {
    std::optional<std::string> query, scene, referrerInfo, innerSource;
};

struct MiniGameUserInfo {
    std::optional<std::string> nickName, avatarUrl, gender, country, province, city, language;
};

/// Where the host's own menu button lies over the game.
struct MiniGameMenuButtonRect {
    float width = 0, height = 0, top = 0, right = 0, bottom = 0, left = 0;
};

struct InnerAudioContextOptions {
    bool needDownload = true;
    bool loop = false;
    float volume = 1;
};

}  // namespace MiniGame::Platform
