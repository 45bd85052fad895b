#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,One cull=Off zwrite=Off
#include "Tinted.glsl"
