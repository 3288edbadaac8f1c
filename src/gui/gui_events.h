#pragma once
// The vocabulary shared by every GUI element, window and desktop: the event codes an element
// reports through OnEvent(id, event, modifiers), the modifier bits that come with them, the
// element flag bits that drive drawing and the input pass, and the window flag bits.
#include <cstdint>

// Event codes.
constexpr uint16_t GUI_EVENT_LEFT_CLICK = 1;
constexpr uint16_t GUI_EVENT_RIGHT_CLICK = 3;
constexpr uint16_t GUI_EVENT_HOVER = 5;  // every pass while over an element with GUI_FLAG_HOVER_EVENTS
constexpr uint16_t GUI_EVENT_LEAVE = 6;  // once, when the mouse leaves an element that had a hover event
constexpr uint16_t GUI_EVENT_KEY = 7;    // the element's bound key

// Modifier bits of an event: the keyboard's Alt, Shift and Ctrl.
constexpr uint32_t GUI_MOD_ALT = 0x20000000;
constexpr uint32_t GUI_MOD_SHIFT = 0x40000000;
constexpr uint32_t GUI_MOD_CTRL = 0x80000000;

// "No help text" for an element's help id and the desktop's help id.
constexpr uint16_t GUI_NO_HELP = 0xFFFF;

// Element flag bits.
constexpr uint16_t GUI_FLAG_HOVER = 0x0002;          // the mouse is over the element
constexpr uint16_t GUI_FLAG_DISABLED = 0x0004;       // no events, only its help id; drawn disabled
constexpr uint16_t GUI_FLAG_LEFT_DOWN = 0x0008;      // left press on it (also while its key is held)
constexpr uint16_t GUI_FLAG_RIGHT_DOWN = 0x0010;     // right press on it (also while its key is held)
constexpr uint16_t GUI_FLAG_DIRTY = 0x0020;          // draw at the window's next Draw
constexpr uint16_t GUI_FLAG_PASSIVE = 0x0040;        // no events, only its help id (views)
constexpr uint16_t GUI_FLAG_DIRTY_AGAIN = 0x0080;    // keep GUI_FLAG_DIRTY for one more Draw
constexpr uint16_t GUI_FLAG_KEY_DOWN = 0x0100;       // the bound key is held
constexpr uint16_t GUI_FLAG_HOVER_EVENTS = 0x0200;   // send hover events
constexpr uint16_t GUI_FLAG_HOVER_SENT = 0x0400;     // a hover event went out; a leave event is due
constexpr uint16_t GUI_FLAG_CAPTURE = 0x0800;        // with GUI_FLAG_LEFT_ON_PRESS: a left press captures
constexpr uint16_t GUI_FLAG_LEFT_ON_PRESS = 0x1000;  // left click on press, again every pass while held
constexpr uint16_t GUI_FLAG_RIGHT_ON_PRESS = 0x2000; // right click on press, again every pass while held
constexpr uint16_t GUI_FLAG_KEY_ON_PRESS = 0x4000;   // key event when the key goes down, not on release

// Window flag bits.
constexpr uint16_t GUI_WINDOW_NO_BACKGROUND = 0x0001;  // DrawBackground paints nothing

// Number of style slots of a desktop.
constexpr int GUI_TEXT_STYLE_COUNT = 20;
constexpr int GUI_WINDOW_STYLE_COUNT = 10;
