/*
 * Keeps the size, format and pixels of textures, and converts pixels from and to PNG. Size and
 * format change only through `Reshape`, which enforces the limits. A `Texture2D` is read through
 * `Pixels`, which shows either its own bytes or those of a lender, and `EditPixels` ends a loan by
 * copying the lent bytes. Rows run from the bottom up in memory but from the top down in a PNG, so
 * both conversions give libpng a negative stride. A `RenderTexture` has no pixels here, but may
 * own a second one as its depth buffer.
 */
#include "engine/gfx/Texture.h"

#include <png.h>

#include "engine/base/CHandle.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/AssetSource.h"

namespace Engine {

namespace {

// Meant for the two formats that the constructor of `Texture2D` admits.
int BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::R8 ? 1 : 4;
}

std::shared_ptr<Texture2D> OnePixel(uint8_t everyChannel) {
    auto texture = std::make_shared<Texture2D>(Vector2Int(1, 1));
    std::ranges::fill(texture->EditPixels(), everyChannel);
    return texture;
}

/// Deflate makes at most 1032 bytes of 1, and a pixel takes at least one bit.
constexpr uint64_t MaxPixelsPerByte = 1032 * 8;

// PNG stores the highest byte first: 0, 0, 1, 2 reads as 258. The casts come before the shifts, as
// a byte of 128 or more would overflow a signed int when shifted by 24.
uint32_t ReadBigEndian(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

/// Walks the chunks, since libpng allocates as much as a chunk claims before it finds the file short.
void RequireWholeChunks(ByteView png, std::string_view origin) {
    constexpr size_t SignatureBytes = 8, FrameBytes = 12;  // Length, type and checksum around the data.
    for (size_t at = SignatureBytes; at < png.size();) {
        if (png.size() - at < 8) break;  // libpng reads no length that it does not have.
        const uint32_t length = ReadBigEndian(&png[at]);
        // Added in 64 bits, because a length near the 32-bit limit would wrap around and pass. A
        // chunk that claims 100 bytes with 50 left fails, as 112 > 50.
        if (uint64_t{length} + FrameBytes > png.size() - at) {
            throw FormatError(fmt::format("{}: not a sound PNG file: a chunk of {} bytes at byte {} runs past its end",
                                          origin, length, at));
        }
        if (AsText(png.subspan(at + 4, 4)) == "IEND") break;
        // The check above keeps `at` from passing the end, so `png.size() - at` cannot wrap.
        at += FrameBytes + length;
    }
}

/// A negative stride makes libpng begin with the bottom row.
png_int_32 BottomUpStride(const png_image& image) {
    // An RGBA picture 3 pixels wide gives -12.
    return -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
}

const AssetImporter PngImporter(typeid(Texture2D),
                                [](AssetFile file) { return Texture2D::FromPng(file.Content, file.Origin); });

}  // namespace

void Texture::Reshape(Vector2Int size, TextureFormat format) {
    // Checked before anything is stored, so a refused size leaves the texture as it was.
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > MaxSide) {
        throw ArgumentError(
            fmt::format("A texture cannot be {} x {} pixels: each side must be from 1 to {}", size.x, size.y, MaxSide));
    }
    _size = size;
    _format = format;
    MarkChanged();
}

Texture2D::Texture2D(Vector2Int size, TextureFormat format) : Texture(size, format) {
    if (format != TextureFormat::Rgba8 && format != TextureFormat::R8) {
        throw ArgumentError("Only render textures can hold floats or depth");
    }
    // At most 8192 x 8192 x 4 = 268435456 bytes. This length stays fixed and is the measure for
    // `FirstPixelsOf`.
    _pixels.resize(static_cast<size_t>(size.x) * size.y * BytesPerPixel(format));
}

std::shared_ptr<Texture2D> Texture2D::FromPng(ByteView png, std::string_view origin) {
    // The fields not named start as zeros, which libpng requires.
    png_image image{.version = PNG_IMAGE_VERSION};
    // Frees what libpng holds on every way out, exceptions included.
    const CHandle<png_image, png_image_free> reading(&image);
    const auto damaged = [&] {
        return FormatError(fmt::format("{}: not a sound PNG file: {}", origin, image.message));
    };

    RequireWholeChunks(png, origin);
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) throw damaged();
    // The dimensions come from the header. Both limits are tested before memory for the pixels is
    // taken.
    if (std::max(image.width, image.height) > MaxSide) {
        throw FormatError(fmt::format("{}: a picture of {} x {} pixels is too large; a side may have {}", origin,
                                      image.width, image.height, MaxSide));
    }
    // A file of 100 bytes can hold at most 825600 pixels, so one that claims 1000 x 1000 is
    // refused.
    if (uint64_t{image.width} * image.height > MaxPixelsPerByte * png.size()) {
        throw FormatError(fmt::format("{}: not a sound PNG file: {} bytes cannot hold {} x {} pixels", origin,
                                      png.size(), image.width, image.height));
    }
    // Makes libpng convert grey, palette and 16-bit pictures too, so that each pixel fills the
    // four bytes that the texture has for it.
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture2D>(Vector2Int(image.width, image.height));
    if (!png_image_finish_read(&image, nullptr, texture->_pixels.data(), BottomUpStride(image), nullptr)) {
        throw damaged();
    }
    return texture;
}

