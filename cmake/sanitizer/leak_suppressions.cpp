// LeakSanitizer's built-in suppressions for the sanitized builds.
//
// libvorbisenc 1.3.7 sets up the residues of an uncoupled (more than two
// channel) mode twice and loses the first: 2,848 bytes per encoder set up,
// which vorbis_info_clear cannot free. Whether LeakSanitizer sees them
// depends on what the stack still holds, so without this the surround tests
// fail now and then for a fault that is not ours.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:vorbis_encode_setup_init\n";
}
