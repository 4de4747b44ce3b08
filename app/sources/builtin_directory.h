#pragma once

#include <vector>

#include "app/sources/source_descriptor.h"
#include "app/system/preference_backing.h"

namespace nimbril {

// How the settings and the notch list the built-in sources and edit their options.
class BuiltinDirectory : public PreferenceBacking {
public:
    virtual const std::vector<SourceDescriptor>& descriptors() const = 0;
};

}  // namespace nimbril
