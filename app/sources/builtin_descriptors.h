#pragma once

#include "app/sources/source_descriptor.h"

namespace nimbril {

// The descriptor of each built-in source, built once; each source's own code and the table
// of built-in sources read them from here.
namespace BuiltinDescriptors {

const SourceDescriptor& custom();
const SourceDescriptor& timer();
const SourceDescriptor& clock();
const SourceDescriptor& shortcuts();
const SourceDescriptor& nowPlaying();
const SourceDescriptor& calendar();
const SourceDescriptor& weather();
const SourceDescriptor& battery();
const SourceDescriptor& keepAwake();
const SourceDescriptor& sound();
const SourceDescriptor& shelf();
const SourceDescriptor& clipboardHistory();
const SourceDescriptor& checklist();
const SourceDescriptor& notes();
const SourceDescriptor& system();
const SourceDescriptor& usage();
const SourceDescriptor& sales();
const SourceDescriptor& pip();

}  // namespace BuiltinDescriptors
}  // namespace nimbril
