#include "FullScreen.glsl"

uniform sampler2D _CameraDepthAttachment;

#ifdef FRAGMENT
void main() {
    fragColor = vec4(texture(_CameraDepthAttachment, uv).r, 0.0, 0.0, 1.0);
}
#endif
