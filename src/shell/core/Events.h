#pragma once

/// Names of the events that the shell and the game logic raise on `EventCenter`.
struct Events {
    static constexpr const char* DEBUG_SHOW_GM_WINDOW = "DEBUG_SHOW_GM_WINDOW";
    static constexpr const char* APPLICATION_PAUSE = "APPLICATION_PAUSE";
    static constexpr const char* APPLICATION_RESUME = "APPLICATION_RESUME";
    static constexpr const char* ROLE_LIST_UPDATE = "ROLE_LIST_UPDATE";
    static constexpr const char* EVT_DO_ORDER = "EVT_DO_ORDER";
    static constexpr const char* EVT_YIDUN_CAPTCHA_RETURN = "EVT_YIDUN_CAPTCHA_RETURN";
    static constexpr const char* EVT_YIDUN_CAPTCHA_FAILED = "EVT_YIDUN_CAPTCHA_FAILED";
    static constexpr const char* EVT_YIDUN_LIVE_DETECT_RETURN = "EVT_YIDUN_LIVE_DETECT_RETURN";
    static constexpr const char* EVT_YIDUN_LIVE_DETECT_FAILED = "EVT_YIDUN_LIVE_DETECT_FAILED";
    static constexpr const char* PLAY_UI_BTN_CLICK_SOUND = "PLAY_UI_BTN_CLICK_SOUND";
    static constexpr const char* QUALITY_LEVEL_CHANGE = "QUALITY_LEVEL_CHANGE";
};
