// "Scale Model": the factor the view's command scales the whole model by.
// The window only collects it; the command checks it.
#pragma once

class ScaleModelDialogCore {
public:
    static constexpr const char* kTitle = "Scale Model";
    static constexpr const char* kText = "Scale the entire model by the given value.";
    static constexpr const char* kFactorLabel = "Scale Factor";

    float factor = 0.0f;
};
