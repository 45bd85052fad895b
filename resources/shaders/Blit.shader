#pragma property sampler2D _MainTex clear
#include "FullScreen.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = texture(_MainTex, uv);
}
#endif
