#include "UI/Graphic.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = texture(_MainTex, uv) * tint;
}
#endif
