// The PCX screenshot writer.
#include "gfx/pcx_writer.h"

#include <cstring>

#include "gfx/gfx_surface.h"
#include "sys/memory.h"
#include "sys/sys_file.h"

namespace {

constexpr uint32_t kHeaderSize = 128;
constexpr uint32_t kPaletteSize = 1 + 768;  // marker 12 and 256 colours
constexpr int kMaxRun = 63;                 // a run byte holds 0xC0 + count in its low six bits

void PutLe16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

void PutHeader(uint8_t* out, uint16_t width, uint16_t height) {
  std::memset(out, 0, kHeaderSize);
  out[0] = 10;  // manufacturer
  out[1] = 5;   // version
  out[2] = 1;   // run-length encoding
  out[3] = 8;   // bits per pixel
  PutLe16(out + 8, width - 1u);
  PutLe16(out + 10, height - 1u);
  PutLe16(out + 12, 640);
  PutLe16(out + 14, 480);
  out[65] = 1;  // planes
  PutLe16(out + 66, width + (width & 1u));
}

uint8_t* PutRow(uint8_t* out, const uint8_t* row, uint16_t width) {
  for (uint32_t x = 0; x < width;) {
    const uint8_t v = row[x];
    uint32_t count = 1;
    while (x + count < width && count < kMaxRun && row[x + count] == v) ++count;
    // A lone byte below 0xC0 stands for itself; anything else needs a count byte, as a
    // byte of 0xC0 or more would read as one.
    if (count == 1 && v < 0xC0) {
      *out++ = v;
    } else {
      *out++ = static_cast<uint8_t>(0xC0 + count);
      *out++ = v;
    }
    x += count;
  }
  if (width & 1) *out++ = 0;  // rows are stored with an even number of bytes
  return out;
}

}  // namespace

uint32_t PcxMaxEncodedSize(uint16_t width, uint16_t height) {
  return kHeaderSize + static_cast<uint32_t>(width) * height * 2 + (width & 1u) * height + kPaletteSize;
}

uint32_t PcxEncode(const GFX_SURFACE& surface, const uint8_t* colours, uint8_t* buffer) {
  PutHeader(buffer, surface.width, surface.height);
  uint8_t* out = buffer + kHeaderSize;
  for (uint32_t y = 0; y < surface.height; ++y) out = PutRow(out, surface.Row(static_cast<int>(y)), surface.width);
  *out++ = 12;
  std::memset(out, 0, 3);  // entry 0: black
  std::memcpy(out + 3, colours + 3, 254 * 3);
  std::memset(out + 255 * 3, 255, 3);  // entry 255: white
  out += 768;
  return static_cast<uint32_t>(out - buffer);
}

void PcxWriteFile(const char* name, const GFX_SURFACE& surface, const uint8_t* colours) {
  SYS_FILE file;
  file.Open(name);
  uint8_t* buffer = static_cast<uint8_t*>(MemAlloc(PcxMaxEncodedSize(surface.width, surface.height)));
  if (!buffer) return;  // closing the still empty file deletes it
  const uint32_t length = PcxEncode(surface, colours, buffer);
  file.Rewrite();
  file.Write(buffer, length);
  MemFree(buffer);
}
