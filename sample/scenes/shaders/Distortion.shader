// For a square graphic: a wobbling bubble that bends what GrabPostTextureFeature has copied.
#include "UI/Graphic.glsl"

uniform sampler2D _GrabPostTexture;

#ifdef FRAGMENT
void main() {
    vec2 fromCentre = uv * 2.0 - 1.0;
    float reach = length(fromCentre);
    vec2 bend = fromCentre * (reach * reach - 1.0) * 70.0 + 5.0 * sin(fromCentre.yx * 11.0 + _Time.w);
    vec3 behind = texture(_GrabPostTexture, ScreenUv() + bend * _ScreenParams.zw).rgb;
    float shine = 0.45 * pow(reach, 10.0) + 0.6 * smoothstep(0.16, 0.04, distance(fromCentre, vec2(-0.45, 0.58)));
    fragColor = vec4(behind + shine * tint.rgb, smoothstep(1.0, 0.985, reach));
}
#endif
