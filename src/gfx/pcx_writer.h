#pragma once
// Screenshots: the surface as an 8-bit run-length PCX file ("shot%.3d.pcx"). The rows are
// encoded in runs of at most 63 equal pixels, each row padded to an even length, followed
// by the palette marker 12 and 256 colours: entry 0 black, 1-254 from the given colours,
// 255 white. Main thread only.
#include <cstdint>

struct GFX_SURFACE;

// The largest encoding of a width x height picture: header, two bytes per pixel, one pad
// byte per row of an odd width, the palette marker and the palette.
uint32_t PcxMaxEncodedSize(uint16_t width, uint16_t height);
// Encodes the surface into `buffer` (at least PcxMaxEncodedSize bytes); the encoded length.
uint32_t PcxEncode(const GFX_SURFACE& surface, const uint8_t* colours, uint8_t* buffer);
// Writes the surface (its width and height, rows read with its pitch) as a PCX file with
// the given 768-byte colour array. Reports nothing: a failed allocation leaves no file.
void PcxWriteFile(const char* name, const GFX_SURFACE& surface, const uint8_t* colours);
inline void PcxWriteScreenshot(const char* name, const GFX_SURFACE& surface, const uint8_t* colours) {
  PcxWriteFile(name, surface, colours);
}
