// The IFF picture readers: chunk walk, colour map, body decoding (stored and ByteRun1).
#include "gfx/iff_picture.h"

#include <cstring>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_palette.h"
#include "gfx/gfx_surface.h"
#include "sys/memory.h"
#include "sys/sys_file.h"

namespace {

constexpr uint32_t kFormHeader = 12;   // "FORM", size, form type
constexpr uint32_t kChunkHeader = 8;   // id, size
constexpr uint32_t kBmhdSize = 20;
// The largest picture accepted: well above the game's full-screen pictures, far below what
// a forged header could ask for (65535 x 65535).
constexpr uint32_t kMaxPixels = 4096u * 4096u;

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The fields of a BMHD this reader uses.
struct IFF_HEADER {
  uint16_t width;
  uint16_t height;
  uint8_t compression;
};

bool ReadHeader(const uint8_t* image, uint32_t imageSize, IFF_HEADER& header) {
  uint32_t size = 0;
  const uint8_t* bmhd = IffFindChunk(image, imageSize, "BMHD", &size);
  if (!bmhd || size < kBmhdSize) return false;
  const uint8_t* data = bmhd + kChunkHeader;
  header.width = Be16(data);
  header.height = Be16(data + 2);
  header.compression = data[10];
  return header.width > 0 && header.height > 0 &&
         static_cast<uint32_t>(header.width) * header.height <= kMaxPixels;
}

// Writes decoded body bytes into the sprite, one row of `rowLength` bytes (the picture
// width plus the pad byte of odd widths) at a time. Each unit of bytes is cut at the row
// end, and the part of it beyond the sprite's width or height is dropped.
class BODY_SINK {
 public:
  BODY_SINK(GFX_BOB& sprite, uint32_t rowLength) : sprite_(sprite), rowLength_(rowLength) {}

  // `count` copies of `value`, or `count` bytes from `source` when it is given; returns the
  // number the row had room for.
  uint32_t Put(const uint8_t* source, uint8_t value, uint32_t count) {
    const uint32_t room = rowLength_ - column_;
    if (count > room) count = room;
    if (row_ < sprite_.height && column_ < sprite_.width) {
      const uint32_t visible = count < sprite_.width - column_ ? count : sprite_.width - column_;
      uint8_t* target = sprite_.pixels + row_ * static_cast<uint32_t>(sprite_.width) + column_;
      if (source)
        std::memcpy(target, source, visible);
      else
        std::memset(target, value, visible);
    }
    column_ += count;
    return count;
  }
  // Ends a unit: a row is complete when its column reaches the row length. A run that
  // would reach past the row end (malformed: ByteRun1 packs every row by itself) has been
  // cut there by Put, so it can never spill into the next row.
  void EndUnit() {
    if (column_ >= rowLength_) {
      column_ = 0;
      ++row_;
    }
  }
  uint32_t Row() const { return row_; }

 private:
  GFX_BOB& sprite_;
  uint32_t rowLength_;
  uint32_t column_ = 0;
  uint32_t row_ = 0;
};

void DecodeStored(BODY_SINK& sink, const uint8_t* body, uint32_t size, uint32_t rowLength, uint32_t height) {
  // A truncated body leaves the pixels it does not reach as they were.
  uint32_t pos = 0;
  while (sink.Row() < height && pos < size) {
    const uint32_t count = size - pos < rowLength ? size - pos : rowLength;
    pos += sink.Put(body + pos, 0, count);
    sink.EndUnit();
  }
}

void DecodeByteRun1(BODY_SINK& sink, const uint8_t* body, uint32_t size, uint32_t height) {
  uint32_t pos = 0;
  while (sink.Row() < height && pos < size) {
    const uint8_t control = body[pos++];
    if (control < 128) {
      // Literal: the next control + 1 bytes, as far as the chunk holds them; the bytes
      // that do not fit the row are skipped.
      const uint32_t wanted = control + 1u;
      const uint32_t present = size - pos < wanted ? size - pos : wanted;
      sink.Put(body + pos, 0, present);
      pos += present;
    } else if (control > 128) {
      if (pos >= size) break;
      const uint8_t value = body[pos++];
      sink.Put(nullptr, value, 257u - control);
    }
    // 128 is a no-op.
    sink.EndUnit();
  }
}

// Loads the file into memory (unscrambled) and checks for the three chunks the readers
// need. The caller frees the image with MemFree.
uint8_t* LoadImage(const char* name, int scrambled, uint32_t& size) {
  uint8_t* image = LoadWholeFile(name, &size);
  if (!image) return nullptr;
  if (scrambled) IffScramble(image, size);
  if (size == 0 || !IffFindChunk(image, size, "BMHD") || !IffFindChunk(image, size, "BODY") ||
      !IffFindChunk(image, size, "CMAP")) {
    MemFree(image);
    return nullptr;
  }
  return image;
}

}  // namespace

