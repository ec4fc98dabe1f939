#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class QApplication;

namespace ui {

// A window that stays on top of all others would cover the program's modal
// dialogs and message boxes, which then take every click while the user
// cannot see them. While any of them shows, such windows give way: they drop
// their stay-on-top state at the window manager and get it back when the last
// modal window has closed. The widgets keep their own flags throughout.
class ModalStacking : public QObject {
    Q_OBJECT

public:
    // Watches every window of the application from now on; owned by it.
    static void Install(QApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ModalStacking(QObject* parent) : QObject(parent) {}

    void ModalShown(QWidget* modal);
    void ModalGone(QObject* modal);

    std::vector<QObject*> modals_;
    std::vector<QPointer<QWidget>> yielded_;
};

}  // namespace ui
