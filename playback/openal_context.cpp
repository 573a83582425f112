/*
 * Opens the default OpenAL device with one context and closes both when the last shared owner
 * goes. AL calls, such as the format lookup here, act on the current context, so they are preceded
 * by MakeCurrent. The connection check asks the device itself and needs no current context.
 */
#include "playback/openal_context.h"

namespace tarnwick {

std::shared_ptr<OpenALContext> OpenALContext::OpenDefault()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the destructor cleans up: the failure return below needs no explicit close.
    std::shared_ptr<OpenALContext> opened(new OpenALContext(device, context));
    if (alcMakeContextCurrent(context) != ALC_TRUE)
        return nullptr;
    return opened;
}

OpenALContext::OpenALContext(ALCdevice* device, ALCcontext* context)
    : m_device(device)
    , m_context(context)
{
}

OpenALContext::~OpenALContext()
{
    // A context must not be current while it is destroyed. Another context that is current stays
    // so.
    if (alcGetCurrentContext() == m_context)
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

void OpenALContext::MakeCurrent() const
{
    if (alcGetCurrentContext() != m_context)
        alcMakeContextCurrent(m_context);
}

bool OpenALContext::IsConnected() const
{
    if (alcIsExtensionPresent(m_device, "ALC_EXT_disconnect") != ALC_TRUE)
        return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(m_device, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

ALenum OpenALContext::PcmFormatFor(uint16_t channels) const
{
    // The extension and enum queries below answer for the current context.
    MakeCurrent();
    switch (channels) {
    case 1:
        return AL_FORMAT_MONO16;
    case 2:
        return AL_FORMAT_STEREO16;
    default:
        break;
    }
    const char* name = nullptr;
    switch (channels) {
    case 4:
        name = "AL_FORMAT_QUAD16";
        break;
    case 6:
        name = "AL_FORMAT_51CHN16";
        break;
    case 7:
        name = "AL_FORMAT_61CHN16";
        break;
    case 8:
        name = "AL_FORMAT_71CHN16";
        break;
    default:
        return AL_NONE;
    }
    if (alIsExtensionPresent("AL_EXT_MCFORMATS") != AL_TRUE)
        return AL_NONE;
    return alGetEnumValue(name);
}

} // namespace tarnwick
