#pragma once
// The rules over a drawn model (an ore stage or the pickaxe) that compare it
// with itself and with the game's own model it replaces: its winding, its
// collision box, its size and turn, and what it costs to draw.
#include "check/check_rules.h"

// Turned inside out (a closed mesh enclosing a negative volume, or an open
// one whose faces mostly look inwards), or faces wound both ways.
Problems winding_problems(const char* path, const Model& model);

// A collision box that misses most of the model's vertices, or reaches far
// past them (you bump into air).
Problems box_problems(const char* path, const Model& model);

// Far from the size of `original`, the game's own model of this file, or
// matching it better turned a quarter or half round (exported with another
// axis up); and many times its triangles, which will cost frames
// (`drawn` is about how many copies are in view at once).
Problems likeness_problems(const char* path, const Model& model, const Model& original, int drawn);
