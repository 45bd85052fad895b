/*
 * Draws small scenes and compares single pixels of the picture, from depth and blending to
 * sprites, render textures, camera stacks, skinning, particles and shaders. With the orthographic
 * camera the picture is 128 pixels wide with the world's origin at pixel (64, 64), and one unit is
 * 32 pixels, so x = 1 lies at pixel 96. The camera looks along positive z, so a smaller z is
 * nearer. The last tests feed damaged PNG files to Texture2D and need no scene.
 */
#include <gmock/gmock.h>
#include <zlib.h>

#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/pipeline/RenderPipeline.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/PeakMemory.h"
#include "support/Pixels.h"
#include "support/Scenes.h"
#include "support/Stage.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

/// Red at the bottom left, green at the bottom right, blue and white above.
std::shared_ptr<Texture2D> FourColours() {
    auto texture = std::make_shared<Texture2D>(Vector2Int(2, 2));
    texture->LoadRawData(Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // Without point filtering, samples between two texels would blend their colours.
    texture->Filter = FilterMode::Point;
    return texture;
}

}  // namespace

TEST(Drawing, HidesByDepthAndBlendsFromBackToFront) {
    AddCamera();
    // The nearest quad is made first, so it survives only if depth hides what is drawn after it,
    // the transparent blue one included.
    AddQuad({-1, 0, 1}, Green);
    AddQuad({-1, 0, 2}, Red);
    AddQuad({-1, 0, 3}, Blue, "Transparent");

    // Half red over full blue gives (0.5, 0, 0.5). The near quad is made first, so the order of
    // creation would give another colour.
    AddQuad({1, 0, 1}, Red.WithAlpha(0.5f), "Transparent");
    const auto far = AddQuad({1, 0, 2}, Blue, "Transparent");

    auto picture = DrawFrame();
    EXPECT_THAT(picture->GetPixel(32, 64), IsNear(Green));
    EXPECT_THAT(picture->GetPixel(96, 64), IsNear(Color(0.5f, 0, 0.5f)));

    // A higher order is drawn later whatever the distance, so opaque blue covers the red in front
    // of it. This also needs the red quad to leave no depth behind.
    far->SortingOrder = 1;
    EXPECT_THAT(DrawFrame()->GetPixel(96, 64), IsNear(Blue));
}

TEST(Drawing, ShowsFrontsOnlyAlsoWhenMirroredOrInPerspective) {
    const auto camera = AddCamera();
    camera->Orthographic = false;
    const auto turned = AddQuad({-2, 0, 0}, Red), mirrored = AddQuad({2, 2, 0}, Green);
    turned->GetTransform().SetEulerAngles({0, 180, 0});
    // A negative scale reverses the winding of the triangles, which must not turn the front into a
    // back.
    mirrored->GetTransform().SetLocalScale({-1, 1, 1});

    // At a distance of 10, a field of view of 60 degrees spans 11.55 units.
    const auto picture = DrawFrame();
    // The scale is 128 / 11.55, about 11.08 pixels per unit, so x = -2 falls at pixel 41.8 and x =
    // 2 at 86.2. The turned quad shows its back, hence the black background.
    EXPECT_THAT(picture->GetPixel(42, 64), IsNear(Color::Black()));
    EXPECT_THAT(picture->GetPixel(86, 86), IsNear(Green));
    // The third number is the distance from the camera, which the way back needs to find the same
    // point.
    EXPECT_THAT(camera->WorldToScreenPoint({2, 2, 0}), IsNear(Vector3(86.17f, 86.17f, 10), 0.01f));
    EXPECT_THAT(camera->ScreenToWorldPoint({86.17f, 86.17f, 10}), IsNear(Vector3(2, 2, 0), 0.01f));
}

TEST(Drawing, KeepsABlockOrAnOwnMaterialToOneUserOfASharedMaterial) {
    AddCamera();
    const auto plain = AddQuad({-1.2f, 0, 0}, Red), blocked = AddQuad({}, Red), owning = AddQuad({1.2f, 0, 0}, Red);
    blocked->SetSharedMaterial(plain->SharedMaterial());
    owning->SetSharedMaterial(plain->SharedMaterial());
    // Both blocks set the same colour, and the one for material slot 0 wins over the one for the
    // whole renderer.
    blocked->PropertyBlock().SetColor("_Color", Blue);
    blocked->PropertyBlock(0).SetColor("_Color", Green);
    // GetMaterial gives this renderer a copy of its own, so the blue does not reach the other two
    // quads. Asking again must return that copy and not make another.
    owning->GetMaterial()->SetColor("_Color", Blue);
    EXPECT_EQ(owning->GetMaterial(), owning->Materials().front());

    const auto picture = DrawFrame();
    EXPECT_THAT(picture->GetPixel(25, 64), IsNear(Red));
    EXPECT_THAT(picture->GetPixel(64, 64), IsNear(Green));
    EXPECT_THAT(picture->GetPixel(102, 64), IsNear(Blue));
}

