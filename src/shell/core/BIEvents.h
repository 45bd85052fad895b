#pragma once

/// Names of analytics events. They are reported through `BI`, not raised on the bus.
struct BIEvents {
    static constexpr const char* DEVICE_FREE_SPACE = "DEVICE_FREE_SPACE";
    static constexpr const char* DEVICE_FREE_SPACE_LACK = "DEVICE_FREE_SPACE_LACK";
    static constexpr const char* DEVICE_LOW_FPS_EVENT = "DEVICE_LOW_FPS_EVENT";
    static constexpr const char* BOOT_STEPS = "BOOT_STEPS";
    static constexpr const char* ENTER_BOOT_SCENE = "ENTER_BOOT_SCENE";
    static constexpr const char* CDN_DOWNLOAD_BEGIN = "CDN_DOWNLOAD_BEGIN";
    static constexpr const char* CDN_DOWNLOAD_END = "CDN_DOWNLOAD_END";
};
