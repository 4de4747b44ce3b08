#pragma once

namespace nimbril {

// Caps the C library allocator's arenas at two, unless MALLOC_ARENA_MAX says otherwise. The
// allocator gives each thread that allocates while another does a heap of its own and keeps the
// pages freed there: the image, PDF, video and Qt worker threads would each hold on to hundreds
// of megabytes a drawing or a file tool once needed. Called first, before any thread starts.
void limitAllocatorArenas();

// Gives every block of 128 KiB or more a mapping of its own, unless MALLOC_MMAP_THRESHOLD_ says
// otherwise, so that it goes back to the system the moment it is freed. By itself the allocator
// raises that size to the largest such block freed so far (up to 32 MiB): a picture's planes and
// an encoder's frames then land in the arenas, between blocks still in use, where their pages
// stay until a trim, and how many of them one next picture can reuse depends on the order its
// worker threads freed them in. Called first, before any thread starts.
void mapLargeBlocksApart();

}  // namespace nimbril
