#pragma once
// Libraries loaded on first use rather than at start-up, so small programs start quickly.

#include <dlfcn.h>

namespace nimbril {

// Looks `name` up in `library` as the type of `function`; false when it is missing.
template <class Function>
bool loadSymbol(void* library, Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace nimbril
