// "Model Merge Options": the seven choices the document's merge of another
// model reads, in the order it reads them.
#pragma once

#include <array>
#include <cstdint>

class MergeOptionsDialogCore {
public:
    static constexpr const char* kTitle = "Model Merge Options";
    static constexpr const char* kText =
        "Select how the INCOMING model should be incorporated into the CURRENT model.";
    struct Choice {
        const char* label;
        const char* groupBox;
    };
    static constexpr std::array<Choice, 7> kChoices = {{
        {"Import Objects Attached to WORLD", "Environment"},
        {"Import Groups and their objects", "Environment"},
        {"Import Robot Base Group", "Robot"},
        {"Import Robot Groups", "Robot"},
        {"Import Robot Tool Group", "Robot"},
        {"Import Peripheral Devices", "Environment"},
        {"Import Linkages", "Environment"},
    }};

    // All clear after construction; the view sets the first two before showing.
    std::array<std::uint8_t, 7> options{};
    void SetViewDefaults() {
        options.fill(0);
        options[0] = 1;
        options[1] = 1;
    }
};
