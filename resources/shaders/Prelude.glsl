// Stands before every shader.
precision highp float;
precision highp sampler2D;

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
uniform vec4 _CameraPosition;
uniform vec4 _ScreenParams;  // The target's width and height in pixels, and 1 over each.
uniform vec4 _Time;          // Game time t as (t / 20, t, 2 t, 3 t).
uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;

#ifdef VERTEX
#define VARYING out
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 uv0;
layout(location = 4) in vec4 uv1;
layout(location = 5) in vec4 uv2;

vec4 ObjectToClip(vec3 point) {
    return _WorldToClip * (_ObjectToWorld * vec4(point, 1.0));
}
#else
#define VARYING in
out vec4 fragColor;

// The pixel's place in the target, from 0 to 1.
vec2 ScreenUv() {
    return gl_FragCoord.xy * _ScreenParams.zw;
}
#endif