TEST(Drawing, ShowsASpriteUprightAroundItsPivotAndFlipped) {
    AddCamera();
    const auto sprite = Spawn<SpriteRenderer>();
    sprite->Picture = std::make_shared<Sprite>(Texture2D::FromPng(FourColours()->ToPng()));
    // A PNG does not carry the filter, so the texture read back needs it set again.
    sprite->Picture->GetTexture()->Filter = FilterMode::Point;
    sprite->Picture->PixelsPerUnit = 1;
    // At one texel per unit the sprite is 2 x 2 units, and with its pivot in the lower left corner
    // it covers pixels 64 to 128 both ways. Each texel is 32 pixels wide, so red has its middle at
    // (80, 80) and blue at (80, 112).
    sprite->Picture->Pivot = {0, 0};

    auto picture = DrawFrame();
    EXPECT_THAT(picture->GetPixel(80, 80), IsNear(Red));
    EXPECT_THAT(picture->GetPixel(80, 112), IsNear(Blue));

    // The flip is around the pivot, so the sprite now covers x from 0 to 64 with green on the
    // outside, at 16. Half of it over black gives (0, 0.5, 0).
    sprite->FlipX = true;
    sprite->Tint.a = 0.5f;
    EXPECT_THAT(DrawFrame()->GetPixel(16, 80), IsNear(Color(0, 0.5f, 0)));
}

TEST(Drawing, FillsARenderTextureBeforeTheScreenShowsIt) {
    AddCamera()->CullingMask = LayerMask::Only("UI");
    const auto monitor = AddQuad({}, Color::White());
    monitor->Owner().SetLayer(Layers::IndexOf("UI"));
    monitor->GetTransform().SetLocalScale({4, 4, 1});
    AddQuad({1, 1, 0}, Color(1, 0.5f, 0));
    // This camera is made after the one that shows its texture, so drawing in order of creation
    // would show the monitor before it was filled.
    const auto filming = AddCamera();
    filming->CullingMask = LayerMask::Only("Default");

    for (const auto format : {TextureFormat::Rgba8, TextureFormat::RgbaHalf, TextureFormat::R8}) {
        filming->TargetTexture = std::make_shared<RenderTexture>(RenderTextureDescriptor{{32, 32}, format});
        monitor->SharedMaterial()->SetTexture("_MainTex", filming->TargetTexture);
        // R8 stores red alone, so the green of 0.5 reads back as 0.
        const Color expected(1, format == TextureFormat::R8 ? 0 : 0.5f, 0);

        const auto picture = DrawFrame();
        EXPECT_THAT(picture->GetPixel(96, 96), IsNear(expected));
        // The orange quad is at the upper right, so the lower right must stay black; a picture
        // turned upside down would fail here.
        EXPECT_THAT(picture->GetPixel(96, 32), IsNear(Color::Black()));
        // The target is 32 pixels wide, 8 per unit, so the quad at (1, 1) has its middle at (24,
        // 24).
        EXPECT_THAT(ReadPixels(*filming->TargetTexture)->GetPixel(24, 24), IsNear(expected));
    }
}

TEST(Drawing, PutsAnOverlayCameraOverItsBaseAndNowhereElse) {
    const auto base = AddCamera(), overlay = AddCamera();
    base->CullingMask = LayerMask::Only("Default");
    overlay->CullingMask = LayerMask::Only("UI");
    overlay->RenderType = CameraRenderType::Overlay;
    AddQuad({}, Red)->GetTransform().SetLocalScale({4, 4, 1});
    AddQuad({0, 0, 5}, Green)->Owner().SetLayer(Layers::IndexOf("UI"));
    // An overlay camera that is in no stack draws nothing.
    EXPECT_THAT(DrawFrame()->GetPixel(64, 64), IsNear(Red));

    base->Stack = {overlay};
    const auto picture = DrawFrame();
    // The green quad is farther away than the red one, so it shows only if the base's depth does
    // not count for the overlay. At (10, 10) the overlay has nothing, and the base's colour must
    // remain.
    EXPECT_THAT(picture->GetPixel(64, 64), IsNear(Green));
    EXPECT_THAT(picture->GetPixel(10, 10), IsNear(Red));
}

