#pragma once
// Fixtures for the picture tests: a private temporary directory, whole-file reads and
// hand-built IFF images.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

class TempDir {
 public:
  explicit TempDir(const char* tag)
      : path_(std::filesystem::temp_directory_path() / (std::string("ostra_") + tag + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline Bytes ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void PutBe(Bytes& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One chunk: id, big-endian size (the data's own unless `declared` is given), data, pad.
inline Bytes Chunk(const char* id, const Bytes& data, int64_t declared = -1) {
  Bytes out(id, id + 4);
  PutBe(out, declared < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(declared), 4);
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() & 1) out.push_back(0);
  return out;
}

inline Bytes Bmhd(uint16_t w, uint16_t h, uint8_t compression) {
  Bytes d;
  PutBe(d, w, 2);
  PutBe(d, h, 2);
  PutBe(d, 0, 4);                                // position
  d.insert(d.end(), {8, 0, compression, 0});     // planes, masking, compression, pad
  PutBe(d, 0, 2);                                // transparent colour
  d.insert(d.end(), {1, 1});                     // aspect
  PutBe(d, w, 2);
  PutBe(d, h, 2);
  return Chunk("BMHD", d);
}

// A 256-entry colour map where entry i is (i, 255 - i, i / 2), or the first `entries`.
inline Bytes Cmap(int entries = 256) {
  Bytes d;
  for (int i = 0; i < entries; ++i) d.insert(d.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)});
  return Chunk("CMAP", d);
}

inline Bytes Form(const std::vector<Bytes>& chunks) {
  Bytes body{'P', 'B', 'M', ' '};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out{'F', 'O', 'R', 'M'};
  PutBe(out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
