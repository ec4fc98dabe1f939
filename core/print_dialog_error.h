#pragma once

// The extended errors of the Windows print dialog (CommDlgExtendedError), with
// the numbers Windows gives them, so that the core can say what each one
// means to the user (PrintDialogFailureMessage) and be tested anywhere. The
// Windows program checks them against the system's headers.
namespace core::print_dialog_error {

inline constexpr unsigned long kDialogFailure = 0xFFFF;            // CDERR_DIALOGFAILURE
inline constexpr unsigned long kLoadDriverFailure = 0x1004;        // PDERR_LOADDRVFAILURE
inline constexpr unsigned long kGetDevModeFailure = 0x1005;        // PDERR_GETDEVMODEFAIL
inline constexpr unsigned long kNoDevices = 0x1007;                // PDERR_NODEVICES
inline constexpr unsigned long kNoDefaultPrinter = 0x1008;         // PDERR_NODEFAULTPRN
inline constexpr unsigned long kDevNamesDevModeMismatch = 0x1009;  // PDERR_DNDMMISMATCH
inline constexpr unsigned long kPrinterNotFound = 0x100B;          // PDERR_PRINTERNOTFOUND

}  // namespace core::print_dialog_error
