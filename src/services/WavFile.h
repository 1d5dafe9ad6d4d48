#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace mino {

// 16-bit mono PCM as a RIFF WAVE file, for listening to the synthesised sounds elsewhere.
class WavFile {
 public:
  // Returns false with `error` set when the file cannot be written.
  static bool Write(const std::filesystem::path& path, std::span<const int16_t> pcm, int sampleRate,
                    std::string& error);
};

}  // namespace mino
