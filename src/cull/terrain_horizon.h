#pragma once
// Terrain patches, blocks and boxes hidden behind nearer ground: a horizon
// over the patches' measured heights, raised from near to far.
#include <cstdint>

#include "base/transform.h"
#include "cull/view_volume.h"

// What hide_behind_ground left out.
struct HiddenCount {
    int blocks, patches, boxes;
};

// Sets patches_shown[p] (of TERRAIN_PATCH_COUNT, in the order of
// terrain_patch_heights) for each patch of a visible block (blocks_visible,
// of TERRAIN_BLOCK_COUNT, in the order of terrain_block_heights) that the
// ground in front of it does not hide from `eye` entirely, and clears the
// rest. Hidden means hidden in any direction: every line from the eye to any
// point of the patch passes below the ground on its way, so the first
// surface it meets is a face turned towards the eye, nearer by a margin the
// depth buffer resolves. The ground is drawn opaque, so that face covers the
// patch whether it is drawn before or after it. Clears blocks_visible[b] for
// each block whose patches are all hidden.
//
// Clears boxes_shown[i] the same way for each of the box_count boxes still
// shown, which are drawn after all of the ground (the deposits) and so lose
// to the ground in front.
//
// The margins also cover how far the GPU's picture of the ground can stray
// from the exact surface in a view of view_width x view_height pixels.
// Hides nothing unless the eye is over the map and above the ground around
// it; nothing the eye stands in is hidden.
HiddenCount hide_behind_ground(Vec3 eye, int32_t view_width, int32_t view_height, bool* blocks_visible,
                               bool* patches_shown, const Box* boxes, int32_t box_count, bool* boxes_shown);
