#include "services/WavFile.h"

#include <cstring>
#include <fstream>

namespace mino {

namespace {

// WAVE is little-endian whatever the machine.
void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool WavFile::Write(const std::filesystem::path& path, std::span<const int16_t> pcm, int sampleRate,
                    std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);              // format chunk size
  Put(out, 1, 2);               // integer PCM
  Put(out, 1, 2);               // mono
  Put(out, static_cast<uint32_t>(sampleRate), 4);
  Put(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes a second
  Put(out, 2, 2);               // bytes a frame
  Put(out, 16, 2);              // bits a sample
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (int16_t s : pcm) Put(out, static_cast<uint16_t>(s), 2);
  out.flush();
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace mino
