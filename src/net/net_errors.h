#pragma once
// The session service's result codes and the error table that turns them into the texts the
// menu shows in its status line.
#include <cstdint>

using HRESULT = int32_t;

constexpr HRESULT DP_OK = 0;
constexpr HRESULT DPERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x88770005u);
constexpr HRESULT DPERR_ACCESSDENIED = static_cast<HRESULT>(0x8877000Au);
constexpr HRESULT DPERR_BUFFERTOOSMALL = static_cast<HRESULT>(0x8877001Eu);
constexpr HRESULT DPERR_CANTCREATEPLAYER = static_cast<HRESULT>(0x8877003Cu);
constexpr HRESULT DPERR_CANTCREATESESSION = static_cast<HRESULT>(0x88770046u);
constexpr HRESULT DPERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DPERR_INVALIDOBJECT = static_cast<HRESULT>(0x88770082u);
constexpr HRESULT DPERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DPERR_INVALIDPLAYER = static_cast<HRESULT>(0x88770096u);
constexpr HRESULT DPERR_NOCONNECTION = static_cast<HRESULT>(0x887700AAu);
constexpr HRESULT DPERR_NOMESSAGES = static_cast<HRESULT>(0x887700BEu);
constexpr HRESULT DPERR_NOSESSIONS = static_cast<HRESULT>(0x887700DCu);
constexpr HRESULT DPERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DPERR_SENDTOOBIG = static_cast<HRESULT>(0x887700E6u);
constexpr HRESULT DPERR_TIMEOUT = static_cast<HRESULT>(0x887700F0u);
constexpr HRESULT DPERR_UNAVAILABLE = static_cast<HRESULT>(0x887700FAu);
constexpr HRESULT DPERR_CONNECTIONLOST = static_cast<HRESULT>(0x88770136u);
constexpr HRESULT DPERR_NONEWPLAYERS = static_cast<HRESULT>(0x8877014Au);
constexpr HRESULT DPERR_INVALIDPASSWORD = static_cast<HRESULT>(0x88770154u);
constexpr HRESULT DPERR_UNINITIALIZED = static_cast<HRESULT>(0x88770140u);

// One row of the error table. The first row whose text begins with '@' ends the table.
struct NET_ERROR_ROW {
  int32_t result;
  char text[300];
};

constexpr int NET_ERROR_TABLE_ROWS = 50;
extern const NET_ERROR_ROW g_netErrorTable[NET_ERROR_TABLE_ROWS + 1];

// The table's text for `result`, or "DPlay-Error: Unknown Error." when no row has it.
const char* NetErrorText(HRESULT result);
