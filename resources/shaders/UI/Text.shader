#include "UI/Graphic.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = vec4(tint.rgb, tint.a * texture(_MainTex, uv).r);
}
#endif
