// A lit surface. It reads what CustomMainLight, LightController, LitCustomPropertyPick, PrefabLightmap and
// EffectMaterialPropertyAlert set.
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _StripeColor 1 1 1 0
#pragma property float _RimPower 0.35
#pragma property float _Custom_Main_Light_On 0
#pragma property vec4 _CustomMainLightDir 0 0 1 0
#pragma property vec4 _CustomMainLightColor 1 1 1 1
#pragma property float _UseCustomLightVector 0
#pragma property vec4 _CustomLightVector 0 0 0 1
#pragma property float _FinalColorFactorIndex -1

uniform float _FinalColorFactorArray[3];
uniform sampler2D _Lightmap;
uniform vec4 _LightmapST;

VARYING vec3 worldNormal;
VARYING vec3 toEye;
VARYING vec3 local;
VARYING vec2 lightmapUv;

#ifdef VERTEX
void main() {
    worldNormal = transpose(inverse(mat3(_ObjectToWorld))) * normal;
    toEye = _CameraPosition.xyz - (_ObjectToWorld * vec4(position, 1.0)).xyz;
    local = position;
    lightmapUv = uv0.xy * _LightmapST.xy + _LightmapST.zw;
    gl_Position = ObjectToClip(position);
}
#else
void main() {
    bool hasOwnLight = _Custom_Main_Light_On > 0.75;
    vec3 toLight = hasOwnLight ? -_CustomMainLightDir.xyz : _MainLightDirection.xyz;
    if (_UseCustomLightVector > 0.5) toLight = _CustomLightVector.xyz;
    vec3 light = hasOwnLight ? _CustomMainLightColor.rgb : _MainLightColor.rgb;

    vec3 facing = normalize(worldNormal), eye = normalize(toEye);
    float stripe = smoothstep(0.45, 0.55, sin(local.x * 21.0 + local.y * local.y * 9.0 + 3.6));
    vec3 albedo = mix(_Color.rgb, _StripeColor.rgb, stripe * _StripeColor.a);

    vec3 lit = albedo * (vec3(0.3, 0.38, 0.48) + 0.8 * light * max(dot(facing, toLight), 0.0));
    lit += 0.3 * light * pow(max(dot(facing, normalize(toLight + eye)), 0.0), 40.0);
    lit += _RimPower * vec3(0.4, 0.8, 1.0) * pow(1.0 - max(dot(facing, eye), 0.0), 3.0);
    lit *= texture(_Lightmap, lightmapUv).rgb;
    // Only the three slots of the array dim; any other index leaves the colour as it is.
    int slot = int(_FinalColorFactorIndex);
    if (_FinalColorFactorIndex >= 0.0 && slot < 3) lit *= _FinalColorFactorArray[slot];
    fragColor = vec4(lit, _Color.a);
}
#endif
