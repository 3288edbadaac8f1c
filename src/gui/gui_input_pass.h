#pragma once
// GUI_INPUT_PASS: marks the time an input pass runs, so that elements and windows taken out
// of the tree by an event handler stay alive until the pass has returned through them.
// Desktop and window input passes hold one on their stack; passes nest (a desktop pass runs
// window passes). While one runs, Discard keeps the object aside; when the outermost pass
// ends, everything kept is deleted. Outside a pass Discard deletes at once. Main thread only.
class GUI_ELEMENT;
class GUI_WINDOW;

class GUI_INPUT_PASS {
 public:
  GUI_INPUT_PASS();
  ~GUI_INPUT_PASS();
  GUI_INPUT_PASS(const GUI_INPUT_PASS&) = delete;
  GUI_INPUT_PASS& operator=(const GUI_INPUT_PASS&) = delete;

  static bool IsRunning();
  // The object must already be unlinked from its window.
  static void Discard(GUI_ELEMENT* element);
  static void Discard(GUI_WINDOW* window);

 private:
  static void DeleteDiscarded();
};
