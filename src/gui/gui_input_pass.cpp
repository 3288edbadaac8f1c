/*
 * Counts nested input passes and delays deletion until the count returns to zero. With a desktop
 * pass holding a window pass the depth goes 1, 2, 1, 0, and only the last step deletes.
 */
#include "gui/gui_input_pass.h"

#include <utility>
#include <vector>

#include "gui/gui_element.h"
#include "gui/gui_window.h"

namespace {

int g_passDepth = 0;
std::vector<GUI_ELEMENT*> g_discardedElements;
std::vector<GUI_WINDOW*> g_discardedWindows;

}  // namespace

GUI_INPUT_PASS::GUI_INPUT_PASS() { ++g_passDepth; }

GUI_INPUT_PASS::~GUI_INPUT_PASS() {
  if (--g_passDepth == 0) DeleteDiscarded();
}

bool GUI_INPUT_PASS::IsRunning() { return g_passDepth > 0; }

void GUI_INPUT_PASS::Discard(GUI_ELEMENT* element) {
  if (!element) return;
  if (!IsRunning()) {
    delete element;
    return;
  }
  element->MarkRemoved();
  // Nothing filters duplicates, so an object may be discarded only once per pass or it would be
  // deleted twice.
  g_discardedElements.push_back(element);
}

void GUI_INPUT_PASS::Discard(GUI_WINDOW* window) {
  if (!window) return;
  if (!IsRunning()) {
    delete window;
    return;
  }
  window->MarkRemoved();
  g_discardedWindows.push_back(window);
}

void GUI_INPUT_PASS::DeleteDiscarded() {
  // No pass runs now, so destructors that remove further content delete it at once.
  std::vector<GUI_WINDOW*> windows = std::exchange(g_discardedWindows, {});
  // Both lists are emptied before any delete, so destructors never change a vector being walked.
  std::vector<GUI_ELEMENT*> elements = std::exchange(g_discardedElements, {});
  for (GUI_WINDOW* window : windows) delete window;
  for (GUI_ELEMENT* element : elements) delete element;
}