TEST(SkinnedMeshRenderer, MovesVerticesWithTheirBonesAndBakesThePose) {
    AddCamera();
    // The bone rests at x = 1 but stands at x = 2, so it moves its vertices by 1. The first vertex
    // has no weights given and stays with bone 0, the second is shared by halves and goes from 0
    // to 0.5, and the third follows the bone from 1 to 2.
    const auto skin = Instantiate(R"({"position": [-1, 0, 0], "children": [{"name": "bone", "position": [2, 0, 0]}],
        "components": [{"type": "SkinnedMeshRenderer", "bones": [".", "./bone"], "material": {}, "mesh": {
            "vertices": [[0, -1, 0], [0, 1, 0], [1, 0, 0]], "subMeshes": [[0, 1, 2]], "bonesAtRest": [[0, 0, 0], [1, 0, 0]],
            "boneWeights": [{}, {"bones": [0, 1, 0, 0], "weights": [0.5, 0.5, 0, 0]}, {"bones": [1, 0, 0, 0]}]}}]})")
                          ->GetComponent<SkinnedMeshRenderer>();
    // Pixel 85 is x = 0.66 in the world, or 1.66 from the renderer at -1. The triangle at rest
    // ends at 1, so only the moved one reaches it.
    EXPECT_THAT(DrawFrame()->GetPixel(85, 64), IsNear(Color::White()));

    Mesh snapshot;
    skin->BakeMesh(snapshot);
    // The baked vertices are in the renderer's own space: its position of -1 is not in them.
    EXPECT_THAT(snapshot.Vertices(), ElementsAre(Vector3(0, -1, 0), Vector3(0.5f, 1, 0), Vector3(2, 0, 0)));
}

TEST(ParticleSystem, SendsOutParticlesThatAreSeenUntilTheyDie) {
    AddCamera();
    Instantiate(R"({"components": [{"type": "ParticleSystemRenderer", "material": {}},
        {"type": "ParticleSystem", "rate": 30, "lifetime": 1, "radius": 0, "size": 0.2}]})");
    StepFrames(90);

    const auto picture = DrawFrame();
    // The particles leave from one point and overlap into an unbroken column above the centre.
    // Their life ends before they reach row 102, about 1.2 units up.
    EXPECT_EQ(CountPixelsUnlike(*picture, Color::White(), {63, 64, 2, 30}), 0);
    EXPECT_EQ(CountPixelsUnlike(*picture, Color::Black(), {0, 102, 128, 26}), 0);
}

TEST(Shader, FollowsKeywordsPassesAndGlobals) {
    AddCamera();
    const auto material = AddQuad({}, Red)->SharedMaterial();
    // Without BRIGHT the first pass writes black and the second adds the global's 0.5 of green.
    // With BRIGHT on and the second pass off, only the tint is left. The material stays the same
    // object, so both changes must be seen by the next frame.
    material->SetShader(std::make_shared<Shader>(R"(
#pragma keywords BRIGHT
#pragma pass First
#pragma pass Second blend=One,One
#include "Textured.glsl"
uniform float _Levels[2];
#ifdef FRAGMENT
void main() {
#if defined(PASS_Second)
    fragColor = vec4(0, _Levels[1], 0, 1);
#elif defined(BRIGHT)
    fragColor = tint;
#else
    fragColor = vec4(0);
#endif
}
#endif)",
                                                 "test"));

    ShaderGlobals().SetFloatArray("_Levels", {0, 0.5f});
    EXPECT_THAT(DrawFrame()->GetPixel(64, 64), IsNear(Color(0, 0.5f, 0)));
    material->SetKeyword("BRIGHT", true);
    material->SetPassEnabled("Second", false);
    EXPECT_THAT(DrawFrame()->GetPixel(64, 64), IsNear(Red));
}

TEST(Drawing, LeavesOutAFaultyShaderOrMeshAndSaysSoOnce) {
    const LogCapture log;
    AddCamera();
    const auto broken = std::make_shared<Shader>("\nvoid main() { nonsense; }", "test");
    broken->SetName("Broken");
    AddQuad({}, Red)->SharedMaterial()->SetShader(broken);

    const auto torn = AddQuad({}, Red);
    torn->SharedMesh = std::make_shared<Mesh>();
    torn->SharedMesh->SetPrimitive(Primitive::Quad);
    // A quad has no vertex 400, so the whole mesh must be left out of the drawing.
    torn->SharedMesh->SetTriangles({0, 2, 400});
    AddQuad({0, 0, 1}, Green);

    // Two frames are drawn but only two errors are expected, one for the shader and one for the
    // mesh, so the second frame must add none.
    DrawFrame();
    EXPECT_THAT(DrawFrame()->GetPixel(64, 64), IsNear(Green));
    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("\"Broken\""), HasSubstr("0:2"), HasSubstr("nonsense")),
                                          HasSubstr("index")));
    EXPECT_THAT([] { Shader("\n#pragma pass Main blend=Up,Down", "bad.shader"); },
                ThrowsMessage<FormatError>(HasSubstr("bad.shader, line 2")));
}

