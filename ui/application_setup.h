#pragma once

class QApplication;

namespace ui {

// Everything the application object needs before the first window: the
// application title from the program file's name, the classic
// three-dimensional look with its palette, the tool-tip timing, the fonts the
// windows were laid out for, the program icon, Qt's German texts and the
// rule that windows on top give way to modal dialogs and boxes.
void SetUpApplication(QApplication& app, const char* programPath);

// Loads Qt's own German texts for its standard dialogs, buttons and menus,
// whatever the user's locale: the whole program speaks German. Returns false
// when the translations are not installed (the dialogs then stay English).
bool LoadGermanQtTranslations(QApplication& app);

}  // namespace ui
