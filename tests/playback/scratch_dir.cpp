/*
 * Ties a mkdtemp folder's lifetime to one object.
 */
#include "scratch_dir.h"

#include <stdexcept>
#include <stdlib.h>

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-playback-XXXXXX").string();
    // On success mkdtemp has overwritten the X's in pattern with the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder");
    m_path = pattern;
}

ScratchDir::~ScratchDir()
{
    // Without this argument, a failed removal would throw inside the destructor and terminate.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
