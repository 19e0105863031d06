/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and writes it in one go.
 */
#include "audio/WavFile.h"

#include <fstream>
#include <string>

namespace audio {

namespace {
// WAV is little-endian whatever the machine.
void Put(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first: 48000 is 0xBB80, so four bytes come out as 80 BB 00 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
} // namespace

bool WriteWav(const std::filesystem::path& file, std::span<const int16_t> samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The size leaves out the first 8 bytes of the file: three samples make 6 data bytes, so 42 is
    // stored and the file is 50 bytes long.
    Put(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);                                    // format chunk size
    Put(bytes, 1, 2);                                     // PCM
    Put(bytes, 1, 2);                                     // mono
    Put(bytes, static_cast<uint32_t>(sampleRate), 4);     //
    Put(bytes, static_cast<uint32_t>(sampleRate) * 2, 4); // bytes a second
    Put(bytes, 2, 2);                                     // bytes a frame
    Put(bytes, 16, 2);                                    // bits a sample
    bytes += "data";
    Put(bytes, dataBytes, 4);
    for (const int16_t s : samples)
        Put(bytes, static_cast<uint16_t>(s), 2);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure at that point also shows in the result
    // below.
    out.close();
    return static_cast<bool>(out);
}

} // namespace audio
