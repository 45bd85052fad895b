// A round, tiled floor that shows what MirroGround draws.
#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,OneMinusSrcAlpha zwrite=Off
#include "Textured.glsl"

#ifdef FRAGMENT
uniform sampler2D _ReflectRT;

void main() {
    vec2 tile = floor(uv);
    vec3 stone = tint.rgb * (1.0 + 0.25 * mod(tile.x + tile.y, 2.0));
    vec4 reflection = texture(_ReflectRT, ScreenUv());
    float fromMiddle = length(uv / _MainTex_ST.xy - 0.5);
    fragColor = vec4(stone * (1.0 - 0.55 * reflection.a) + 0.55 * reflection.rgb, smoothstep(0.5, 0.42, fromMiddle));
}
#endif
