/*
 * Keeps the dimensions of a tapered tube and hands them to BuildTube for the mesh. Scale and
 * ScaleFacets change the stored values and then call Regenerate, so the mesh follows them.
 * Serialize and Reproduce carry the same six values, and a new dimension has to be added to both.
 */
#include "shapes/TapPipe.h"

#include <string>

#include "platform/NumberText.h"
#include "shapes/Pipe.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(TapPipe, "TapPipe", 0)

void TapPipe::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    const std::uint8_t version = SerializeShapeVersion(ar, kVersion);
    ar.Float(outerDiameter);
    ar.Float(outerDiameter2);
    ar.Float(wall);
    ar.Float(theta);
    ar.Float(length);
    ar.Word(facetCount);
    if (ar.IsLoading()) {
        // This must come before the values are passed on below, so that theta is in degrees from
        // here on whichever version was read.
        if (version == 0) theta = DegreesFromStoredRadians(theta);
        FinishLoadingShape(*this, {outerDiameter, outerDiameter2, wall, theta, length});
    }
}

int TapPipe::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<TapPipe>();
    copy->outerDiameter = outerDiameter;
    copy->outerDiameter2 = outerDiameter2;
    copy->wall = wall;
    copy->theta = theta;
    copy->length = length;
    copy->facetCount = facetCount;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool TapPipe::Regenerate() {
    // Diameters become radii here: the defaults 10 and 5 give 5 at x = 0 and 2.5 at x = length.
    // The wall is not halved.
    return BuildTube(*this, length, outerDiameter * 0.5f, outerDiameter2 * 0.5f, wall, theta, facetCount);
}

void TapPipe::Scale(float factor) {
    outerDiameter *= factor;
    outerDiameter2 *= factor;
    wall *= factor;
    length *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void TapPipe::ScaleFacets(float factor) {
    // Only the count changes, so the tube keeps its size and gets finer or coarser steps.
    facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void TapPipe::OpenEditDialog() { OpenShapeEditDialog(*this); }

void TapPipe::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line =
        platform::Format("TapPipe::  %f %f %f %f %f %d  OD, OD2, wall, theta, len, facets\n", outerDiameter,
                         outerDiameter2, wall, theta, length, static_cast<int>(facetCount));
    std::fputs(line.c_str(), stream);
}
