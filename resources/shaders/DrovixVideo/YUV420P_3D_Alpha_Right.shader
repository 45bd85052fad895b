#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,OneMinusSrcAlpha zwrite=Off
#define ALPHA_RIGHT
#include "DrovixVideo/Mesh.glsl"
#include "DrovixVideo/Video.glsl"
