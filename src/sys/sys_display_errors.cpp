// The display's error table: the text of every result code its device can report, shown in
// the "ERROR" box. Searched from the first row; the closing row (code 0, "DD:END") answers
// every code that is not in the table.
#include <cstdint>

#include "sys/sys_display.h"

namespace {

// One row of the table. The text points at a string literal, which lives as long as the program,
// so a pointer handed out by FindErrorText stays valid and must be neither freed nor written to.
struct DISPLAY_ERROR {
  const char* text;
  // Unsigned because most codes have the top bit set: 0x88760005 does not fit a signed 32-bit
  // integer, and the braces of the table would reject it as a narrowing conversion. It also
  // matches the type of the `result` that is looked up.
  uint32_t code;
};

// The rows are not sorted by code: 0x80004005 stands between 0x88760037 and 0x8876005A, so a
// binary search would miss rows. The first match wins, which means a second row with the same code
// would never be shown. Different codes may share a text, as 0x8007000E and 0x8876017C do. New
// rows go before the closing one, because the search stops there. A long text is split into
// adjacent literals that the compiler joins: there is no comma between them, and the space at the
// end of the first part keeps the words apart.
constexpr DISPLAY_ERROR kDisplayErrors[] = {
    {"DD:This object is already initialized", 0x88760005},
    {"DD:This surface can not be attached to the requested surface.", 0x8876000A},
    {"DD:This surface can not be detached from the requested surface.", 0x88760014},
    {"DD:Support is currently not available.", 0x88760028},
    {"DD:An exception was encountered while performing the requested operation", 0x88760037},
    {"DD:Generic failure.", 0x80004005},
    {"DD:Height of rectangle provided is not a multiple of reqd alignment", 0x8876005A},
    {"DD:Unable to match primary surface creation request with existing primary surface.", 0x8876005F},
    {"DD:One or more of the caps bits passed to the callback are incorrect.", 0x88760064},
    {"DD:DirectDraw does not support provided Cliplist.", 0x8876006E},
    {"DD:DirectDraw does not support the requested mode", 0x88760078},
    {"DD:DirectDraw received a pointer that was an invalid DIRECTDRAW object.", 0x88760082},
    {"DD:One or more of the parameters passed to the callback function are incorrect.", 0x80070057},
    {"DD:pixel format was invalid as specified", 0x88760091},
    {"DD:Rectangle provided was invalid.", 0x88760096},
    {"DD:Operation could not be carried out because one or more surfaces are locked", 0x887600A0},
    {"DD:There is no 3D present.", 0x887600AA},
    {"DD:Operation could not be carried out because there is no alpha accleration hardware present or available.",
     0x887600B4},
    {"DD:no clip list available", 0x887600CD},
    {"DD:Operation could not be carried out because there is no color conversion hardware present or available.",
     0x887600D2},
    {"DD:Create function called without DirectDraw object method SetCooperativeLevel being called.", 0x887600D4},
    {"DD:Surface doesn't currently have a color key", 0x887600D7},
    {"DD:Operation could not be carried out because there is no hardware support of the dest color key.",
     0x887600DC},
    {"DD:No DirectDraw support possible with current display driver", 0x887600DE},
    {"DD:Operation requires the application to have exclusive mode but the application does not have exclusive "
     "mode.",
     0x887600E1},
    {"DD:Flipping visible surfaces is not supported.", 0x887600E6},
    {"DD:There is no GDI present.", 0x887600F0},
    {"DD:Operation could not be carried out because there is no hardware present or available.", 0x887600FA},
    {"DD:Requested item was not found", 0x887600FF},
    {"DD:Operation could not be carried out because there is no overlay hardware present or available.",
     0x88760104},
    {"DD:Operation could not be carried out because there is no appropriate raster op hardware present or "
     "available.",
     0x88760118},
    {"DD:Operation could not be carried out because there is no rotation hardware present or available.",
     0x88760122},
    {"DD:Operation could not be carried out because there is no hardware support for stretching", 0x88760136},
    {"DD:DirectDrawSurface is not in 4 bit color palette and the requested operation requires 4 bit color "
     "palette.",
     0x8876013C},
    {"DD:DirectDrawSurface is not in 4 bit color index palette and the requested operation requires 4 bit color "
     "index palette.",
     0x8876013D},
    {"DD:DirectDraw Surface is not in 8 bit color mode and the requested operation requires 8 bit color.",
     0x88760140},
    {"DD:Operation could not be carried out because there is no texture mapping hardware present or available.",
     0x8876014A},
    {"DD:Operation could not be carried out because there is no hardware support for vertical blank synchronized "
     "operations.",
     0x8876014F},
    {"DD:Operation could not be carried out because there is no hardware support for zbuffer blting.", 0x88760154},
    {"DD:Overlay surfaces could not be z layered based on their BltOrder because the hardware does not support z "
     "layering of overlays.",
     0x8876015E},
    {"DD:The hardware needed for the requested operation has already been allocated.", 0x88760168},
    {"DD:DirectDraw does not have enough memory to perform the operation", 0x8007000E},
    {"DD:DirectDraw does not have enough memory to perform the operation", 0x8876017C},
    {"DD:hardware does not support clipped overlays", 0x8876017E},
    {"DD:Can only have ony color key active at one time for overlays", 0x88760180},
    {"DD:Access to this palette is being refused because the palette is already locked by another thread.",
     0x88760183},
    {"DD:No src color key specified for this operation.", 0x88760190},
    {"DD:This surface is already attached to the surface it is being attached to.", 0x8876019A},
    {"DD:This surface is already a dependency of the surface it is being made a dependency of.", 0x887601A4},
    {"DD:Access to this surface is being refused because the surface is already locked by another thread.",
     0x887601AE},
    {"DD:Access to Surface refused because Surface is obscured.", 0x887601B8},
    {"DD:Access to this surface is being refused because the surface is gone", 0x887601C2},
    {"DD:The requested surface is not attached.", 0x887601CC},
    {"DD:Height requested by DirectDraw is too large.", 0x887601D6},
    {"DD:Size requested by DirectDraw is too large --  The individual height and width are OK.", 0x887601E0},
    {"DD:Width requested by DirectDraw is too large.", 0x887601EA},
    {"DD:Action not supported.", 0x80004001},
    {"DD:FOURCC format requested is unsupported by DirectDraw", 0x887601FE},
    {"DD:Bitmask in the pixel format requested is unsupported by DirectDraw", 0x88760208},
    {"DD:vertical blank is in progress", 0x88760219},
    {"DD:Informs DirectDraw that the previous Blt which is transfering information to or from this Surface is "
     "incomplete",
     0x8876021C},
    {"DD:Rectangle provided was not horizontally aligned on reqd. boundary", 0x88760230},
    {"DD:The GUID passed to DirectDrawCreate is not a valid DirectDraw driver identifier.", 0x88760231},
    {"DD:A DirectDraw object representing this driver has already been created for this process.", 0x88760232},
    {"DD:A hardware only DirectDraw object creation was attempted but the driver did not support any hardware.",
     0x88760233},
    {"DD:this process already has created a primary surface", 0x88760234},
    {"DD:software emulation not available.", 0x88760235},
    {"DD:region passed to Clipper::GetClipList is too small.", 0x88760236},
    {"DD:an attempt was made to set a clip list for a clipper objec that is already monitoring an hwnd.",
     0x88760237},
    {"DD:No clipper object attached to surface object", 0x88760238},
    {"DD:Clipper notification requires an HWND or no HWND has previously been set as the CooperativeLevel HWND.",
     0x88760239},
    {"DD:HWND used by DirectDraw CooperativeLevel has been subclassed, this prevents DirectDraw from restoring "
     "state.",
     0x8876023A},
    {"DD:The CooperativeLevel HWND has already been set. It can not be reset while the process has surfaces or "
     "palettes created.",
     0x8876023B},
    {"DD:No palette object attached to this surface.", 0x8876023C},
    {"DD:No hardware support for 16 or 256 color palettes.", 0x8876023D},
    {"DD:If a clipper object is attached to the source surface passed into a BltFast call.", 0x8876023E},
    {"DD:No blter.", 0x8876023F},
    {"DD:No DirectDraw ROP hardware.", 0x88760240},
    {"DD:returned when GetOverlayPosition is called on a hidden overlay", 0x88760241},
    {"DD:returned when GetOverlayPosition is called on a overlay that UpdateOverlay has never been called on to "
     "establish a destionation.",
     0x88760242},
    {"DD:returned when the position of the overlay on the destionation is no longer legal for that destionation.",
     0x88760243},
    {"DD:returned when an overlay member is called for a non-overlay surface", 0x88760244},
    {"DD:An attempt was made to set the cooperative level when it was already set to exclusive.", 0x88760245},
    {"DD:An attempt has been made to flip a surface that is not flippable.", 0x88760246},
    {"DD:Can't duplicate primary & 3D surfaces, or surfaces that are implicitly created.", 0x88760247},
    {"DD:Surface was not locked.  An attempt to unlock a surface that was not locked at all, or by this process, "
     "has been attempted.",
     0x88760248},
    {"DD:Windows can not create any more DCs", 0x88760249},
    {"DD:No DC was ever created for this surface.", 0x8876024A},
    {"DD:This surface can not be restored because it was created in a different mode.", 0x8876024B},
    {"DD:This surface can not be restored because it is an implicitly created surface.", 0x8876024C},
    {"DD:The surface being used is not a palette-based surface", 0x8876024D},
    {"DD:The display is currently in an unsupported mode", 0x8876024E},
    {"DD:END", 0},
};

// Worked out from the array itself at compile time, so it follows the table. The closing row is
// included: with 93 rows the valid indexes are 0 to 92, and the closing row is at 92.
constexpr int kDisplayErrorCount = sizeof(kDisplayErrors) / sizeof(kDisplayErrors[0]);
// Stops the build when a row is added or dropped by accident. A deliberate change must update the
// number and the message together; adding one result code makes it 94, with 93 result codes in the
// message.
static_assert(kDisplayErrorCount == 93, "92 result codes and the closing row");

// Runs in the compiler, through the static_assert below, and costs nothing when the program runs.
// It measures each text by walking to its terminator, since the row stores only a pointer and no
// length. A null text would stop the build too, because reading through a null pointer is not
// allowed in a constant expression.
constexpr bool TextsFitTheirRow() {
  for (const DISPLAY_ERROR& row : kDisplayErrors) {
    int length = 0;
    while (row.text[length] != '\0') ++length;
    // The length leaves out the terminator. A text of 199 characters takes 200 bytes and passes;
    // one of 200 characters would take 201 and fails. Split literals are measured after joining,
    // so the limit applies to the whole message and not to each part.
    if (length >= 200) return false;
  }
  return true;
}
// DISPLAY_ERROR sets no limit of its own, as it holds only a pointer, so this check alone keeps
// the texts in the table to that length. One text that is too long fails the build without naming
// its row.
static_assert(TextsFitTheirRow(), "a row holds at most 199 characters and the terminator");

}  // namespace

// Walks the rows from the top and never returns null, so ShowError can pass the answer straight to
// the message box. For example, kErrorInvalidMode (0x88760078) passes ten rows and returns the
// text of the eleventh, "DD:DirectDraw does not support the requested mode". A code such as 1
// matches none of the 92 result rows and ends at the closing row. It reads only constant data, so
// it needs no display object and no screen, and works while CreateScreen is failing.
const char* SYS_DISPLAY::FindErrorText(uint32_t result) {
  // The closing row's code is 0, so a result of 0 finds "DD:END" as well.
  for (const DISPLAY_ERROR& row : kDisplayErrors) {
    // The first test finds the code, the second ends the search at the closing row. Because a code
    // of 0 always matches, a row with that code placed higher up would hide all the rows below it.
    if (row.code == result || row.code == 0) return row.text;
  }
  // Not reached while the table keeps its closing row with code 0. It gives the function a return
  // value on every path, and would give the same "DD:END" text.
  return kDisplayErrors[kDisplayErrorCount - 1].text;
}
