#define MESH
#pragma property float _ReverseY 1
#include "Textured.glsl"
