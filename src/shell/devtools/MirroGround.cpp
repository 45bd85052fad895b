/*
 * Renders a mirrored view through a second camera into a texture that shaders read globally.
 * Enabling clears old state, creates the camera and texture, and subscribes to the pipeline's
 * event before each camera. In that event the reflection camera copies the main camera anew and
 * gets the mirror matrix, while for the other cameras only the culling is set back. Disabling
 * unsubscribes first and then releases everything, so no event meets half-freed resources.
 */
#include "shell/devtools/MirroGround.h"

#include <utility>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/gfx/pipeline/RenderPipeline.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

using namespace Engine;

namespace {

constexpr const char* CameraName = "ReflectCamera";
constexpr const char* GlobalTexture = "_ReflectRT";

}  // namespace

void MirroGround::OnEnable() {
    CleanRendering();
    CreateReflectResources();
    RegisterRenderEvent();
}

void MirroGround::OnDisable() {
    UnregisterRenderEvent();
    CleanRendering();
}

void MirroGround::CleanRendering() {
    if (reflectCamera) reflectCamera->TargetTexture = nullptr;
    // The global is cleared only while it still holds this texture, so one that something else has
    // set since stays.
    if (reflectRT && ShaderGlobals().GetTexture(GlobalTexture) == reflectRT) {
        ShaderGlobals().SetTexture(GlobalTexture, Texture2D::Clear());
    }
    reflectRT = nullptr;
    reflectCamera = nullptr;
    const auto object = std::exchange(reflectGo, nullptr);
    Application::IsPlaying() ? Destroy(object) : DestroyImmediate(object);
}

void MirroGround::CreateReflectResources() {
    if (!reflectCamera) FindOrCreateCamera();
    // The enumerator's value is the shift: half is 1 and gives 2, Eighth is 3 and gives 8. A value
    // out of range leaves `reSize` as it was.
    if (ReflectionSize >= ReflectSize::full && ReflectionSize <= ReflectSize::Eighth) {
        reSize = 1 << static_cast<int>(ReflectionSize);
    }
    const auto main = Camera::Main();
    // A main camera of 1920 x 1080 with a divisor of 2 gives 960 x 540. The inner limit rules out
    // a division by 0, the outer one a side of 0.
    const Vector2Int size = glm::max((main ? main->PixelSize() : Screen::Size()) / std::max(reSize, 1), 1);
    RenderTexture::ReallocateIfNeeded(reflectRT, {.Size = size}, "ReflectRT");
    ShaderGlobals().SetTexture(GlobalTexture, reflectRT);
    if (reflectCamera) CopyMainCamera();
}

void MirroGround::FindOrCreateCamera() {
    const auto objects = Scene::ActiveObjects();
    // In play mode CleanRendering uses Destroy, so a camera object given up there may still be
    // listed here. It must not be taken over.
    const auto found = std::ranges::find_if(
        objects, [](const auto& object) { return object->Name() == CameraName && !object->IsBeingDestroyed(); });
    if (found == objects.end()) {
        reflectGo = SceneObject::Create(CameraName);
        reflectCamera = reflectGo->AddComponent<Camera>();
        return;
    }
    reflectGo = *found;
    reflectCamera = reflectGo->GetComponent<Camera>();
    if (!reflectCamera) Log::Error(fmt::format("MirroGround needs a camera on \"{}\", or no such object", CameraName));
}

void MirroGround::CopyMainCamera() {
    if (const auto main = Camera::Main()) {
        reflectCamera->CopyFrom(*main);
        reflectCamera->SetAspect(main->Aspect());
    }
    // With a texture it is drawn ahead of the main camera, from the first frame on.
    reflectCamera->TargetTexture = reflectRT;
}

void MirroGround::RegisterRenderEvent() {
    // The flag keeps the handler from being added twice. It also lets OnDestroy run OnDisable
    // again without a second removal.
    if (std::exchange(registered, true)) return;
    RenderPipeline::BeginCameraRendering().Add({this, &MirroGround::OnBeginCameraRendering});
}

void MirroGround::UnregisterRenderEvent() {
    if (!std::exchange(registered, false)) return;
    RenderPipeline::BeginCameraRendering().Remove({this, &MirroGround::OnBeginCameraRendering});
    // The last camera may have been the reflection, which leaves the culling inverted for those
    // after it.
    RenderPipeline::SetInvertCulling(false);
}

void MirroGround::OnBeginCameraRendering(RenderContext&, Camera& cam) {
    if (!reflectCamera || !reflectRT) return;
    const bool isReflection = &cam == reflectCamera.Get();
    // A mirror reverses the winding of triangles, so front faces would be culled without this. It
    // is written for each camera, so that the one after the reflection gets normal culling back.
    RenderPipeline::SetInvertCulling(isReflection);
    if (!isReflection) return;

    // The copy has to come first, since it would overwrite the settings below.
    CopyMainCamera();
    cam.ClearFlags = CameraClearFlags::SolidColor;
    cam.BackgroundColor = Color::Clear();
    cam.CullingMask = LayerMask::Only("Fish3D");
    if (const auto main = Camera::Main())
        cam.SetWorldToCameraMatrix(main->WorldToCameraMatrix() * Trs(T, FromEuler(R), S));
}

ENGINE_REFLECT(ReflectSize) {
    type.EnumeratorsInOrder({"full", "half", "Quater", "Eighth"});
}

ENGINE_REFLECT(MirroGround) {
    type.Base<Component>()
        .Field("reflectGo", &MirroGround::reflectGo)
        .Field("reflectCamera", &MirroGround::reflectCamera)
        .Field("T", &MirroGround::T)
        .Field("R", &MirroGround::R)
        .Field("S", &MirroGround::S)
        .Field("ReflectionSize", &MirroGround::ReflectionSize)
        .Field("reSize", &MirroGround::reSize)
        .Field("reflectRT", &MirroGround::reflectRT);
}
