#pragma once
// The legacy toolkit's named constants, with their legacy values, so that the
// module's code reads as it was written (vbYesNo, vbKeyReturn, flexSortGenericAscending).

#include <cstdint>

namespace forms {

/// Colours are legacy OLE colours: 0x00BBGGRR, or a system colour 0x800000xx.
using OleColor = std::uint32_t;

// ---- message boxes: buttons, icons, default button, answers ---------------
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

/// The button set (low 4 bits) and icon (bits 4-6) of a MsgBox buttons value.
constexpr int msgBoxButtonSet(int buttons) { return buttons & 0x0F; }
constexpr int msgBoxIcon(int buttons) { return buttons & 0x70; }

// ---- Show ----------------------------------------------------------------
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// ---- a form's border: whether the user can resize it ------------------------
inline constexpr int vbBSNone = 0;
inline constexpr int vbFixedSingle = 1;
inline constexpr int vbSizable = 2;
inline constexpr int vbFixedDialog = 3;

// ---- which edges of its container a control keeps its distance to ----------
// (when the user resizes a sizable form; left and right together stretch it)
inline constexpr int anchorLeft = 1;
inline constexpr int anchorTop = 2;
inline constexpr int anchorRight = 4;
inline constexpr int anchorBottom = 8;
inline constexpr int anchorAll = anchorLeft | anchorTop | anchorRight | anchorBottom;

// ---- QueryUnload's UnloadMode ---------------------------------------------
inline constexpr int vbFormControlMenu = 0;  ///< the close box
inline constexpr int vbFormCode = 1;         ///< Unload called by code
inline constexpr int vbAppWindows = 2;
inline constexpr int vbAppTaskManager = 3;
inline constexpr int vbFormMDIForm = 4;
inline constexpr int vbFormOwner = 5;

// ---- mouse pointer ---------------------------------------------------------
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;

// ---- mouse buttons and shift state -----------------------------------------
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// ---- key codes (KeyDown/KeyUp) ---------------------------------------------
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyA = 65;
inline constexpr int vbKeyD = 68;
inline constexpr int vbKeyF1 = 112;
inline constexpr int vbKeyF2 = 113;
inline constexpr int vbKeyF3 = 114;
inline constexpr int vbKeyF4 = 115;
inline constexpr int vbKeyF5 = 116;

// ---- colours ---------------------------------------------------------------
inline constexpr OleColor vbBlack = 0x000000;
inline constexpr OleColor vbRed = 0x0000FF;
inline constexpr OleColor vbGreen = 0x00FF00;
inline constexpr OleColor vbBlue = 0xFF0000;
inline constexpr OleColor vbYellow = 0x00FFFF;
inline constexpr OleColor vbCyan = 0xFFFF00;
inline constexpr OleColor vbWhite = 0xFFFFFF;
inline constexpr OleColor vbScrollBars = 0x80000000;
inline constexpr OleColor vbApplicationWorkspace = 0x8000000C;
inline constexpr OleColor vbWindowBackground = 0x80000005;
inline constexpr OleColor vbWindowText = 0x80000008;
inline constexpr OleColor vbHighlight = 0x8000000D;
inline constexpr OleColor vbHighlightText = 0x8000000E;
inline constexpr OleColor vbButtonFace = 0x8000000F;
inline constexpr OleColor vbButtonText = 0x80000012;
inline constexpr OleColor vbInfoText = 0x80000017;
inline constexpr OleColor vbInfoBackground = 0x80000018;

/// True for a system colour (0x800000xx), which the front end maps to its palette.
constexpr bool isSystemColor(OleColor c) { return (c & 0xFF000000u) == 0x80000000u; }

// ---- text alignment (TextBox, Label) ---------------------------------------
inline constexpr int vbLeftJustify = 0;
inline constexpr int vbRightJustify = 1;
inline constexpr int vbCenter = 2;

// ---- check box values --------------------------------------------------------
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// ---- combo box styles --------------------------------------------------------
inline constexpr int vbComboDropdown = 0;      ///< editable text with a list
inline constexpr int vbComboSimple = 1;
inline constexpr int vbComboDropdownList = 2;  ///< choice from the list only

// ---- FlexGrid ----------------------------------------------------------------
inline constexpr int flexSortNone = 0;
inline constexpr int flexSortGenericAscending = 1;
inline constexpr int flexSortGenericDescending = 2;
inline constexpr int flexSortNumericAscending = 3;
inline constexpr int flexSortNumericDescending = 4;
inline constexpr int flexSortStringNoCaseAscending = 5;
inline constexpr int flexSortStringNoCaseDescending = 6;
inline constexpr int flexSortStringAscending = 7;
inline constexpr int flexSortStringDescending = 8;

inline constexpr int flexAlignLeftTop = 0;
inline constexpr int flexAlignLeftCenter = 1;
inline constexpr int flexAlignLeftBottom = 2;
inline constexpr int flexAlignCenterTop = 3;
inline constexpr int flexAlignCenterCenter = 4;
inline constexpr int flexAlignCenterBottom = 5;
inline constexpr int flexAlignRightTop = 6;
inline constexpr int flexAlignRightCenter = 7;
inline constexpr int flexAlignRightBottom = 8;
inline constexpr int flexAlignGeneral = 9;  ///< text left, numbers right

inline constexpr int flexSelectionFree = 0;
inline constexpr int flexSelectionByRow = 1;
inline constexpr int flexSelectionByColumn = 2;

inline constexpr int flexHighlightNever = 0;
inline constexpr int flexHighlightAlways = 1;
inline constexpr int flexHighlightWithFocus = 2;

inline constexpr int flexFillSingle = 0;  ///< cell formatting applies to the current cell
inline constexpr int flexFillRepeat = 1;  ///< cell formatting applies to the whole selection

// ---- ListView ----------------------------------------------------------------
inline constexpr int lvwIcon = 0;
inline constexpr int lvwSmallIcon = 1;
inline constexpr int lvwList = 2;
inline constexpr int lvwReport = 3;

inline constexpr int lvwColumnLeft = 0;
inline constexpr int lvwColumnRight = 1;
inline constexpr int lvwColumnCenter = 2;

inline constexpr int lvwAscending = 0;
inline constexpr int lvwDescending = 1;

inline constexpr int lvwText = 0;     ///< FindItem: search item texts
inline constexpr int lvwSubItem = 1;  ///< FindItem: search sub-item texts
inline constexpr int lvwTag = 2;      ///< FindItem: search tags

inline constexpr int lvwWholeWord = 0;  ///< FindItem: whole text must match
inline constexpr int lvwPartial = 1;    ///< FindItem: text must start with the search text

}  // namespace forms
