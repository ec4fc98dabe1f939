#pragma once

#include <QWidget>

// The info window: the maker's logo, a thank-you note, the credit line and
// the links to the maker's web page and for feedback mail. Created hidden at
// start-up and only ever hidden again, never destroyed, until the program ends.
class TAboutBox : public QWidget {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Shows the window on top without taking the keyboard; the first time
    // centred on the screen, later where it was left. Does nothing when it is
    // already visible.
    void ShowInfo();
};
