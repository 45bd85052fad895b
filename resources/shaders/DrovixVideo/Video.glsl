// Turns the three planes of a video into a picture. The shader that includes this may define MESH, and one of
// ALPHA_RIGHT, ALPHA_BOTTOM and CHROMA_KEY. _MainTex is the Y plane; the planes lie top row first, and only the
// share _ValidWidthRatio of each row is picture.
#pragma property sampler2D _UTex white
#pragma property sampler2D _VTex white
#pragma property float _ValidWidthRatio 1

#ifdef FRAGMENT
// An area is a corner and a size, in pixels of the Y plane, and a point runs from 0 to 1 across it. Filtering is kept
// inside the area, so that neither the padding nor the other half of the picture bleeds in.
float Sample(sampler2D plane, float scale, vec4 area, vec2 point) {
    vec4 texels = area * scale;
    vec2 inside = clamp(point * texels.zw, vec2(0.5), texels.zw - 0.5);
    return texture(plane, (texels.xy + inside) / vec2(textureSize(plane, 0))).r;
}

// BT.601 in the limited range, which is what encoders write unless told otherwise.
float Luma(vec4 area, vec2 point) {
    return (Sample(_MainTex, 1.0, area, point) * 255.0 - 16.0) / 219.0;
}

vec2 Chroma(vec4 area, vec2 point) {
    return (vec2(Sample(_UTex, 0.5, area, point), Sample(_VTex, 0.5, area, point)) * 255.0 - 128.0) / 224.0;
}

vec3 Rgb(vec4 area, vec2 point) {
    vec2 c = Chroma(area, point);
    return clamp(Luma(area, point) + vec3(1.402 * c.y, -0.344136 * c.x - 0.714136 * c.y, 1.772 * c.x), 0.0, 1.0);
}

#ifdef CHROMA_KEY
// Brightness is left out of the comparison, so that shadows on the key colour go with it.
float KeyMask(vec4 area, vec2 point) {
    float keyLuma = dot(_KeyColor.rgb, vec3(0.299, 0.587, 0.114));
    vec2 key = (_KeyColor.br - keyLuma) / vec2(1.772, 1.402);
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
