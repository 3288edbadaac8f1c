#pragma once
// Element ids of the side panel's buttons (60-213). The panel's event handler
// (side_panel_events.cpp) acts on them; the pages create their buttons with them.
#include <cstdint>

// Frame.
constexpr uint16_t SPID_TAB_BUILD = 60;
constexpr uint16_t SPID_DISTRIBUTION_FIRST = 61;  // 61-64: the four distribution pages
constexpr uint16_t SPID_DISTRIBUTION_LAST = 64;
constexpr uint16_t SPID_TAB_STATISTICS = 65;
constexpr uint16_t SPID_TAB_GAME_MENU = 67;
constexpr uint16_t SPID_BACK = 68;
// Game menu, save and load lists, quit question.
constexpr uint16_t SPID_SAVE = 69;
constexpr uint16_t SPID_LOAD = 70;
constexpr uint16_t SPID_OPTIONS = 71;
constexpr uint16_t SPID_QUIT = 72;
constexpr uint16_t SPID_QUIT_YES = 73;
constexpr uint16_t SPID_QUIT_NO = 74;
constexpr uint16_t SPID_SAVE_SLOT_FIRST = 75;  // 75-83: slots 0-8 (slot 9 is the autosave's)
constexpr uint16_t SPID_SAVE_SLOT_LAST = 83;
constexpr uint16_t SPID_LOAD_SLOT_FIRST = 85;  // 85-94: slots 0-9
constexpr uint16_t SPID_LOAD_SLOT_LAST = 94;
// Options.
constexpr uint16_t SPID_PALETTE_DOWN = 96;
constexpr uint16_t SPID_PALETTE_UP = 97;
constexpr uint16_t SPID_MOUSE_SPEED = 98;
constexpr uint16_t SPID_SOUND_VOLUME = 99;
constexpr uint16_t SPID_MUSIC_VOLUME = 100;
constexpr uint16_t SPID_MUSIC_TYPE = 101;
constexpr uint16_t SPID_AUTOSAVE = 102;
constexpr uint16_t SPID_SCROLLING = 103;
constexpr uint16_t SPID_NEXT_TRACK = 105;
// Build page.
constexpr uint16_t SPID_HOUSE_FIRST = 106;  // 106-130: the house grid
constexpr uint16_t SPID_HOUSE_LAST = 130;
constexpr uint16_t SPID_TOOL_ROAD = 135;
constexpr uint16_t SPID_TOOL_FIELD = 136;
constexpr uint16_t SPID_TOOL_WINE_FIELD = 137;
constexpr uint16_t SPID_TOOL_ERASER = 140;
// Unit page.
constexpr uint16_t SPID_WALK = 142;
constexpr uint16_t SPID_ATTACK = 143;
constexpr uint16_t SPID_TURN_LEFT = 144;
constexpr uint16_t SPID_TURN_RIGHT = 145;
constexpr uint16_t SPID_HALT = 146;
constexpr uint16_t SPID_WIDEN = 147;
constexpr uint16_t SPID_NARROW = 148;
constexpr uint16_t SPID_JOIN = 149;
constexpr uint16_t SPID_SPLIT = 150;
constexpr uint16_t SPID_FEED = 152;
constexpr uint16_t SPID_STORM = 153;
constexpr uint16_t SPID_UNIT_RETURN = 154;  // unit sub-pages: back to the unit page
// House pages.
constexpr uint16_t SPID_DEMOLISH_QUESTION = 156;
constexpr uint16_t SPID_DEMOLISH = 157;
constexpr uint16_t SPID_DELIVERIES = 158;
constexpr uint16_t SPID_REPAIR = 159;
constexpr uint16_t SPID_SCHOOL_QUEUE_FIRST = 160;  // 160-164: the school's queue slots
constexpr uint16_t SPID_SCHOOL_QUEUE_LAST = 164;
constexpr uint16_t SPID_SCHOOL_TRAINING = 165;
constexpr uint16_t SPID_SCHOOL_NEXT = 166;
constexpr uint16_t SPID_SCHOOL_PREVIOUS = 167;
constexpr uint16_t SPID_SCHOOL_ADD = 168;
constexpr uint16_t SPID_ORDER_LESS_FIRST = 169;  // 169-172: a workshop's output slots
constexpr uint16_t SPID_ORDER_LESS_LAST = 172;
constexpr uint16_t SPID_ORDER_MORE_FIRST = 173;  // 173-176
constexpr uint16_t SPID_ORDER_MORE_LAST = 176;
constexpr uint16_t SPID_BARRACKS_PREVIOUS = 177;
constexpr uint16_t SPID_BARRACKS_NEXT = 178;
constexpr uint16_t SPID_BARRACKS_EQUIP = 179;
constexpr uint16_t SPID_STORE_WARE_FIRST = 180;  // 180-206: a store's ware accept toggles
constexpr uint16_t SPID_STORE_WARE_LAST = 206;
constexpr uint16_t SPID_STORE_FILL = 205;        // ware 25's toggle, see side_panel_events.cpp
constexpr uint16_t SPID_STORE_CLEAR_GOALS = 206;  // ware 26's toggle
// Distribution pages.
constexpr uint16_t SPID_DISTRIBUTION_SLIDER_FIRST = 208;  // 208-211: the rows' sliders
constexpr uint16_t SPID_DISTRIBUTION_SLIDER_LAST = 213;
