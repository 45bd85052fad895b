#include "shell/fish/AutoReleaseHandle.h"

#include <utility>

#include "engine/reflect/Reflect.h"

void Fish::AutoReleaseHandle::OnDestroy() {
    if (Handle.IsValid()) std::exchange(Handle, {}).Release();
}

ENGINE_REFLECT(Fish::AutoReleaseHandle) {
    // Without `Handle`: a copy of the object would get it too, and release the load of the original.
    type.Base<Component>();
}
