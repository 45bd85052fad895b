// For a graphic over the screen: a glowing line around what CharactorGrabRenderFeature has drawn.
#include "UI/Graphic.glsl"

uniform sampler2D _CharactorGrabRT;

#ifdef FRAGMENT
void main() {
    const vec2 Around[4] = vec2[](vec2(6, 0), vec2(0, 6), vec2(4.2, 4.2), vec2(4.2, -4.2));
    float near = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = Around[i] * _ScreenParams.zw;
        near += texture(_CharactorGrabRT, ScreenUv() + offset).r + texture(_CharactorGrabRT, ScreenUv() - offset).r;
    }
    float outside = 1.0 - texture(_CharactorGrabRT, ScreenUv()).r;
    fragColor = vec4(tint.rgb, tint.a * min(near * 0.6, 1.0) * outside);
}
#endif
