// Both stages of a shader that shows its texture times its colour.
#include "Textured.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = texture(_MainTex, uv) * tint;
}
#endif
