#pragma once

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace Engine {

/// Draws a submesh in the running frame only, for every camera that sees the layer. The caller keeps the mesh and the
/// material: if either is gone by the time of drawing, nothing is drawn. Main thread only.
void DrawMesh(const Mesh& mesh, const Matrix4& objectToWorld, const Material& material, int layer, int subMesh);

}  // namespace Engine
