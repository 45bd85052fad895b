// For a quad before the camera: darkens the picture but for a circle around where ScreenPointCalculate points.
#pragma queue 4000
#pragma pass DefaultUnlit blend=SrcAlpha,OneMinusSrcAlpha ztest=Off zwrite=Off
#pragma property vec4 _LightProScreenPos 0.5 0.5 0 1
#pragma property float _CameraAspect 1
#include "Textured.glsl"

#ifdef FRAGMENT
void main() {
    float reach = length((ScreenUv() - _LightProScreenPos.xy) * vec2(_CameraAspect, 1.0));
    fragColor = vec4(tint.rgb, tint.a * smoothstep(0.17, 0.24, reach));
}
#endif
