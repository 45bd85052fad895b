// White wherever the object is; a sprite counts as far as it is opaque.
#pragma pass Silhouette blend=SrcAlpha,One cull=Off ztest=Off zwrite=Off
#include "Textured.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = vec4(1.0, 1.0, 1.0, texture(_MainTex, uv).a);
}
#endif
