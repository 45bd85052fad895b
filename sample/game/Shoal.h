#pragma once

#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "shell/fish/FishTrackMgr.h"
#include "shell/fish/Path.h"

/// A fish: it follows a path, and is gone at its end. Disabled, it stays where it is and cannot be hit.
class Swimmer final : public Engine::Component {
public:
    uint16_t Id = 0;  ///< What the server knows it by.
    std::shared_ptr<const Fish::Path> Way;
    float Age = 0;  ///< Seconds since it entered.

private:
    void Update() override;
};

/// Lets the fish of its tracks enter, one track after another and round again. They are its children.
class Shoal final : public Engine::Component {
public:
    std::vector<std::string> Tracks;
    std::vector<std::shared_ptr<Engine::Template>> Kinds;  ///< For the fish ids of the tracks, from 1.
    float HeadStart = 0;  ///< Seconds of the first track that are over at once, so that the room is not empty.

    /// The first swimming fish that something hits on its way from one point to another, or null.
    Engine::Ref<Swimmer> FindHit(Engine::Vector2 from, Engine::Vector2 to, float width) const;
    /// The swimming fish with that id, or null.
    Engine::Ref<Swimmer> Find(uint16_t id) const;

private:
    void Start() override { StartRoutine(PlayTracks()); }
    Engine::Routine PlayTracks();
    void Enter(const Fish::FishTrack& entry, float age);
    Engine::Ref<Swimmer> FindSwimming(const std::function<bool(const Swimmer&)>& fits) const;

    uint16_t _lastId = 0;
};
