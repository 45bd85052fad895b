/*
 * Gathers draw calls from every listed drawable into one vector, which is emptied first so that
 * callers can reuse it.
 */
#include "engine/gfx/Drawable.h"

#include <map>

#include "engine/base/Log.h"

namespace Engine {

namespace {

std::map<uint64_t, Drawable*>& Listed() {
    static auto& listed = *new std::map<uint64_t, Drawable*>;
    return listed;
}

}  // namespace

void Drawable::Collect(const Camera* camera, std::vector<DrawCall>& draws) {
    draws.clear();
    for (const auto& entry : Listed()) {
        Log::Guard([&] { entry.second->AddDraws(camera, draws); });
    }
}

void Drawable::SetListed(bool listed) {
    static uint64_t lastListing = 0;
    // Numbers start at 1, so erasing 0 does nothing. Listing again takes a new number and thus the
    // last place.
    Listed().erase(_listing);
    _listing = listed ? ++lastListing : 0;
    if (listed) Listed().emplace(_listing, this);
}

}  // namespace Engine
