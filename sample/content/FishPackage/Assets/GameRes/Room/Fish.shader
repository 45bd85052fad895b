// A sprite that swims to the left, with the overlay colour that the flash action animates.
#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,OneMinusSrcAlpha cull=Off zwrite=Off
#pragma property vec4 _RendererColor 1 1 1 1
#pragma property vec4 _HitColor 1 1 1 1
#pragma property float _HitMultiple 0.9
#pragma property vec4 _OverlayColor 1 0.3 0.2 1
#pragma property float _OverlayMultiple 0
#include "Textured.glsl"

#ifdef FRAGMENT
void main() {
    float sway = 0.045 * uv.x * uv.x * sin(_Time.y * 7.0 - uv.x * 4.0 + _ObjectToWorld[3].x);
    vec4 skin = texture(_MainTex, uv + vec2(0.0, sway));
    fragColor = vec4(mix(skin.rgb, _OverlayColor.rgb, _OverlayMultiple), skin.a) * tint * _RendererColor;
}
#endif
