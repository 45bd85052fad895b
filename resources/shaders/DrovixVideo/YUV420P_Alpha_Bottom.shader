#define ALPHA_BOTTOM
#include "UI/Graphic.glsl"
#include "DrovixVideo/Video.glsl"
