/*
 * Hands the word list to the archive; loading replaces the previous words.
 */
#include "foundation/CWordArray.h"

ARMIVO_REGISTER_CLASS(CWordArray, "CWordArray", 0)

void CWordArray::Serialize(platform::Archive& ar) {
    if (ar.IsStoring())
        ar.WriteWordArray(words);
    else
        words = ar.ReadWordArray();
}
