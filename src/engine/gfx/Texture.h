#pragma once

#include <memory>

#include "engine/gfx/DeviceResource.h"
#include "engine/math/Color.h"

namespace Engine {

class DataNode;

enum class TextureFormat { Rgba8, R8, RgbaHalf, RFloat, Depth };
enum class FilterMode { Bilinear, Point };
enum class WrapMode { Clamp, Repeat };

/// A picture that shaders can sample. Its origin is at the bottom left.
class Texture : public DeviceResource {
public:
    /// The longest side, in pixels. A larger size, or one below 1, is an `ArgumentError`.
    static constexpr int MaxSide = 8192;

    FilterMode Filter = FilterMode::Bilinear;
    WrapMode Wrap = WrapMode::Clamp;

    Vector2Int Size() const { return _size; }
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    TextureFormat Format() const { return _format; }

protected:
    Texture(Vector2Int size, TextureFormat format) { Reshape(size, format); }
    void Reshape(Vector2Int size, TextureFormat format);

private:
    Vector2Int _size;
    TextureFormat _format;
};

/// A texture whose pixels are in memory, the bottom row first. As an asset, a PNG file.
class Texture2D final : public Texture {
public:
    bool Readable = true;  ///< When off it is only for drawing, and asking for a pixel is an `InvalidOperationError`.

    /// All zeros, in `Rgba8` or `R8`.
    explicit Texture2D(Vector2Int size, TextureFormat format = TextureFormat::Rgba8);

    /// A damaged or absurdly large picture is a `FormatError` that names `origin`.
    static std::shared_ptr<Texture2D> FromPng(ByteView png, std::string_view origin = "picture");
    Bytes ToPng() const;

    static const std::shared_ptr<Texture2D>& White();
    /// Black and transparent.
    static const std::shared_ptr<Texture2D>& Clear();

    ByteView Pixels() const { return _lender ? _borrowed : _pixels; }
    /// The pixels, to be changed on the spot.
    std::span<uint8_t> EditPixels();
    /// Replaces all pixels. Fewer bytes than the texture holds are an `ArgumentError`.
    void LoadRawData(ByteView pixels);
    /// The same without a copy: the device uploads straight from `pixels`, which `lender` keeps alive and unchanged.
    void BorrowRawData(ByteView pixels, std::shared_ptr<const void> lender);

    /// A point outside takes the nearest pixel. A single channel reads as red.
    Color GetPixel(int x, int y) const;
    /// At texture coordinates from 0 to 1.
    Color GetPixelBilinear(Vector2 uv) const;

private:
    ByteView FirstPixelsOf(ByteView data) const;

    Bytes _pixels;
    ByteView _borrowed;  ///< Stands in for `_pixels` while there is a lender.
    std::shared_ptr<const void> _lender;
};

struct RenderTextureDescriptor {
    Vector2Int Size{256, 256};
    TextureFormat Format = TextureFormat::Rgba8;
    bool HasDepth = false;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A texture that is drawn into. Its pixels are on the device only, and start as zeros.
class RenderTexture final : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor = {}, std::string name = {});

    /// Makes `texture` a new one unless it already fits the descriptor.
    static void ReallocateIfNeeded(std::shared_ptr<RenderTexture>& texture, const RenderTextureDescriptor& descriptor,
                                   std::string_view name);

    RenderTextureDescriptor Descriptor() const { return {Size(), Format(), _depth != nullptr}; }
    /// Its content is lost.
    void SetDescriptor(const RenderTextureDescriptor& descriptor);

    /// Frees its memory on the device. Should it be used again, it starts as zeros.
    void Release();

    /// Its depth buffer, or null.
    const std::shared_ptr<RenderTexture>& Depth() const { return _depth; }

private:
    std::shared_ptr<RenderTexture> _depth;
};

/// In a file: the path of a picture, or a render texture by the path of its ".json" file or in place.
void ReadData(const DataNode& node, std::shared_ptr<Texture>& texture);

}  // namespace Engine
