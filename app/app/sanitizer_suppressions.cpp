// Built into the sanitized test build's program only. The leak check runs when a run ends, and the
// image tool's codec tries a tiny HEIC once at start to learn that it can write one: x265 beneath it
// keeps a few buffers of every encoder until the program ends, which are not ours to free. Qt
// Multimedia, under the camera and the mirror's picture, keeps PulseAudio's device list likewise.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\nleak:_dl_init\nleak:libpulse.so\n"; }
