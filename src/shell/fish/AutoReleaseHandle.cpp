#include "shell/fish/AutoReleaseHandle.h"

#include <utility>

#include "engine/reflect/Reflect.h"

void Fish::AutoReleaseHandle::OnDestroy() {
    if (Handle.IsValid()) std::exchange(Handle, {}).Release();
}

ENGINE_REFLECT(Fish::AutoReleaseHandle) {
    type.Base<Component>().Field("Handle", &Fish::AutoReleaseHandle::Handle);
}
