/*
 * Hands out SoundOutput values that share one context. A weak pointer at file scope remembers that
 * context, so Create joins a live one and opens another only when no owner is left, while Opened
 * just looks.
 */
#include "playback/sound_output.h"

#include "playback/openal_source_buffer.h"

namespace tarnwick {

namespace {

// Not an owner: the device closes when its last user lets it go.
std::weak_ptr<OpenALContext> g_openDevice;

} // namespace

std::optional<SoundOutput> SoundOutput::Create()
{
    if (std::optional<SoundOutput> open = Opened())
        return open;
    std::shared_ptr<OpenALContext> context = OpenALContext::OpenDefault();
    if (!context)
        return std::nullopt;
    // Must come before the return, whose move leaves the local pointer empty.
    g_openDevice = context;
    return SoundOutput(std::move(context));
}

std::optional<SoundOutput> SoundOutput::Opened()
{
    // lock gives an owning pointer or null in one step, so the context cannot close between the
    // test and its use.
    std::shared_ptr<OpenALContext> context = g_openDevice.lock();
    if (!context)
        return std::nullopt;
    return SoundOutput(std::move(context));
}

SoundOutput::SoundOutput(std::shared_ptr<OpenALContext> context)
    : m_context(std::move(context))
{
}

bool SoundOutput::SetCooperativeLevel(WindowHandle, uint32_t)
{
    return true;
}

std::unique_ptr<OpenALSourceBuffer> SoundOutput::CreateSoundBuffer(const SoundBufferDesc& desc) const
{
    if (desc.dwFlags & DSBCAPS_PRIMARYBUFFER)
        return OpenALSourceBuffer::CreatePrimary(m_context);
    return OpenALSourceBuffer::CreateSecondary(m_context, desc);
}

} // namespace tarnwick
