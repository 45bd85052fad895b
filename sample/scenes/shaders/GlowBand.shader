// For lightning and ribbons: a band of light that is white along its core, and frays by the ribbon's dissolve value.
#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,One cull=Off zwrite=Off
#pragma property float _CoreAt 0.5

VARYING vec3 band;  // Along, across, dissolve.
VARYING vec4 tint;

#ifdef VERTEX
void main() {
    band = vec3(uv0.xy, uv1.z);
    tint = color;
    gl_Position = ObjectToClip(position);
}
#else
void main() {
    float inward = clamp(min(band.y / _CoreAt, (1.0 - band.y) / (1.0 - _CoreAt)), 0.0, 1.0);
    float strands = 0.55 + 0.45 * sin(band.y * 31.0) * sin(band.y * 13.0 + band.x * 5.0);
    float left = smoothstep(band.z - 0.35, band.z, strands);
    fragColor = vec4(tint.rgb + pow(inward, 7.0), tint.a * inward * sqrt(inward) * left);
}
#endif
