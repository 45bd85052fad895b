// The vertex stage of shaders that need only a texture coordinate and a colour.
#pragma property sampler2D _MainTex white
#pragma property vec4 _MainTex_ST 1 1 0 0
#pragma property vec4 _Color 1 1 1 1

VARYING vec2 uv;
VARYING vec4 tint;

#ifdef VERTEX
void main() {
    uv = uv0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    tint = color * _Color;
    gl_Position = ObjectToClip(position);
}
#endif
