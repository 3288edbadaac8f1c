#pragma once
// Sample art is designed in RGB and stored as palette indices. PALETTE_CHOICE finds, for a
// wanted colour, the nearest entry of one of the data set's palette files among the
// entries that fixed art may use: not 0 (transparent), not 24-31 (the player-colour ramp
// every sprite draw may remap), not 224-250 (colour-cycling ranges and the players' map
// colours) and not 255 (overwritten by the game). Art of the main menu also keeps off the
// entries the menu replaces: the system's reserved colours (0-9, 246-255) and the player
// colours it puts into 220-225.
#include <cstdint>

class PALETTE_CHOICE {
 public:
  // Reads the colour map of an IFF palette file written by the palette generator, which
  // runs earlier. When it is missing or unreadable a message is printed and Loaded() is
  // false (every colour then maps to entry 1).
  explicit PALETTE_CHOICE(const char* paletteFile, bool menuArt = false);

  bool Loaded() const { return loaded_; }

  uint8_t Nearest(int r, int g, int b) const;
  static bool Usable(int entry);
  static bool UsableInMenu(int entry);

 private:
  uint8_t colours_[256 * 3] = {};
  bool menuArt_ = false;
  bool loaded_ = false;
};
