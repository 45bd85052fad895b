// Turns the three planes of a video into a picture. The shader that includes this may define MESH, and one of
// ALPHA_RIGHT, ALPHA_BOTTOM and CHROMA_KEY. _MainTex is the Y plane; the planes lie top row first, and only the
// share _ValidWidthRatio of each row is picture.
#pragma property sampler2D _UTex white
#pragma property sampler2D _VTex white
#pragma property float _ValidWidthRatio 1
#pragma property vec4 _YuvCoefficients 0.299 0.114 0 0  // The matrix's shares of red and of blue in luma.
#pragma property float _YuvFullRange 0                  // 1 where luma and chroma span all 256 steps.

#ifdef FRAGMENT
// An area is a corner and a size, in pixels of the Y plane, and a point runs from 0 to 1 across it. Filtering is kept
// inside the area, so that neither the padding nor the other half of the picture bleeds in.
float Sample(sampler2D plane, float scale, vec4 area, vec2 point) {
    vec4 texels = area * scale;
    vec2 inside = clamp(point * texels.zw, vec2(0.5), texels.zw - 0.5);
    return texture(plane, (texels.xy + inside) / vec2(textureSize(plane, 0))).r;
}

// The planes as the video's matrix and range define them: luma from 0 to 1, chroma from -0.5 to 0.5.
float Luma(vec4 area, vec2 point) {
    float steps = Sample(_MainTex, 1.0, area, point) * 255.0;
    return _YuvFullRange > 0.5 ? steps / 255.0 : (steps - 16.0) / 219.0;
}

vec2 Chroma(vec4 area, vec2 point) {
    vec2 steps = vec2(Sample(_UTex, 0.5, area, point), Sample(_VTex, 0.5, area, point)) * 255.0 - 128.0;
    return steps / (_YuvFullRange > 0.5 ? 255.0 : 224.0);
}

// Luma for a colour, and the factors from chroma to blue and red.
vec3 LumaWeights() {
    return vec3(_YuvCoefficients.x, 1.0 - _YuvCoefficients.x - _YuvCoefficients.y, _YuvCoefficients.y);
}

vec2 ChromaScale() {
    return 2.0 * (1.0 - _YuvCoefficients.yx);
}

vec3 Rgb(vec4 area, vec2 point) {
    vec3 weights = LumaWeights();
    vec2 scale = ChromaScale();
    vec2 c = Chroma(area, point) * scale;
    float y = Luma(area, point);
    return clamp(vec3(y + c.y, y - (weights.z * c.x + weights.x * c.y) / weights.y, y + c.x), 0.0, 1.0);
}

#ifdef CHROMA_KEY
// Brightness is left out of the comparison, so that shadows on the key colour go with it.
float KeyMask(vec4 area, vec2 point) {
    float keyLuma = dot(_KeyColor.rgb, LumaWeights());
    vec2 key = (_KeyColor.br - keyLuma) / ChromaScale();
    return smoothstep(_ColorCutoff, _ColorCutoff + 0.5 * _ColorFeathering + 0.001, distance(Chroma(area, point), key));
}

float KeyAlpha(vec4 area, vec2 point) {
    vec3 reach = vec3(1.5 / area.zw, 0.0);
    float around = (KeyMask(area, point + reach.xz) + KeyMask(area, point - reach.xz) +
                    KeyMask(area, point + reach.zy) + KeyMask(area, point - reach.zy)) / 4.0;
    // Feathering only ever eats into what is kept; outwards it would bring back a rim of the key colour.
    float mask = KeyMask(area, point);
    mask = mix(mask, min(mask, 2.0 * around - 1.0), _MaskFeathering);
    return (mask - 0.5) * (1.0 + 2.0 * _Sharpening) + 0.5;
}
#endif

// From 0 to 1 across what is shown, from its top left.
vec2 PicturePoint() {
#if defined(MESH)
    return vec2(uv.x, mix(uv.y, 1.0 - uv.y, _ReverseY));
#elif defined(ALPHA_RIGHT)
    return vec2(uv.x, 1.0 - uv.y);
#else
    return vec2(uv.x / _ValidWidthRatio, 1.0 - uv.y);  // The raw image has cropped the padding already.
#endif
}

void main() {
    vec2 point = PicturePoint();
    vec4 area = vec4(0.0, 0.0, vec2(textureSize(_MainTex, 0)) * vec2(_ValidWidthRatio, 1.0));
#if defined(ALPHA_RIGHT)
    area.z /= 2.0;
    float alpha = Luma(vec4(area.z, 0.0, area.zw), point);
#elif defined(ALPHA_BOTTOM)
    area.w /= 2.0;
    float alpha = Luma(vec4(0.0, area.w, area.zw), point);
#elif defined(CHROMA_KEY)
    float alpha = KeyAlpha(area, point);
#else
    float alpha = 1.0;
#endif
    fragColor = vec4(Rgb(area, point), clamp(alpha, 0.0, 1.0)) * tint;
}
#endif
