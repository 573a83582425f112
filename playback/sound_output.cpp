#include "playback/sound_output.h"

#include "playback/sound_output_buffer.h"

bool SoundOutput::Create(SoundOutput** output)
{
    *output = nullptr;
    std::shared_ptr<OpenALContext> context = OpenALContext::OpenDefault();
    if (!context)
        return false;
    *output = new SoundOutput(std::move(context));
    return true;
}

SoundOutput::SoundOutput(std::shared_ptr<OpenALContext> context)
    : m_context(std::move(context))
{
}

bool SoundOutput::SetCooperativeLevel(WindowHandle, uint32_t)
{
    return true;
}

bool SoundOutput::CreateSoundBuffer(const SoundBufferDesc& desc, SoundOutputBuffer** buffer)
{
    if (desc.dwFlags & DSBCAPS_PRIMARYBUFFER)
        *buffer = SoundOutputBuffer::CreatePrimary(m_context);
    else
        *buffer = SoundOutputBuffer::CreateSecondary(m_context, desc);
    return *buffer != nullptr;
}

void SoundOutput::Release()
{
    delete this;
}
