#pragma once
// Z_MAIN_SCROLL_VIEW: the credits: the lines of one text ('|' separates them; empty lines
// take their height but draw nothing) rise through the view one pixel per redraw, centred,
// entering at the bottom edge. Tick asks for a redraw every kStepMs milliseconds; once a
// draw finds no line left to show and none still to come from below (the last one has
// moved above the top), the view is finished and Tick answers 0.
#include <cstdint>

#include "gui/gui_element.h"

class Z_MAIN_SCROLL_VIEW : public GUI_ELEMENT {
 public:
  static constexpr uint32_t kStepMs = 70;
  // A line still counts as shown while its top lies at or below this row (it still
  // reaches into the view).
  static constexpr int32_t kTopLimit = -19;

  Z_MAIN_SCROLL_VIEW() = default;
  ~Z_MAIN_SCROLL_VIEW() override;

  void Draw(GFX_SURFACE* surface) override;

  // ClearFields; the element's Init (id 0, style 0 - the style argument is not used; the
  // view reads the font of text style 0); passive. The text is not copied: it must outlive
  // the view. The first step is due now; the offset starts at 1.
  void Init(const RECT& rect, uint8_t textStyle, const char* text);
  // 0 once finished; otherwise, when the next step is due, schedules the one after it and
  // invalidates; 1.
  int Tick();
  void ClearFields();
  void Release();

  int32_t Offset() const { return offset_; }
  bool IsFinished() const { return finished_; }
  const char* Text() const { return text_; }

 private:
  const char* text_ = nullptr;       // not owned
  const char* firstLine_ = nullptr;  // not owned: the line the walk starts at
  uint32_t nextStep_ = 0;            // tick count of the next redraw
  bool finished_ = false;
  int32_t offset_ = 0;  // pixels the text has risen into the view
};
