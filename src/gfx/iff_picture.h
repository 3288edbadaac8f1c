#pragma once
// IFF pictures: the game's full-screen pictures, palettes (".bbm", ".lbm") and terrain
// texture pages ("data\gfx\text%d.dat", stored scrambled) are IFF "FORM" files holding one
// 8-bit chunky picture ("PBM " layout): a BMHD header, a 256-colour CMAP and a BODY of rows
// of width + (width & 1) bytes, stored or packed with ByteRun1 row by row. Numbers are
// big-endian. The readers need all three chunks, even when they use only one of them.
//
// Every file is untrusted: chunks are found by walking the chunk list within the bytes
// read, a short CMAP gives only the colours present, and the body decoder never reads past
// the BODY chunk nor writes past the picture. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

class GFX_BOB;
struct GFX_PALETTE;
struct GFX_SURFACE;

// The one-byte key every byte of a scrambled file is exclusive-or'ed with.
constexpr uint8_t IFF_SCRAMBLE_KEY = 0xA5;
// BMHD compression byte: 0 stored, any other value ByteRun1.
constexpr uint8_t IFF_STORED = 0;
constexpr uint8_t IFF_BYTERUN1 = 1;

// Finds a chunk of the FORM image by walking its chunk list. Returns a pointer to the
// chunk's 4-byte id, or null; `dataSize` (when given) receives the number of data bytes
// that follow its 8-byte chunk header, cut to the bytes the image really holds.
const uint8_t* IffFindChunk(const uint8_t* image, uint32_t imageSize, const char* id, uint32_t* dataSize = nullptr);

// A new sprite of the picture's size holding the decoded pixels (offsets 0), or null when
// the file is missing, empty, unreadable or lacks a chunk. The colour map is not read.
GFX_BOB* IffLoadPicture(const char* name, int scrambled);
// Only the colour map; 1 / 0.
int IffLoadPaletteOnly(const char* name, GFX_PALETTE& palette);
// The colour map, and the body decoded into an existing sprite, clipped to its size; 1 / 0.
int IffLoadPictureInto(const char* name, GFX_BOB& sprite, GFX_PALETTE& palette);
// The CMAP entries of a file image into the palette (at most 256; a short map sets only
// the entries it holds); 0 when there is no CMAP.
int IffLoadPalette(const uint8_t* image, uint32_t imageSize, GFX_PALETTE& palette);
// The BODY of a file image into the sprite, clipped to the sprite's size; 0 when the BMHD
// or BODY chunk is missing or malformed.
int IffDecodeBody(GFX_BOB& sprite, const uint8_t* image, uint32_t imageSize);
// Loads an unscrambled picture, draws it opaque at (0, 0) and deletes it.
void IffShowPicture(GFX_SURFACE& surface, const char* name);

// Exclusive-ors every byte with IFF_SCRAMBLE_KEY (scrambling and unscrambling alike).
void IffScramble(uint8_t* data, size_t size);

// Writer: the picture (width x height pixels read with `pitch`) and its 256-colour map
// (768 bytes of red, green, blue) as a "PBM " image, stored or ByteRun1-packed.
std::vector<uint8_t> IffEncodePicture(uint16_t width, uint16_t height, const uint8_t* pixels, uint32_t pitch,
                                      const uint8_t* colours, uint8_t compression);
// Packs one body row with ByteRun1 and appends it to `out`.
void IffPackRow(const uint8_t* row, uint32_t length, std::vector<uint8_t>& out);
// Encodes and writes the file (replacing it), scrambled when asked; 1 / 0.
int IffWritePicture(const char* name, uint16_t width, uint16_t height, const uint8_t* pixels, uint32_t pitch,
                    const uint8_t* colours, uint8_t compression, int scrambled);