Bytes Texture2D::ToPng() const {
    png_image image{.version = PNG_IMAGE_VERSION};
    image.width = Width();
    image.height = Height();
    image.format = Format() == TextureFormat::R8 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;

    // An upper bound, so one write is enough. The call then sets `size` to the bytes used, and the
    // buffer is cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, Pixels().data(), BottomUpStride(image), nullptr)) {
        throw IoError(fmt::format("The picture cannot be written as PNG: {}", image.message));
    }
    png.resize(size);
    return png;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    // One instance serves all callers, so an edit by one shows for the others.
    static const auto& white = *new auto(OnePixel(255));
    return white;
}

const std::shared_ptr<Texture2D>& Texture2D::Clear() {
    static const auto& clear = *new auto(OnePixel(0));
    return clear;
}

std::span<uint8_t> Texture2D::EditPixels() {
    // The move empties `_lender`, so `Pixels` shows `_pixels` from here on, while the local keeps
    // the lent bytes alive until they are copied.
    if (const auto lender = std::move(_lender)) std::ranges::copy(_borrowed, _pixels.begin());
    // Runs before the caller writes, so a span kept for later edits does not announce them.
    MarkChanged();
    return _pixels;
}

void Texture2D::LoadRawData(ByteView pixels) {
    std::ranges::copy(FirstPixelsOf(pixels), EditPixels().begin());
}

void Texture2D::BorrowRawData(ByteView pixels, std::shared_ptr<const void> lender) {
    // Comes first, so that too few bytes throw before the loan changes. With a null lender
    // `Pixels` keeps showing `_pixels`.
    _borrowed = FirstPixelsOf(pixels);
    _lender = std::move(lender);
    MarkChanged();
}

ByteView Texture2D::FirstPixelsOf(ByteView data) const {
    if (data.size() < _pixels.size()) {
        throw ArgumentError(fmt::format("The texture needs {} bytes, not {}", _pixels.size(), data.size()));
    }
    return data.first(_pixels.size());
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!Readable) throw InvalidOperationError(fmt::format("The texture \"{}\" is not readable.", Name()));
    // In a texture 4 wide, (1, 2) is pixel 2 * 4 + 1 = 9, which in `Rgba8` begins at byte 36.
    const size_t index = std::clamp(y, 0, Height() - 1) * static_cast<size_t>(Width()) + std::clamp(x, 0, Width() - 1);
    const uint8_t* pixel = &Pixels()[index * BytesPerPixel(Format())];
    const bool single = Format() == TextureFormat::R8;
    return (single ? Color32(pixel[0], 0, 0) : Color32(pixel[0], pixel[1], pixel[2], pixel[3])).ToColor();
}

Color Texture2D::GetPixelBilinear(Vector2 uv) const {
    // Pixel centres lie at halves, hence the 0.5. In a texture 4 wide, u = 0.5 gives 1.5, an even
    // mix of pixels 1 and 2; u = 0 gives -0.5, where `GetPixel` clamps pixel -1 to 0. Edges clamp
    // whatever `Wrap` is.
    const Vector2 point = Vector2(Clamp01(uv.x), Clamp01(uv.y)) * Vector2(Size()) - 0.5f;
    const Vector2Int corner = glm::floor(point);
    const Vector2 share = glm::fract(point);
    const auto row = [&](int y) { return Lerp(GetPixel(corner.x, y), GetPixel(corner.x + 1, y), share.x); };
    return Lerp(row(corner.y), row(corner.y + 1), share.y);
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor, std::string name)
    : Texture(descriptor.Size, descriptor.Format) {
    // The base already has size and format; this adds the depth buffer.
    SetDescriptor(descriptor);
    SetName(std::move(name));
}

void RenderTexture::ReallocateIfNeeded(std::shared_ptr<RenderTexture>& texture,
                                       const RenderTextureDescriptor& descriptor, std::string_view name) {
    // The name is not compared, so a texture that fits keeps its old one.
    if (texture && texture->Descriptor() == descriptor) return;
    texture = std::make_shared<RenderTexture>(descriptor, std::string(name));
}

void RenderTexture::SetDescriptor(const RenderTextureDescriptor& descriptor) {
    Reshape(descriptor.Size, descriptor.Format);
    // `HasDepth` stays false here, so the depth texture makes none of its own and the recursion
    // ends.
    const RenderTextureDescriptor depth{descriptor.Size, TextureFormat::Depth};
    _depth = descriptor.HasDepth ? std::make_shared<RenderTexture>(depth) : nullptr;
}

void RenderTexture::Release() {
    Copy() = nullptr;
    // Keeps size and format, but replaces the depth texture by a new one as well.
    SetDescriptor(Descriptor());
}

void ReadData(const DataNode& node, std::shared_ptr<Texture>& texture) {
    if (node.Raw().is_string() && !node.As<std::string>().ends_with(".json")) {
        texture = node.As<std::shared_ptr<Texture2D>>();
    } else {
        texture = node.As<std::shared_ptr<RenderTexture>>();
    }
}

ENGINE_REFLECT(TextureFormat) {
    // Names go by position, so they must follow the order of the enum.
    type.EnumeratorsInOrder({"Rgba8", "R8", "RgbaHalf", "RFloat", "Depth"});
}

ENGINE_REFLECT(RenderTextureDescriptor) {
    type.Field("size", &RenderTextureDescriptor::Size)
        .Field("format", &RenderTextureDescriptor::Format)
        .Field("hasDepth", &RenderTextureDescriptor::HasDepth);
}

ENGINE_REFLECT(RenderTexture) {
    // Loading goes through the setter, so a descriptor from a file gets the size check and its
    // depth buffer.
    type.Base<Asset>().Property("descriptor", &RenderTexture::Descriptor, &RenderTexture::SetDescriptor);
}

}  // namespace Engine
