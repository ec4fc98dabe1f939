#pragma once

#include <QFrame>

// A panel with a sunken 2-pixel edge and a raised 1-pixel bevel just inside
// it, the classic look of the details panel.
class BevelPanel : public QFrame {
    Q_OBJECT

public:
    explicit BevelPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
