#pragma once

/// Where a video keeps its transparency.
enum class PlayAlphaType {
    None = 0,
    RightSide = 1,   ///< Colour in the left half, the mask in the right half.
    BottomSide = 2,  ///< Colour in the top half, the mask in the bottom half.
    ChromaKey = 3,   ///< The key colour is made transparent.
};
