// Built into the sanitized test build's helper only: x265 beneath the HEIC and AVIF savers keeps a
// few buffers of every encoder until the program ends, which are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\nleak:_dl_init\n"; }
