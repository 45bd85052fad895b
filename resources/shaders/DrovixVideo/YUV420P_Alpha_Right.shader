#define ALPHA_RIGHT
#include "UI/Graphic.glsl"
#include "DrovixVideo/Video.glsl"
