// For a sprite whose opacity is the red channel of a second texture.
#include "UI/Graphic.glsl"
#pragma property sampler2D _AlphaTex white

#ifdef FRAGMENT
void main() {
    fragColor = vec4(texture(_MainTex, uv).rgb, texture(_AlphaTex, uv).r) * tint;
}
#endif
