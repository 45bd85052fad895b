#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,OneMinusSrcAlpha cull=Off zwrite=Off
#pragma property vec4 _RendererColor 1 1 1 1
#include "Textured.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = texture(_MainTex, uv) * tint * _RendererColor;
}
#endif
