#pragma queue 3000
#pragma pass Plane blend=SrcAlpha,OneMinusSrcAlpha cull=Off zwrite=Off
#include "Video/Fitted.glsl"
