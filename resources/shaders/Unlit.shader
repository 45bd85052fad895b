#include "Tinted.glsl"
