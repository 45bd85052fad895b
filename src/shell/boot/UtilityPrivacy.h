#pragma once

namespace Fish {

/// Opens the agreement pages in the browser, with a minute stamp and the signed account parameters. Main thread only.
class UtilityPrivacy {
public:
    static void OpenUserProtocol();
    static void OpenUserPrivacy();
    static void OpenChildPrivacy();
};

}  // namespace Fish
