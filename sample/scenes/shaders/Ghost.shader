// For after-images: a shape that glows at its rim.
#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,One zwrite=Off
#pragma property vec4 _TintColor 1 1 1 1

VARYING vec3 worldNormal;
VARYING vec3 toEye;

#ifdef VERTEX
void main() {
    worldNormal = transpose(inverse(mat3(_ObjectToWorld))) * normal;
    toEye = _CameraPosition.xyz - (_ObjectToWorld * vec4(position, 1.0)).xyz;
    gl_Position = ObjectToClip(position);
}
#else
void main() {
    float rim = 1.0 - abs(dot(normalize(worldNormal), normalize(toEye)));
    fragColor = vec4(_TintColor.rgb, _TintColor.a * (0.25 + rim));
}
#endif
