// Open water with shafts of light, rising bubbles and a distant sea bed, for a graphic that covers the screen.
#include "UI/Graphic.glsl"

#ifdef FRAGMENT
// Light that fans out from a sun above the picture.
float Shafts(vec2 point, float time) {
    float slant = (point.x + 0.25) / (1.75 - point.y);
    float bands = sin(slant * 17.0 + time * 0.35) * sin(slant * 7.3 - time * 0.23);
    return smoothstep(0.0, 1.0, bands) * point.y * point.y / (1.0 + 3.0 * slant * slant);
}

// One bubble in each of some upright lanes.
float Bubbles(vec2 point, float time) {
    const float Lanes = 11.0;
    float lane = floor(point.x * Lanes);
    vec3 chance = fract((lane + 20.0) * (lane + 7.0) * vec3(0.1371, 0.2913, 0.4177));
    float height = fract(chance.x + time * (0.03 + 0.05 * chance.y)) * 1.4 - 0.2;
    float sway = abs(fract(height * 2.0 + chance.z) - 0.5) * 0.04 - 0.01;
    float radius = 0.004 + 0.011 * chance.z;
    float reach = distance(point, vec2((lane + 0.5) / Lanes + sway, height));
    return smoothstep(radius, radius - 0.002, reach) * (0.15 + 0.85 * smoothstep(radius * 0.5, radius, reach));
}

float Below(float height, float skyline) {
    return smoothstep(0.002, -0.002, height - skyline);
}

void main() {
    // In heights of the screen, from the middle of its bottom edge.
    vec2 point = vec2((uv.x - 0.5) * _ScreenParams.x * _ScreenParams.w, uv.y);
    float glow = point.y - 0.14 * (point.x + 0.1) * (point.x + 0.1);

    vec3 water = mix(vec3(0.016, 0.11, 0.27), vec3(0.02, 0.40, 0.64), smoothstep(-0.05, 0.7, glow));
    water = mix(water, vec3(0.24, 0.78, 0.88), smoothstep(0.55, 1.25, glow));
    water += vec3(0.22, 0.27, 0.24) * Shafts(point, _Time.y);

    float swell = sin(point.x * 3.1 + 1.0), ripple = sin(point.x * 8.7);
    water = mix(water, vec3(0.016, 0.17, 0.35), 0.6 * Below(point.y, 0.27 - 0.05 * swell + 0.02 * ripple));
    water = mix(water, vec3(0.012, 0.09, 0.22), 0.8 * Below(point.y, 0.15 + 0.025 * swell - 0.008 * ripple));
    water += vec3(0.22, 0.3, 0.32) * Bubbles(point, _Time.y);

    fragColor = vec4(water, 1.0) * tint;
}
#endif
