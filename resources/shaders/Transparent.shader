#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,OneMinusSrcAlpha cull=Off zwrite=Off
#include "Tinted.glsl"
