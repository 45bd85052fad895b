// What the shaders of UI graphics share. A graphic's own texture arrives as _MainTex.
#pragma queue 3000
#pragma pass DefaultUnlit blend=SrcAlpha,OneMinusSrcAlpha cull=Off zwrite=Off
#include "Textured.glsl"
