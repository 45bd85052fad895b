#define CHROMA_KEY
#pragma property vec4 _KeyColor 0 1 0 1
#pragma property float _ColorCutoff 0.2       // Colours this near to the key are transparent.
#pragma property float _ColorFeathering 0.33  // How gradually they turn opaque beyond that.
#pragma property float _MaskFeathering 1      // How much an edge is softened.
#pragma property float _Sharpening 0.5        // The contrast of the finished mask.