const uint8_t* IffFindChunk(const uint8_t* image, uint32_t imageSize, const char* id, uint32_t* dataSize) {
  if (!image || imageSize < kFormHeader || std::memcmp(image, "FORM", 4) != 0) return nullptr;
  uint32_t pos = kFormHeader;
  while (imageSize - pos >= kChunkHeader) {
    const uint8_t* chunk = image + pos;
    const uint32_t left = imageSize - pos - kChunkHeader;
    const uint32_t declared = Be32(chunk + 4);
    if (std::memcmp(chunk, id, 4) == 0) {
      if (dataSize) *dataSize = declared < left ? declared : left;
      return chunk;
    }
    if (declared >= left) break;
    // Chunks are padded to an even length.
    const uint32_t padded = declared + (declared & 1);
    if (padded >= left) break;
    pos += kChunkHeader + padded;
  }
  return nullptr;
}

int IffLoadPalette(const uint8_t* image, uint32_t imageSize, GFX_PALETTE& palette) {
  uint32_t size = 0;
  const uint8_t* cmap = IffFindChunk(image, imageSize, "CMAP", &size);
  if (!cmap) return 0;
  const uint8_t* rgb = cmap + kChunkHeader;
  uint32_t entries = size / 3;
  if (entries > GFX_PALETTE::kEntries) entries = GFX_PALETTE::kEntries;
  for (uint32_t i = 0; i < entries; ++i) palette.SetEntry(static_cast<int>(i), rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  return 1;
}

int IffDecodeBody(GFX_BOB& sprite, const uint8_t* image, uint32_t imageSize) {
  IFF_HEADER header;
  if (!ReadHeader(image, imageSize, header)) return 0;
  uint32_t size = 0;
  const uint8_t* body = IffFindChunk(image, imageSize, "BODY", &size);
  if (!body) return 0;
  if (!sprite.pixels) return 1;  // nothing to decode into
  const uint32_t rowLength = header.width + (header.width & 1u);
  BODY_SINK sink(sprite, rowLength);
  if (header.compression == IFF_STORED)
    DecodeStored(sink, body + kChunkHeader, size, rowLength, header.height);
  else
    DecodeByteRun1(sink, body + kChunkHeader, size, header.height);
  return 1;
}

GFX_BOB* IffLoadPicture(const char* name, int scrambled) {
  uint32_t size = 0;
  uint8_t* image = LoadImage(name, scrambled, size);
  if (!image) return nullptr;
  IFF_HEADER header;
  GFX_BOB* sprite = nullptr;
  if (ReadHeader(image, size, header)) {
    sprite = new GFX_BOB;
    if (!sprite->Create(header.width, header.height, nullptr) || !IffDecodeBody(*sprite, image, size)) {
      delete sprite;
      sprite = nullptr;
    }
  }
  MemFree(image);
  return sprite;
}

int IffLoadPaletteOnly(const char* name, GFX_PALETTE& palette) {
  uint32_t size = 0;
  uint8_t* image = LoadImage(name, 0, size);
  if (!image) return 0;
  const int ok = IffLoadPalette(image, size, palette);
  MemFree(image);
  return ok;
}

int IffLoadPictureInto(const char* name, GFX_BOB& sprite, GFX_PALETTE& palette) {
  uint32_t size = 0;
  uint8_t* image = LoadImage(name, 0, size);
  if (!image) return 0;
  const int ok = IffLoadPalette(image, size, palette) && IffDecodeBody(sprite, image, size);
  MemFree(image);
  return ok;
}

void IffShowPicture(GFX_SURFACE& surface, const char* name) {
  GFX_BOB* picture = IffLoadPicture(name, 0);
  if (!picture) return;
  picture->DrawOpaque(&surface, 0, 0);
  delete picture;
}

void IffScramble(uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) data[i] ^= IFF_SCRAMBLE_KEY;
}
