#include "DrovixVideo/ChromaKey.glsl"
#include "UI/Graphic.glsl"
#include "DrovixVideo/Video.glsl"
