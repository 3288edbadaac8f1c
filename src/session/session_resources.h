#pragma once
// The game resources a running session owns (created by GAME_SESSION::Start, released by
// GAME_SESSION::End, cleared by GAME_SESSION::Reset) and the session's links to the
// devices and the game screen.
#include <cstdint>

struct GFX_SURFACE;
class GFX_BOB;
class GFX_BOB_LIST;
class GFX_FONT;
struct GFX_PALETTE;
class TEXT_LIBRARY;

constexpr int GUI_PICTURES = 9;  // the first pictures of the GUI pack; 0 is the mouse cursor

extern TEXT_LIBRARY* g_gameText;         // "data\misc\text.lib"
extern GFX_BOB_LIST* g_guiSprites;       // "data\gfx\res\gui.rx"
extern GFX_BOB* g_guiPictures[GUI_PICTURES];
extern GFX_FONT* g_fontGame;
extern GFX_FONT* g_fontMini;
extern GFX_FONT* g_fontAntiqua;
extern GFX_FONT* g_fontOutline;
extern GFX_FONT* g_fontGrey;
extern GFX_FONT* g_fontMetal;
// The game palette, with its colour cycling (part of the graphics tables).
extern GFX_PALETTE* g_gamePalette;

// The shared resources a session start loads before it builds the world: element
// definitions, terrain patterns, the game texts, the GUI pictures and the mouse cursor.
void LoadResourcesBeforeWorld();
// What the start loads after the world exists: the fonts; then the palette goes to the
// display and the input is polled once.
void LoadResourcesAfterWorld();
// Releases every session resource that exists and clears its pointer.
void ReleaseSessionResources();
// After the mission script or a savegame filled the session's colour settings: the player
// remaps and map colours are built from them and the palette goes to the display.
void ApplySessionColours();
// Clears the session state that lives beside the record (host end flags).
void ResetSessionSideState();

// The 768 colours of the game palette (red, green, blue) for screenshots; the grey ramp
// the display starts with while there is no game palette.
void SessionPaletteColours(uint8_t colours[768]);

// One of the five 256-byte shade remaps of the graphics tables (0 darkens, as the pause
// screen does); null while the tables do not exist.
const uint8_t* SessionShadeRemap(int index);

// Frame glue: present with the game's draw callback, poll the input devices, advance the
// palette's colour cycling, let the in-game desktop process input (0 = the player quit).
using SessionRenderCallback = void (*)(GFX_SURFACE* surface);
void SetSessionRenderCallback(SessionRenderCallback callback);
void PresentGameFrame();
void PollGameInput();
void AdvanceColourCycling();
// The game screen's input pass (the in-game desktop's), installed by the shell.
using SessionInputCallback = int (*)();
void SetSessionInputCallback(SessionInputCallback callback);
int ProcessGameInput();

// The game's end goes through the shell, which ends the session (LeaveGame).
using SessionLeaveCallback = void (*)();
void SetSessionLeaveCallback(SessionLeaveCallback callback);
void LeaveRunningGame();

// Network-game end on the host: sets the host end request when this machine is the host
// and its end is not yet pending; true when it did (the host leaves at a later check).
bool RequestHostEnd();
bool IsNetworkHost();
bool AutosaveEnabled();

extern int32_t g_hostEndRequest;
extern int32_t g_hostEndPending;
