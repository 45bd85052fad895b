#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,OneMinusSrcAlpha zwrite=Off
#include "DrovixVideo/ChromaKey.glsl"
#include "DrovixVideo/Mesh.glsl"
#include "DrovixVideo/Video.glsl"
