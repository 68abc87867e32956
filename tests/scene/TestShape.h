// The smallest concrete shape: a Blob with no parameters of its own, so the
// mesh kit and the common record can be exercised directly.
#pragma once

#include "scene/Blob.h"

class TestShape : public Blob {
public:
    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;
};
