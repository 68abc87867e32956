// "Faceting Control": refines or coarsens the facets of every object of one
// model at once. Update applies a factor and the window stays open; OK keeps
// what was applied; Cancel puts back the facet counts every object had when
// the window opened (exactly, whatever the factors' rounding did).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKovDoc;
namespace platform {
struct ClassInfo;
}

class FacetingDialogCore {
public:
    static constexpr const char* kTitle = "Faceting Control";
    static constexpr const char* kFactorLabel = "Faceting Factor";
    static constexpr const char* kBadFactorText = "The faceting factor must be a number greater than 0.";

    explicit FacetingDialogCore(CKovDoc& doc);

    float factor = 1.0f;
    // The product of every factor applied since the window opened.
    float cumulative = 1.0f;

    // Reads the factor text and applies it; false (after prompting) for a
    // text that is not a number or a factor that is not above 0.
    bool Update(const std::string& factorText);
    // Restores the facet counts of the opening and redraws.
    void Cancel();

private:
    struct Saved {
        const platform::ClassInfo* objectClass;
        std::vector<std::uint16_t> counts;
    };
    CKovDoc& doc_;
    std::vector<Saved> saved_;
};
