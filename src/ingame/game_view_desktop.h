#pragma once
// The two game views that lie over the map and repaint the screen's background (the
// desktop's) under themselves rather than a window's:
//   G_DESKTOP_HELP_VIEW  the help line at the bottom of the map: the help text of the
//                        element under the mouse, in the style's font and own colours;
//   G_MESSAGE_ELEMENT    one of the message icons at the map's left edge: the icon of the
//                        stored message's kind (GUI sprite 490 + kind), lit while hovered.
//                        Without a message it is disabled and shows only the background.
#include <cstdint>

#include "gui/gui_element.h"

class G_DESKTOP_HELP_VIEW : public GUI_ELEMENT {
 public:
  G_DESKTOP_HELP_VIEW() = default;
  ~G_DESKTOP_HELP_VIEW() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;

  // Clear; a passive element with the style, no help id and no key.
  void Init(const RECT& rect, uint8_t textStyle);
  // 0 shows nothing.
  void SetTextId(uint16_t textId);
  void Clear() { textId_ = 0; }
  void Release() { Clear(); }

  uint16_t TextId() const { return textId_; }

 private:
  uint16_t textId_ = 0;
};

class G_MESSAGE_ELEMENT : public GUI_ELEMENT {
 public:
  static constexpr uint16_t NO_MESSAGE = 0xFFFF;

  G_MESSAGE_ELEMENT() = default;
  ~G_MESSAGE_ELEMENT() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;

  // Clear; the element with its id (47-58) and style, no help id, no key; disabled.
  void Init(const RECT& rect, uint16_t id, uint8_t textStyle);
  // The message store's record index; enabled exactly while it is not NO_MESSAGE.
  void SetMessage(uint16_t index);
  void Clear() { message_ = NO_MESSAGE; }
  void Release() { Clear(); }

  uint16_t Message() const { return message_; }

 private:
  uint16_t message_ = NO_MESSAGE;
};
