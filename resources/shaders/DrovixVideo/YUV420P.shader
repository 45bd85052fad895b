#include "UI/Graphic.glsl"
#include "DrovixVideo/Video.glsl"
