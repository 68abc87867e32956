/*
 * Copies every object's facet counts at construction, so that Cancel can undo any number of
 * updates. Update reads a factor, scales the whole document and redraws, leaving the saved counts
 * alone. Cancel pairs objects with saved entries by position, so the order of the document's list
 * matters.
 */
#include "dialogs/FacetingDialogCore.h"

#include "dialogs/FieldExchange.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"

#include <cmath>

FacetingDialogCore::FacetingDialogCore(CKovDoc& doc) : doc_(doc) {
    saved_.reserve(doc.objects.size());
    for (const auto& object : doc.objects) {
        Saved entry{&object->GetRuntimeClass(), {}};
        // The fields are pointers into the object; the values are copied, so later scaling does
        // not reach them.
        for (const std::uint16_t* field : object->FacetCountFields()) entry.counts.push_back(*field);
        saved_.push_back(std::move(entry));
    }
}

bool FacetingDialogCore::Update(const std::string& factorText) {
    FieldExchange exchange;
    float value = factor;
    if (!exchange.ReadFloat(factorText, value)) return false;
    factor = value;
    // NaN compares false with everything, so the test against 0 alone would let it pass.
    if (!std::isfinite(value) || value <= 0.0f) {
        platform::GetHost().MessageBox(kBadFactorText, platform::kAppTitle, platform::Buttons::Ok,
                                       platform::Icon::Warning);
        return false;
    }
    doc_.ScaleFacets(value);
    // Factors of 2 and then 1.5 leave 3 here.
    cumulative *= value;
    doc_.Redraw();
    return true;
}

void FacetingDialogCore::Cancel() {
    // The window is modal, so the list is the one of the opening; an object
    // appended meanwhile (by the controller link, say) keeps its counts, and
    // an entry whose class changed is left alone.
    for (std::size_t i = 0; i < doc_.objects.size() && i < saved_.size(); ++i) {
        Blob& object = *doc_.objects[i];
        if (&object.GetRuntimeClass() != saved_[i].objectClass) continue;
        std::vector<std::uint16_t*> fields = object.FacetCountFields();
        // A different number of fields would run past the saved counts or pair the wrong ones.
        if (fields.size() != saved_[i].counts.size()) continue;
        bool changed = false;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (*fields[f] != saved_[i].counts[f]) {
                *fields[f] = saved_[i].counts[f];
                changed = true;
            }
        }
        // Objects whose counts already match are not rebuilt.
        if (changed) object.Regenerate();
    }
    cumulative = 1.0f;
    doc_.Redraw();
}
