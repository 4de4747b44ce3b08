#pragma once
// Libraries the tool loads on first use rather than at start-up.

#include <dlfcn.h>

namespace nimbril::vesk {

// Looks `name` up in `library` as the type of `function`; false when it is missing.
template <class Function>
bool loadSymbol(void* library, Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace nimbril::vesk
