// Both stages of a shader that covers its whole target with a video's picture, fitted around the centre.
#pragma property sampler2D _MainTex clear
#pragma property vec4 _Fit 1 1 0 0
#pragma property float _Alpha 1
#pragma property float _Depth 0

VARYING vec2 uv;

#ifdef VERTEX
void main() {
    uv = (uv0.xy - 0.5) * _Fit.xy + 0.5;
    gl_Position = vec4(uv0.xy * 2.0 - 1.0, _Depth, 1.0);
}
#else
void main() {
    bool isInside = uv == clamp(uv, 0.0, 1.0);
    fragColor = isInside ? texture(_MainTex, uv) * vec4(1.0, 1.0, 1.0, _Alpha) : vec4(0.0);
}
#endif
