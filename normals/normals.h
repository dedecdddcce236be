// Normal export: smoothed vertex normals of object 0 and the writers that
// send them to the host as POV-Ray scene text: smoothnorm (smooth_triangle
// objects), smoothnorm2 (a mesh2's normal blocks) and povmesh (a whole
// mesh2, with the points, faces and face colours).
#pragma once

#include "scene.h"

// One normal per possible point number, rebuilt by every writer call.
constexpr int NRMCAP = PNTCAP;
extern vec3 nrmtab[NRMCAP];

// A point's entry is settled once it is longer than NRMSET; until then it
// holds the marker (NRMUNSET, NRMUNSET, NRMUNSET), of length about 0.173.
constexpr double NRMUNSET = 0.1;
constexpr double NRMSET = 0.9;
// Neighbours within this many degrees of the reference face count as the
// same plane and add nothing (the reference face itself among them).
constexpr double NRMFLAT = 0.1;

bool fceloaded(int f);                        // face f names only loaded points, 1..npnt of object 0
void nrmprep(bool flipy);                     // tpnt = pnt (y negated if flipy), nrmtab unset, face index built, caps unset
vec3 nrmface(int f);                          // unit normal of face f from tpnt; zero if degenerate
vec3 nrmvert(int v, vec3& n, double angle);   // smoothed normal of point v seen from a face of normal n (renormalised in place); zero if none
vec3 nrmfirst(int v);                         // normal of the first face naming v that has one; zero if none
bool nrmsettled(int v);                       // nrmtab[v] is settled

// The procedures above read object 0, or the object nrmsource names (null:
// object 0 again).
void nrmsource(meshobj* o);

// The crease normal of every face corner of object obj at a smoothing angle
// (nrmcrease, below), in model space: entry 3 f + j for corner j of face f;
// the zero vector where the corner has none (the face's own normal
// applies). Kept for each object until a loader changes its points or faces
// (its gen) or the angle changes.
// Object 0's are a static table; another object's are allocated for its
// faces when first asked (3 x 28 bytes a face with nrmsame's, at most 4.2
// MB) and given back by nrmdrop when its record is. Null: obj holds no mesh,
// or no memory.
const vec3* nrmcorners(int obj, double angle);
// With the normals nrmcorners last gave obj (null if none are kept): for
// corner i, a corner at most i of the same point with an equal normal, for
// finding each normal's light once a frame.
const int* nrmsame(int obj);
void nrmdrop(int obj);   // object obj's kept normals given back (objfree)
size_t nrmheld();        // bytes the kept normals of objects 1..15 hold

// Mode 5's crease normals of one object's mesh, in model space with the
// smoothing's orientation ((a - b) x (c - b)): entry 3 f + j for corner j of
// face f, the normalised sum of the unit normals of the faces around its
// point within angle degrees of face f's (f's among them), summed in an
// order of their values, so that the order of the faces changes nothing.
// Zero where the face is degenerate or not readable, at angle 0 or below,
// and at a point of more than CREASEFAN faces (the face's own applies).
constexpr int CREASEFAN = 128;
void nrmcrease(const meshobj& o, double angle, vec3* out);   // out: 3 (fcelimit + 1) entries