TEST(Texture2D, RefusesDamagedAndAbsurdPictures) {
    const Bytes sound = FourColours()->ToPng();
    // The header of a picture of 100,000 x 100,000 pixels, with its checksum.
    Bytes huge = sound;
    const Bytes header = {0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 6, 0, 0, 0, 0xA8, 0x52, 0x0B, 0xC8};
    // The signature takes 8 bytes, the first chunk's length and type 8 more, so its 13 bytes of
    // data and 4 of checksum start at 16. The checksum has to fit, or the picture could be refused
    // for that and not for its size.
    std::ranges::copy(header, huge.begin() + 16);

    EXPECT_THAT([&] { Texture2D::FromPng(huge); }, ThrowsMessage<FormatError>(HasSubstr("too large")));
    // An empty file, one cut within the header, and one cut before the end: the closing chunk is
    // 12 bytes, so 25 also take 13 from the chunk before it.
    for (const size_t length : {size_t{0}, size_t{20}, sound.size() - 25}) {
        EXPECT_THROW(Texture2D::FromPng(std::span(sound).first(length)), FormatError) << length;
    }
}

TEST(Texture2D, RefusesInBoundedMemoryWhatClaimsMoreThanItHolds) {
    // Builds a PNG chunk: length, type, data and checksum, with numbers written from the highest
    // byte down. A claimed length replaces the true one, so a chunk can promise data it lacks. The
    // checksum covers type and data but not the length, which is why it skips 4 bytes.
    const auto chunk = [](std::string_view type, Bytes data, std::optional<uint32_t> claimed = {}) {
        Bytes bytes;
        for (const uint32_t length = claimed.value_or(data.size()); const int shift : {24, 16, 8, 0}) {
            bytes.push_back(static_cast<uint8_t>(length >> shift));
        }
        bytes.insert(bytes.end(), type.begin(), type.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        const uLong crc = crc32(0, bytes.data() + 4, bytes.size() - 4);
        for (const int shift : {24, 16, 8, 0}) {
            bytes.push_back(static_cast<uint8_t>(crc >> shift));
        }
        return bytes;
    };
    const auto png = [](std::vector<Bytes> chunks) {
        Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        for (const Bytes& chunk : chunks) {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        }
        return bytes;
    };
    const Bytes header8x8 = chunk("IHDR", {0, 0, 0, 8, 0, 0, 0, 8, 8, 6, 0, 0, 0});
    // 0x2000 is 8192, and at 4 bytes a pixel such a picture takes 256 MiB, far above the limit
    // checked below.
    const Bytes header8192 = chunk("IHDR", {0, 0, 0x20, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, 0});
    Bytes claimsText = png({header8x8, chunk("tEXt", {}, 0x7FFFFFFF)});
    claimsText.resize(claimsText.size() - 4);  // The 41 bytes: the chunk's length and type, and nothing of it.
    Bytes lacksChecksum = png({header8x8, chunk("tEXt", Bytes(100)), chunk("IEND", {})});
    // The closing chunk's 12 bytes go and then the text's checksum of 4. The text chunk starts at
    // byte 33, after 8 of signature and 25 of header.
    lacksChecksum.resize(lacksChecksum.size() - 16);  // The text's data is whole, but not its checksum.
    // Data that would read as an end, were a chunk's length taken for the whole of it.
    const Bytes looksLikeAnEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};

    const struct {
        Bytes bytes;
        const char* error;
    } cases[] = {
        {claimsText, "a chunk of 2147483647 bytes"},
        {png({header8x8, chunk("zTXt", Bytes(100), 1 << 30), chunk("IEND", {})}), "runs past its end"},
        {lacksChecksum, "a chunk of 100 bytes at byte 33 runs past its end"},
        {png({chunk("tEXt", looksLikeAnEnd), chunk("zTXt", Bytes(100), 1 << 30)}), "at byte 28 runs past its end"},
        {png({header8192, chunk("IDAT", Bytes(64)), chunk("IEND", {})}), "cannot hold 8192 x 8192 pixels"},
    };
    for (const auto& [bytes, error] : cases) {
        // The peak only grows, so it is reset for each case; otherwise an earlier one could hide
        // what this one takes.
        ResetPeakMemory();
        const double before = PeakMegabytes();
        EXPECT_THAT([&] { Texture2D::FromPng(bytes); }, ThrowsMessage<FormatError>(HasSubstr(error)));
        EXPECT_LT(PeakMegabytes() - before, 16) << error;
    }
    EXPECT_EQ(claimsText.size(), 41u);
}
