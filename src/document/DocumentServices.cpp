/*
 * Holds one program-wide pointer to the installed services and answers with a default object while
 * it is null. A scoped installation restores the pointer it found, so nested ones must end in
 * reverse order.
 */
#include "document/DocumentServices.h"

namespace {

DocumentServices*& Installed() {
    static DocumentServices* installed = nullptr;
    return installed;
}

}  // namespace

DocumentServices& GetDocumentServices() {
    static DocumentServices defaults;
    DocumentServices* installed = Installed();
    return installed != nullptr ? *installed : defaults;
}

void SetDocumentServices(DocumentServices* services) { Installed() = services; }

ScopedDocumentServices::ScopedDocumentServices(DocumentServices& services) : previous_(Installed()) {
    Installed() = &services;
}

ScopedDocumentServices::~ScopedDocumentServices() { Installed() = previous_; }
