// The IFF picture writer: "PBM " images with BMHD, CMAP and a stored or ByteRun1 BODY.
#include <cstring>

#include "gfx/iff_picture.h"
#include "sys/sys_file.h"

namespace {

void PutBe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  PutBe16(out, v >> 16);
  PutBe16(out, v & 0xFFFF);
}

void PutId(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

void SetBe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v >> 24);
  out[at + 1] = static_cast<uint8_t>(v >> 16);
  out[at + 2] = static_cast<uint8_t>(v >> 8);
  out[at + 3] = static_cast<uint8_t>(v);
}

// Starts a chunk; returns the offset of its size field, filled in by EndChunk.
size_t BeginChunk(std::vector<uint8_t>& out, const char* id) {
  PutId(out, id);
  const size_t at = out.size();
  PutBe32(out, 0);
  return at;
}

void EndChunk(std::vector<uint8_t>& out, size_t sizeAt) {
  SetBe32(out, sizeAt, static_cast<uint32_t>(out.size() - sizeAt - 4));
  if (out.size() & 1) out.push_back(0);  // chunks are padded to an even length
}

void PutBmhd(std::vector<uint8_t>& out, uint16_t width, uint16_t height, uint8_t compression) {
  const size_t at = BeginChunk(out, "BMHD");
  PutBe16(out, width);
  PutBe16(out, height);
  PutBe16(out, 0);  // x position
  PutBe16(out, 0);  // y position
  out.push_back(8);  // planes: 8-bit chunky
  out.push_back(0);  // no masking
  out.push_back(compression);
  out.push_back(0);  // pad
  PutBe16(out, 0);   // transparent colour
  out.push_back(1);  // x aspect
  out.push_back(1);  // y aspect
  PutBe16(out, width);   // page width
  PutBe16(out, height);  // page height
  EndChunk(out, at);
}

// Length of the run of equal bytes starting at `i`, at most 128.
uint32_t RunLength(const uint8_t* row, uint32_t length, uint32_t i) {
  uint32_t n = 1;
  while (i + n < length && n < 128 && row[i + n] == row[i]) ++n;
  return n;
}

}  // namespace

void IffPackRow(const uint8_t* row, uint32_t length, std::vector<uint8_t>& out) {
  uint32_t i = 0;
  while (i < length) {
    const uint32_t run = RunLength(row, length, i);
    uint32_t end = i + run;
    if (run < 3) {
      // A literal goes on until a run of three or more begins, at most 128 bytes.
      end = i;
      while (end < length && end - i < 128 && RunLength(row, length, end) < 3) ++end;
    }
    // The last unit of a row never holds a single byte: an odd-width row's pad byte then
    // shares a unit with the last pixel, which decoders that cut units at the picture
    // width (rather than at the padded row length) rely on.
    if (end == length - 1 && end - i > 1) --end;
    if (run >= 3 && end - i >= 3) {
      out.push_back(static_cast<uint8_t>(257 - (end - i)));
      out.push_back(row[i]);
    } else {
      out.push_back(static_cast<uint8_t>(end - i - 1));
      out.insert(out.end(), row + i, row + end);
    }
    i = end;
  }
}

std::vector<uint8_t> IffEncodePicture(uint16_t width, uint16_t height, const uint8_t* pixels, uint32_t pitch,
                                      const uint8_t* colours, uint8_t compression) {
  const uint32_t rowLength = width + (width & 1u);
  std::vector<uint8_t> out;
  out.reserve(64 + 768 + static_cast<size_t>(rowLength + rowLength / 128 + 1) * height);
  PutId(out, "FORM");
  PutBe32(out, 0);
  PutId(out, "PBM ");
  PutBmhd(out, width, height, compression);

  size_t at = BeginChunk(out, "CMAP");
  out.insert(out.end(), colours, colours + 768);
  EndChunk(out, at);

  at = BeginChunk(out, "BODY");
  std::vector<uint8_t> row(rowLength, 0);
  for (uint32_t y = 0; y < height; ++y) {
    std::memcpy(row.data(), pixels + y * pitch, width);
    // The pad byte of an odd width repeats the last pixel, so it joins the row's last unit.
    if (width & 1) row[width] = row[width - 1];
    if (compression == IFF_STORED)
      out.insert(out.end(), row.begin(), row.end());
    else
      IffPackRow(row.data(), rowLength, out);
  }
  EndChunk(out, at);

  SetBe32(out, 4, static_cast<uint32_t>(out.size() - 8));
  return out;
}

int IffWritePicture(const char* name, uint16_t width, uint16_t height, const uint8_t* pixels, uint32_t pitch,
                    const uint8_t* colours, uint8_t compression, int scrambled) {
  std::vector<uint8_t> image = IffEncodePicture(width, height, pixels, pitch, colours, compression);
  if (scrambled) IffScramble(image.data(), image.size());
  SYS_FILE file;
  if (!file.Open(name) || !file.Rewrite()) return 0;
  return file.Write(image.data(), image.size());
}
