// The vertex stage of shaders that a blit stretches over its whole target.
#pragma pass Blit cull=Off ztest=Off zwrite=Off

VARYING vec2 uv;

#ifdef VERTEX
void main() {
    uv = uv0.xy;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
#endif
