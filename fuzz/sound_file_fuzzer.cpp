// Feeds arbitrary bytes to the recording reader through a file in memory, as a file chosen in
// "Ouvrir un son…" would reach it: a crash, a hang, a NaN let through or a memory blow-up between
// the bytes and the samples is found here; a refusal with its French reason is a normal outcome.
#include "recording/sound_file_reader.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = memfd_create("sound", MFD_CLOEXEC);
    if (fd < 0)
        std::abort();
    if (size != 0 && write(fd, data, size) != static_cast<ssize_t>(size))
        std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    try {
        const distorsia::RecordedSound sound = distorsia::ReadSoundFile(path, distorsia::ChannelChoice::Mean);
        for (float v : sound.samples)
            if (!std::isfinite(v))
                std::abort();
    } catch (const distorsia::SoundFileError&) {
    } catch (const distorsia::FileOpenError&) {
    }
    close(fd);
    return 0;
}
