/*
 * Turns a result code of the session service into an English sentence by searching one constant
 * table from top to bottom. The table and its lookup rest on the same end mark: 50 rows carry
 * texts, and a 51st whose text starts with '@' stops the search, so no real text may begin with
 * that character. The array size is fixed by NET_ERROR_TABLE_ROWS in the header, so adding a row
 * means raising that constant too, or the initializer no longer fits. The table is never written,
 * so lookups need no lock or setup call.
 */
#include "net/net_errors.h"

// Searched in order; the row whose text begins with '@' ends the table.
const NET_ERROR_ROW g_netErrorTable[NET_ERROR_TABLE_ROWS + 1] = {
    {static_cast<int32_t>(0x8877000Au), "The session is full or an incorrect password was supplied."},
    {static_cast<int32_t>(0x88770014u), "The requested operation cannot be performed because there are existing active players."},
    {static_cast<int32_t>(0x88770005u), "This object is already initialized."},
    {static_cast<int32_t>(0x887703FCu), "The application has not been started yet."},
    {static_cast<int32_t>(0x887707D0u), "The password or credentials supplied could not be authenticated."},
    {static_cast<int32_t>(0x887703E8u), "The data buffer is too large to store."},
    {static_cast<int32_t>(0x8877010Eu), "A message cannot be sent because the transmission medium is busy."},
    {static_cast<int32_t>(0x8877001Eu), "The supplied buffer is not large enough to contain the requested data."},
    {static_cast<int32_t>(0x88770028u), "The player cannot be added to the session."},
    {static_cast<int32_t>(0x88770032u), "A new group cannot be created."},
    {static_cast<int32_t>(0x8877003Cu), "A new player cannot be created."},
    {static_cast<int32_t>(0x887703F2u), "Unable to start the application."},
    {static_cast<int32_t>(0x88770046u), "A new session cannot be created."},
    {static_cast<int32_t>(0x8877080Cu), "No credentials were supplied and the cryptography interface could not be loaded."},
    {static_cast<int32_t>(0x887707F8u), "The security package could not be loaded."},
    {static_cast<int32_t>(0x887707DAu), "No credentials were supplied and the security support interface could not be loaded."},
    {static_cast<int32_t>(0x88770050u), "The capabilities of the connection are not available yet."},
    {static_cast<int32_t>(0x8877015Eu), "The method is in the process of connecting to the network."},
    {static_cast<int32_t>(0x887707E4u), "The requested information could not be digitally encrypted."},
    {static_cast<int32_t>(0x8877005Au), "An exception occurred when processing the request."},
    {static_cast<int32_t>(0x80004005u), "An undefined error condition occurred."},
    {static_cast<int32_t>(0x88770078u), "The flags passed to this method are invalid."},
    {static_cast<int32_t>(0x8877009Bu), "The group ID is not recognized as a valid group ID for this game session."},
    {static_cast<int32_t>(0x88770406u), "The interface parameter is invalid."},
    {static_cast<int32_t>(0x88770082u), "The object pointer is invalid or the object is not ready."},
    {static_cast<int32_t>(0x80070057u), "One or more of the parameters passed to the method are invalid."},
    {static_cast<int32_t>(0x88770154u), "An invalid password was supplied when attempting to join a session that requires a password."},
    {static_cast<int32_t>(0x88770096u), "The player ID is not recognized as a valid player ID for this game session."},
    {static_cast<int32_t>(0x88770820u), "The session could not be opened because the credentials are not valid."},
    {static_cast<int32_t>(0x887700A0u), "The communication link underneath is not capable of this function."},
    {static_cast<int32_t>(0x887700AAu), "No communication link was established."},
    {static_cast<int32_t>(0x80004002u), "The interface is not supported."},
    {static_cast<int32_t>(0x887700BEu), "There are no messages in the receive queue."},
    {static_cast<int32_t>(0x887700C8u), "No name server (host) could be found or created."},
    {static_cast<int32_t>(0x8877014Au), "The session is not accepting any new players."},
    {static_cast<int32_t>(0x887700D2u), "There are no active players in the session."},
    {static_cast<int32_t>(0x887700DCu), "There are no existing sessions for this game."},
    {static_cast<int32_t>(0x8877042Eu), "The application was not started from a lobby."},
    {static_cast<int32_t>(0x88770816u), "An action cannot be performed because a player is not logged in."},
    {static_cast<int32_t>(0x8007000Eu), "There is insufficient memory to perform the requested operation."},
    {static_cast<int32_t>(0x8877012Cu), "A player has lost the connection to the session."},
    {static_cast<int32_t>(0x887700E6u), "The message being sent is too large."},
    {static_cast<int32_t>(0x88770136u), "The connection to the session has been lost."},
    {static_cast<int32_t>(0x887707EEu), "The requested information could not be digitally signed."},
    {static_cast<int32_t>(0x887700F0u), "The operation could not be completed in the specified time."},
    {static_cast<int32_t>(0x887700FAu), "The requested function is not available at this time."},
    {static_cast<int32_t>(0x88770140u), "The requested object has not been initialized."},
    {static_cast<int32_t>(0x8877041Au), "An unknown application was specified."},
    {static_cast<int32_t>(0x80004001u), "The function is not available in this implementation."},
    {static_cast<int32_t>(0x88770118u), "The user canceled the connection process."},
    {0, "@"},
};

// Compares the whole 32-bit value, so a code matches only its exact row, and if two rows ever
// shared a code the earlier one would win. For example, DPERR_TIMEOUT (0x887700F0) passes 44 rows
// and returns the text of the 45th. The end mark is tested before the code because that row holds
// result 0: with the order reversed, DP_OK would match it and return "@". The pointer leads into
// the table or to a string literal, so it is never null, stays valid for the whole run and must
// not be freed or written through.
const char* NetErrorText(HRESULT result) {
  for (const NET_ERROR_ROW& row : g_netErrorTable) {
    if (row.text[0] == '@') break;
    if (row.result == result) return row.text;
  }
  // Reached by a code without a row, and by DP_OK as well, since no row with a real text carries
  // 0. The returned text therefore does not show by itself that a call failed; a caller has to
  // test the result first. The number is not part of the text, so a caller that needs to tell
  // unlisted codes apart must keep the result.
  return "DPlay-Error: Unknown Error.";
}
