/*
 * Puts a video's material into a slot of the mesh renderer and takes it out again. The base class
 * calls in when it has made textures or the alpha type changes, and UpdateMeshMaterial then builds
 * a new material. Until there are textures, the setters only store their values.
 */
#include "shell/video/decoder/DrovixVideo3DRenderer.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

void DrovixVideo3DRenderer::SetReverseY(bool reverseY) {
    _reverseY = reverseY;
    if (_material) _material->SetFloat("_ReverseY", reverseY ? 1 : 0);
}

void DrovixVideo3DRenderer::SetMaterialIndex(int index) {
    _materialIndex = index;
    OnUpdateMaterial();
}

void DrovixVideo3DRenderer::OnDestroy() {
    // Playback stops first, so that no further frame can ask for a material after the release.
    DrovixVideoDecoderBase::OnDestroy();
    ReleaseMaterial();
}

void DrovixVideo3DRenderer::SetRendererEnabled(bool enabled) {
    if (const auto renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(enabled);
}

void DrovixVideo3DRenderer::UpdateMeshMaterial() {
    constexpr ShaderNames shaders = {"DrovixVideo/YUV420P_3D", "DrovixVideo/YUV420P_3D_Alpha_Right",
                                     "DrovixVideo/YUV420P_3D_Alpha_Bottom", "DrovixVideo/YUV420P_3D_ChromaKey"};
    const auto renderer = GetComponent<MeshRenderer>();
    if (!renderer || !HasTextures()) return;

    // Must come before _material is overwritten, as the old material is found by its pointer.
    // After a change of index from 0 to 2 it still sits in slot 0, which becomes null.
    ReleaseMaterial();
    _material = NewMaterial(shaders);
    _material->SetTexture("_MainTex", _textures[0]);
    SetReverseY(_reverseY);

    MaterialList materials = renderer->SharedMaterials();
    // With two slots, index 1 passes, while 2 and -1 take the other branch.
    if (_materialIndex >= 0 && _materialIndex < std::ssize(materials)) {
        materials[_materialIndex] = _material;
        renderer->SetSharedMaterials(std::move(materials));
    } else {
        renderer->SetSharedMaterial(_material);
    }
}

void DrovixVideo3DRenderer::ReleaseMaterial() {
    // Emptying the member makes a second call do nothing.
    const auto material = std::move(_material);
    if (const auto renderer = GetComponent<MeshRenderer>(); renderer && material) {
        MaterialList materials = renderer->SharedMaterials();
        std::ranges::replace(materials, material, nullptr);
        renderer->SetSharedMaterials(std::move(materials));
    }
}

ENGINE_REFLECT(DrovixVideo3DRenderer) {
    type.Base<DrovixVideoDecoderBase>()
        .PrivateField("_reverseY", &DrovixVideo3DRenderer::_reverseY)
        .PrivateField("_materialIndex", &DrovixVideo3DRenderer::_materialIndex);
}
