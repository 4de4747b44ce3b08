#pragma once

namespace nimbril {

// Caps the C library allocator's arenas at two, unless MALLOC_ARENA_MAX says otherwise. The
// allocator gives each thread that allocates while another does a heap of its own and keeps the
// pages freed there: the image, PDF, video and Qt worker threads would each hold on to hundreds
// of megabytes a drawing or a file tool once needed. Called first, before any thread starts.
void limitAllocatorArenas();

}  // namespace nimbril
