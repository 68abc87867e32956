// The three importers of the user mesh's edit window. A .usr file (the
// system's own text form: points with identifiers, lines and facets between
// them) replaces the mesh; an ASCII STL file (triangles) and an IGES file
// (lines and B-spline surfaces) add to it. Every count and identifier a
// file gives is checked against what the file holds, so a damaged file
// ends in a message, never past an array. Each importer returns true when
// the shape was filled and the window applies it; false when nothing is to
// be applied (the mesh is then as the importer states).
#pragma once

#include <functional>
#include <string>
#include <vector>

class Custom;

// Shown (application title) when a file needs more vertices than a mesh
// holds; nothing of that file is kept.
inline constexpr const char* kImportTooLargeText =
    "The file needs more than 65535 vertices in one mesh and was not imported.";
// Shown (application title) when an STL file ends before the three vertex
// lines of a facet; the mesh keeps what it held before the import.
inline constexpr const char* kStlEndsInFacetText = "The STL File ends inside a facet!";
// Shown (application title) when an STL file gives no facet at all (it is
// binary, or not STL); nothing is applied.
inline constexpr const char* kStlNoFacetText = "No ASCII STL facets were found in the file!";

// Replaces the mesh with the file's points, lines and facets and sets the
// solid flag when it holds a facet. The file is read whole first: one that
// cannot be opened or fails anywhere (after its message) leaves the mesh as
// it was.
bool ImportUsrFile(Custom& shape, const std::string& path);
// The status-bar text after a .usr import: the point, edge and facet counts.
std::string UsrLoadedText(const Custom& shape);

// Adds one triangle per facet of the file, each turned to agree with the
// facet normal the file gives, and sets the solid flag. A file that cannot be
// opened, one that fails part-way or one that gives no facet leaves the
// mesh as it was.
bool ImportStlFile(Custom& shape, const std::string& path);

// Reads the IGES file (a failed read has shown the reader's own message);
// when the read succeeds, accept is shown the reader's report of the file's
// global values and decides. On acceptance
// every line becomes two points and an edge, every B-spline surface one
// facet through its control points; the solid flag then tells whether the
// mesh has a facet. A refused or failed import leaves the mesh as it was.
bool ImportIgesFile(Custom& shape, const std::string& path,
                    const std::function<bool(const std::vector<std::string>& infoLines)>& accept);
