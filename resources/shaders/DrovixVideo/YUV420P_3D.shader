#include "DrovixVideo/Mesh.glsl"
#include "DrovixVideo/Video.glsl"
