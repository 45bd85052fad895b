#pragma pass Blit cull=Off ztest=Off zwrite=Off
#include "Video/Fitted.glsl"
