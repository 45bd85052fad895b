#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Asset.h"

namespace Engine {

/// What the drawing device has made of a resource.
class DeviceCopy {
public:
    virtual ~DeviceCopy() = default;

    uint64_t Revision = 0;  ///< Of the resource, when it was last uploaded.
};

/// An asset that lives on the CPU. The device uploads it when it is first drawn, and again after each change.
class DeviceResource : public Asset {
public:
    /// Goes up with every change; never 0.
    uint64_t Revision() const { return _revision; }

    /// For the device alone.
    std::unique_ptr<DeviceCopy>& Copy() const { return _copy; }

protected:
    void MarkChanged() { ++_revision; }

private:
    uint64_t _revision = 1;
    mutable std::unique_ptr<DeviceCopy> _copy;
};

}  // namespace Engine
