// The document kinds the program offers and the windows that show them,
// registered with the application's templates at start-up by the program
// (and by the tests that start the application as the program does).
#pragma once

class CKovApp;

void RegisterDocumentKinds(CKovApp& app);
