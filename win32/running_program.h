#pragma once

// How installers and uninstallers tell that Quotientling runs and ask it to
// close: the program holds this mutex while it runs (in any session of the
// machine), and its main window, of this class, closes on WM_CLOSE. The NSIS
// installer (win32/installer/quotientling.nsi) spells both out again.
namespace win32 {

inline constexpr wchar_t kRunningMutex[] = L"Global\\QuotientlingRunning";
inline constexpr wchar_t kMainWindowClass[] = L"TForm1";

} // namespace win32
