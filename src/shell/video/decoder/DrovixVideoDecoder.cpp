/*
 * Draws a video through the raw image on the same object and adjusts the chroma key of its
 * material. Once the base class has made textures, it calls OnInitMaterial for the texture and
 * material and then OnUpdateRenderTargetSize for the layout. The key values are stored nowhere but
 * in the material, which the setters and getters look up afresh on each call.
 */
#include "shell/video/decoder/DrovixVideoDecoder.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

// Each name serves both a setter and its getter, and has to match a property of the chroma key
// shader.
constexpr char KeyColor[] = "_KeyColor";
constexpr char ColorCutoff[] = "_ColorCutoff";
constexpr char ColorFeathering[] = "_ColorFeathering";
constexpr char MaskFeathering[] = "_MaskFeathering";
constexpr char Sharpening[] = "_Sharpening";

}  // namespace

void DrovixVideoDecoder::SetImageEnabled(bool enabled) {
    if (const auto image = GetComponent<RawImage>()) image->SetEnabled(enabled);
}

void DrovixVideoDecoder::OnInitMaterial() {
    // The first plane is drawn as the image's own texture, as NewMaterial supplies only the other
    // two.
    if (const auto image = GetComponent<RawImage>()) image->SetTexture(_textures[0]);
    UpdateImageMaterial();
}

void DrovixVideoDecoder::UpdateImageMaterial() {
    // NewMaterial picks by the number of the alpha type, so the order must stay None, RightSide,
    // BottomSide, ChromaKey.
    constexpr ShaderNames shaders = {"DrovixVideo/YUV420P", "DrovixVideo/YUV420P_Alpha_Right",
                                     "DrovixVideo/YUV420P_Alpha_Bottom", "DrovixVideo/YUV420P_ChromaKey"};
    if (const auto image = GetComponent<RawImage>()) image->SetMaterial(NewMaterial(shaders));
}

void DrovixVideoDecoder::UpdateImageSize() {
    const auto image = GetComponent<RawImage>();
    if (!image) return;

    const bool isSideBySide = AlphaType() == PlayAlphaType::RightSide;
    // The size is that of the textures: the decoder's frame may be another thread's just now.
    if (!disableAutoSize && VideoFrame() && HasTextures()) {
        // The mask takes up half of the frame, so a 1920 by 1080 frame is shown at 960 by 1080
        // with the mask on the right, and at 1920 by 540 with it below.
        const Vector2 share(isSideBySide ? 0.5f : 1, AlphaType() == PlayAlphaType::BottomSide ? 0.5f : 1);
        image->SetNativeSize();  // Also brings stretched anchors together.
        image->GetRectTransform().SetSizeDelta(Vector2(VideoValidWidth(), VideoHeight()) * share);
    }
    // Rows may be padded: a picture 1080 wide in a texture 1088 wide is cut at about 0.993, which
    // keeps the padding out of sight. This is set even when automatic sizing is off.
    image->SetUvRect({0, 0, isSideBySide ? 1 : ValidWidthRatio(), 1});
}

// DisplayFrame writes changed colour coefficients into the material returned here, and skips that
// on null.
std::shared_ptr<Material> DrovixVideoDecoder::ShownMaterial() const {
    const auto image = GetComponent<RawImage>();
    // The image's material until the first frame is not this decoder's.
    return image && image->GetMaterial()->HasProperty("_YuvFullRange") ? image->GetMaterial() : nullptr;
}

std::shared_ptr<Material> DrovixVideoDecoder::ChromaKeyMaterial() const {
    const auto image = GetComponent<RawImage>();
    if (!image || AlphaType() != PlayAlphaType::ChromaKey) return nullptr;
    // The alpha type can be ChromaKey before the first frame has brought its material, so the
    // property is checked as well.
    return image->GetMaterial()->HasProperty(KeyColor) ? image->GetMaterial() : nullptr;
}

void DrovixVideoDecoder::SetKeyFactor(const char* property, float value) {
    if (const auto material = ChromaKeyMaterial()) material->SetFloat(property, Clamp01(value));
}

float DrovixVideoDecoder::GetKeyFactor(const char* property, float fallback) const {
    const auto material = ChromaKeyMaterial();
    return material ? material->GetFloat(property) : fallback;
}

void DrovixVideoDecoder::SetChromaKeyColor(Color color) {
    if (const auto material = ChromaKeyMaterial()) material->SetColor(KeyColor, color);
}

Color DrovixVideoDecoder::GetChromaKeyColor() const {
    const auto material = ChromaKeyMaterial();
    // This opaque green and the fallbacks of the four factors below repeat the shader's defaults,
    // so a change to those has to be made here too.
    return material ? material->GetColor(KeyColor) : Color(0, 1, 0, 1);
}

void DrovixVideoDecoder::SetChromaKeyCutoff(float value) {
    SetKeyFactor(ColorCutoff, value);
}

float DrovixVideoDecoder::GetChromaKeyCutoff() const {
    return GetKeyFactor(ColorCutoff, 0.2f);
}

void DrovixVideoDecoder::SetChromaKeyColorFeathering(float value) {
    SetKeyFactor(ColorFeathering, value);
}

float DrovixVideoDecoder::GetChromaKeyColorFeathering() const {
    return GetKeyFactor(ColorFeathering, 0.33f);
}

void DrovixVideoDecoder::SetChromaKeyMaskFeathering(float value) {
    SetKeyFactor(MaskFeathering, value);
}

float DrovixVideoDecoder::GetChromaKeyMaskFeathering() const {
    return GetKeyFactor(MaskFeathering, 1);
}

void DrovixVideoDecoder::SetChromaKeySharpening(float value) {
    SetKeyFactor(Sharpening, value);
}

float DrovixVideoDecoder::GetChromaKeySharpening() const {
    return GetKeyFactor(Sharpening, 0.5f);
}

void DrovixVideoDecoder::SetChromaKeyParams(Color keyColor, float cutoff, float colorFeathering, float maskFeathering,
                                            float sharpening) {
    // Without a chroma key material all five values are dropped, not kept for later.
    SetChromaKeyColor(keyColor);
    SetChromaKeyCutoff(cutoff);
    SetChromaKeyColorFeathering(colorFeathering);
    SetChromaKeyMaskFeathering(maskFeathering);
    SetChromaKeySharpening(sharpening);
}

ENGINE_REFLECT(DrovixVideoDecoder) {
    type.Base<DrovixVideoDecoderBase>();
}
