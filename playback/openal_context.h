#pragma once

#include <cstdint>
#include <memory>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace tarnwick {

// The default OpenAL device with its one context. Shared by the sound
// output and every buffer made from it, so the device stays open until the
// last of them is released.
class OpenALContext {
public:
    // nullptr when there is no usable device.
    static std::shared_ptr<OpenALContext> OpenDefault();

    OpenALContext(const OpenALContext&) = delete;
    OpenALContext& operator=(const OpenALContext&) = delete;
    ~OpenALContext();

    // AL calls act on whichever context the process made current last.
    void MakeCurrent() const;

    // False once the device is gone (unplugged, say); a device that cannot
    // tell counts as there.
    bool IsConnected() const;

    // The 16-bit buffer format for a channel count, or AL_NONE when the
    // device offers none.
    ALenum PcmFormatFor(uint16_t channels) const;

private:
    OpenALContext(ALCdevice* device, ALCcontext* context);

    ALCdevice* m_device;
    ALCcontext* m_context;
};

} // namespace tarnwick
